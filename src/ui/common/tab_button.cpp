// The view-picking push button and its size with bold text.

#include "ui/common/tab_button.h"

#include "ui/common/accessible_factory.h"

namespace keelgate {

TabButton::TabButton(QWidget* parent) : QPushButton(parent) {
    // A safety net for widgets built without the program's start-up (tests): before this
    // button is named, so that its own interface is the one made.
    install_accessible_factories();
    setCheckable(true);
}

QSize TabButton::sizeHint() const {
    QSize hint = QPushButton::sizeHint();
    QString shown = text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QFont regular = font();
    regular.setWeight(QFont::Normal);
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    const int now = fontMetrics().horizontalAdvance(shown);
    const int widest = qMax(QFontMetrics(regular).horizontalAdvance(shown), QFontMetrics(bold).horizontalAdvance(shown));
    hint.rwidth() += qMax(0, widest - now) + 1;
    return hint;
}

}  // namespace keelgate
