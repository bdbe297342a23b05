// The link label: the whole text or its elided start, as a link or as plain text.

#include "ui/common/link_label.h"

#include "ui/common/accessible_factory.h"
#include "ui/common/elided_label.h"

#include <QResizeEvent>

namespace keelgate {

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    // A safety net for widgets built without the program's start-up (tests), as for the
    // page tabs: the link's own interface must be the one made.
    install_accessible_factories();
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void LinkLabel::show_link(const QString& address) {
    full_text_ = address;
    link_ = true;
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    render();
}

void LinkLabel::show_plain(const QString& text) {
    full_text_ = text;
    link_ = false;
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    render();
}

void LinkLabel::activate_link() {
    if (link_) Q_EMIT linkActivated(full_text_);
}

void LinkLabel::render() {
    // Until the label is laid out its width means nothing: the whole text.
    QString shown = full_text_;
    if (isVisible()) {
        const int room = contentsRect().width() - 2 * margin();
        if (fontMetrics().horizontalAdvance(full_text_) > room) shown = fontMetrics().elidedText(full_text_, Qt::ElideRight, qMax(room, 0));
    }
    if (link_) {
        // Escaped, so that quotes or markup in the address stay part of it.
        const QString escaped = full_text_.toHtmlEscaped();
        setText(QStringLiteral("<a href=\"") + escaped + QStringLiteral("\">") + shown.toHtmlEscaped() + QStringLiteral("</a>"));
    } else {
        setText(shown);
    }
    setToolTip(shown == full_text_ ? QString() : literal_tooltip(full_text_));
}

QSize LinkLabel::sizeHint() const {
    QSize hint = QLabel::sizeHint();
    const int extra = contentsMargins().left() + contentsMargins().right() + 2 * margin();
    hint.setWidth(fontMetrics().horizontalAdvance(full_text_) + extra + 1);
    return hint;
}

QSize LinkLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void LinkLabel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    render();
}

void LinkLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) render();
}

}  // namespace keelgate
