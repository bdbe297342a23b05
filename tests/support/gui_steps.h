#pragma once
// Steps that the GUI tests take again and again on the program's screen: the queries for
// a shown label or button, a page opened through the sidebar, a message box awaited, read
// and closed, and an object of a popup (a context menu, a submenu, a combo box's list).

#include "support/accessibility.h"
#include "support/gui_program.h"

#include <QString>

namespace keelgate::testing {

// A label or push button with this text, on screen now.
AccessibleQuery shown_label(const QString& name);
AccessibleQuery shown_button(const QString& name);

// Opens a page through the sidebar button `sidebar_label`; the page's title label
// `title` once shown, or the invalid object.
Accessible open_page(GuiProgram& program, const QString& sidebar_label, const QString& title);

// A message box of the program (role "alert message", named by its title), once shown.
Accessible wait_for_box(GuiProgram& program, const QString& title);
// The text of a message box: its labels' names, one per line.
QString box_text(const Accessible& box);
// Closes a message box with its (first) button and waits until it is gone.
bool dismiss_box(GuiProgram& program, const Accessible& box);

// An object of a popup that the program shows (a context menu, one of its submenus, the
// list of a combo box), once shown: popups hang below no window, so they are found
// through the objects that the program reported as shown, newest first.
Accessible wait_for_in_popup(GuiProgram& program, const AccessibleQuery& query);

}  // namespace keelgate::testing
