// The plain-text label of the cards and the details dialogs, and its measure.

#include "ui/common/plain_label.h"

#include <QLabel>

namespace keelgate {

QLabel* plain_label(const QString& text, const char* object_name) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QLatin1String(object_name));
    return label;
}

int plain_text_width(const QString& text, const char* object_name) {
    QLabel probe;
    probe.setObjectName(QLatin1String(object_name));
    probe.ensurePolished();
    return probe.fontMetrics().horizontalAdvance(text) + 2;
}

}  // namespace keelgate
