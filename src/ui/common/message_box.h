#pragma once
// The program's modal message box: outside text shown as plain text, and safe when its
// parent goes away while the box is open (a language change rebuilds every page).
// GUI thread only.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace keelgate {

// Shows a modal box parented to `parent` and returns the button pressed; NoButton when
// the box or its parent went away while it was open. `default_button` is the one that
// Return presses and that has the focus (NoButton: Qt's choice). `details` fills the
// box's "Show Details..." area when not empty.
QMessageBox::StandardButton show_message_box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text,
                                             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                             QMessageBox::StandardButton default_button = QMessageBox::NoButton,
                                             const QString& details = QString());

}  // namespace keelgate
