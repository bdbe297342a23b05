#pragma once
// A checkable push button that picks one of several views (a page of the main window, a
// category of the package search), and what screen readers see of it: a page tab,
// checked and selected while its view is shown, whose one action ("Press") does exactly
// what a click does. Qt's own interface would announce a check box whose "Toggle" action
// checks the button without a click, so nothing would be shown.
//
// An object's accessible interface is made once, the first time anything asks for it, and
// kept: install_accessible_factories() must run before the first widget is built (the
// program does it right after making the application object).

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

// Installs the factories of the program's own accessible interfaces; once is enough,
// later calls do nothing.
void install_accessible_factories();

}  // namespace keelgate
