#pragma once
// One height for the controls of one row (a text field beside buttons, buttons with and
// without an icon or a border): the tallest one's, fixed, and worked out again whenever
// the font or the style of any of them changes, so that a taller face (another font for
// "Segoe UI", a larger size, a fallback for Chinese, Japanese or Korean) always has room
// for its whole line.

#include <initializer_list>

class QWidget;

namespace keelgate {

// Fixes every widget's height at the tallest size hint among them, with the look the
// application's style sheet gives them, and keeps it so as their fonts and style change.
void even_heights(std::initializer_list<QWidget*> widgets);

}  // namespace keelgate
