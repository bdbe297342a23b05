#pragma once
// One height for the controls of one row (a text field beside buttons, buttons with and
// without an icon or a border): the tallest one's, fixed.

#include <initializer_list>

class QWidget;

namespace keelgate {

// Fixes every widget's height at the tallest size hint among them, with the look the
// application's style sheet gives them.
void even_heights(std::initializer_list<QWidget*> widgets);

}  // namespace keelgate
