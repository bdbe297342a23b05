#pragma once
// The merge of all raw detections into one record per application. Detections belong
// together when their name signatures are equal; the signature is the identity of an
// application everywhere in the program (ignore rules, installed index, screens).

#include "core/scanning/models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace keelgate {

// The name lower-cased, without white space and without - _ . , ( ) ' " ® ™ ©.
QString name_signature(const QString& name);

// Groups the detections by signature into new records, sorted by lower-cased name in
// code-point order. A WinGet detection whose name was cut short ("…" at its end) joins
// the one registry entry whose signature begins with its own, unless that entry already
// has a WinGet detection or another cut name claims it too; otherwise it stands alone,
// never merged with another WinGet detection. Per source, the record keeps the package
// identifier of the detection that offers that source's highest version, or, when none
// offers one, of the first that has an identifier. Logs one line.
MergedAppList merge_installed_apps(const QList<InstalledApp>& apps);
// The same, taking the records' texts out of `apps` instead of copying them: the way a
// scan hands its detections over.
MergedAppList merge_installed_apps(QList<InstalledApp>&& apps);

}  // namespace keelgate
