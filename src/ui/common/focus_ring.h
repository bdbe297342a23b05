#pragma once
// The keyboard focus made visible: a ring in the accent colour just outside whichever
// control has the focus (a button, a sidebar entry, a chip, a check box, a combo box, a
// text field, a scroll area, a link), drawn over its surroundings and never over the
// control itself, so that no control's own look or size changes with the focus. The ring
// shows when the focus came from the keyboard or from the program (Tab, a shortcut, the
// focus handed on to the next card after an update); a mouse click that gives the focus
// shows none, since the pointer already says where the user is. The ring is no part of
// what screen readers see. GUI thread only.

class QApplication;
class QWidget;

namespace keelgate {

// Watches the application's focus from now on and draws the ring; a second call does
// nothing. Call once the application object exists.
void install_focus_ring(QApplication& app);

// The control the ring is drawn around now, or null while none shows.
QWidget* focus_ring_target();

}  // namespace keelgate
