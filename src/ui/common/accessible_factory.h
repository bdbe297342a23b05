#pragma once
// The program's own accessible interfaces, which screen readers get in place of Qt's:
// - a TabButton (ui/common/tab_button.h) is a page tab whose one action, "Press", does
//   what a click does;
// - every scroll area has three children, always the same: its viewport and the holders
//   of its horizontal and vertical scroll bars, shown or not, and a child asked for by a
//   number outside them is none. (Qt's own interface lists the scroll bars shown at the
//   moment and reads that list at whatever number a client asks for: a screen reader that
//   counted the children before a list emptied and its scroll bar went reads past the end.)
// - a LinkLabel (ui/common/link_label.h) showing a link is a link whose action "Press"
//   opens it, as a click does;
// - a line edit (QLineEdit, also one inside a combo box or dialog) answers as Qt's own
//   line edit interface, except that its lookup of the word, sentence, character or line
//   at an offset answers at every offset (ui/common/line_edit_accessible.h: Qt's never
//   returns for a word at the start of " vlc" or ".net", and the program froze).
//
// An object's accessible interface is made once, the first time anything asks for it, and
// kept: install_accessible_factories() must run before the first widget is built (the
// program does it right after making the application object).

namespace keelgate {

// Installs the factory of the interfaces above; once is enough, later calls do nothing.
void install_accessible_factories();

}  // namespace keelgate
