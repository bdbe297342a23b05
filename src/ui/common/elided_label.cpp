// The elided label of the card columns, and tooltips that show outside text literally.

#include "ui/common/elided_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace keelgate {

QString literal_tooltip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

ElidedLabel* elided_label(const QString& text, const char* object_name) {
    auto* label = new ElidedLabel(text);
    label->setObjectName(QLatin1String(object_name));
    return label;
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // As wide as the layout gives; the text does not ask for room.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    set_full_text(text);
}

void ElidedLabel::set_full_text(const QString& text) {
    setText(text);
    setToolTip(literal_tooltip(text));
    // Otherwise a screen reader would read the tooltip's markup as the description.
    setAccessibleName(text);
    setAccessibleDescription(text);
}

QString ElidedLabel::shown_text() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, qMax(contentsRect().width(), 0));
}

QSize ElidedLabel::minimumSizeHint() const {
    const QSize hint = QLabel::minimumSizeHint();
    return {0, hint.height()};
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextSingleLine,
                          palette(), isEnabled(), shown_text(), foregroundRole());
}

}  // namespace keelgate
