#pragma once
// A checkable push button that picks one of several views (a page of the main window, a
// category of the package search), and what screen readers see of it: a page tab,
// checked and selected while its view is shown, whose one action ("Press") does exactly
// what a click does (ui/common/accessible_factory.h). Qt's own interface would announce a
// check box whose "Toggle" action checks the button without a click, so nothing would be
// shown.

#include <QPushButton>

namespace keelgate {

class TabButton : public QPushButton {
    Q_OBJECT
public:
    explicit TabButton(QWidget* parent = nullptr);

    // Wide enough for the text in the regular weight and in the bold one (weight 600) that
    // the style sheet gives a checked tab, whichever it shows now.
    QSize sizeHint() const override;
};

}  // namespace keelgate
