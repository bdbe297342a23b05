#pragma once
// Package-manager detections in one comparable line each, for the scanners' tests.

#include "core/scanning/models.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace keelgate::testing {

// "name | id | version | available", absent fields as "None".
inline QString describe_detection(const InstalledApp& app) {
    const QString none = QStringLiteral("None");
    return QStringList{app.name, app.package_id.value_or(none), app.version.value_or(none), app.available_version.value_or(none)}
        .join(QStringLiteral(" | "));
}

// One line per detection; a detection from another source than `source` adds a line
// "wrong source: …" so that a comparison shows it.
inline QStringList describe_detections(const QList<InstalledApp>& apps, const QString& source) {
    QStringList out;
    for (const InstalledApp& app : apps) {
        out.append(describe_detection(app));
        if (app.source != source) out.append(QStringLiteral("wrong source: ") + app.source);
    }
    return out;
}

}  // namespace keelgate::testing
