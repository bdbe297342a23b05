#pragma once
// Steps that the GUI tests take again and again on the program's screen: the queries for
// a shown label or button, a page opened through the sidebar, a message box awaited, read
// and closed, an object of a popup (a context menu, a submenu, a combo box's list), and a
// change of the interface language with the texts it then shows.

#include "support/accessibility.h"
#include "support/gui_program.h"

#include <QString>

#include <functional>
#include <optional>

class QTranslator;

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

// A push button with this text below `below`, once it is on screen and enabled; the
// invalid object when none came.
Accessible wait_for_enabled_button(GuiProgram& program, const Accessible& below, const QString& text);

// An object of a popup that the program shows (a context menu, one of its submenus, the
// list of a combo box), once shown: popups hang below no window, so they are found
// through the objects that the program reported as shown, newest first.
Accessible wait_for_in_popup(GuiProgram& program, const AccessibleQuery& query);

// Waits for a fake tool call that `matches`, and gives it.
std::optional<TimedToolCall> wait_for_call(GuiProgram& program, const std::function<bool(const TimedToolCall&)>& matches,
                                           const QString& what);

// Picks another language on the settings page of a program that shows English and still
// has the language "auto": `item` as the settings page's list shows it ("Italiano"); waits
// until the settings file holds its `code` ("it"). The pages are then being rebuilt.
bool choose_language(GuiProgram& program, const QString& item, const QString& code);

// The program's compiled catalogue of one language, as it lies beside the program.
bool load_catalogue(QTranslator& catalogue, const QString& code);
// A text as the program shows it in the catalogue's language (the source text where the
// catalogue has none).
QString shown_text(const QTranslator& catalogue, const char* context, const char* source);

}  // namespace keelgate::testing
