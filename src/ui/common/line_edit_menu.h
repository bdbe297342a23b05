#pragma once
// The right-click menu of the search boxes: Qt's standard editing menu of a line edit
// without its Undo and Redo entries (and the separator that followed them). The other
// entries keep Qt's texts, order, states and behaviour.

#include <QPoint>
#include <QString>

class QLineEdit;
class QMenu;

namespace keelgate {

// Builds the menu, shows it modally at `global_pos` (screen coordinates) and destroys it
// when it closes. Nothing of it remains afterwards.
void show_line_edit_context_menu(QLineEdit* line_edit, const QPoint& global_pos);

// Qt's standard context menu of `line_edit`, trimmed; not shown. The caller owns it (it
// is also a Qt child of the line edit, so it goes with the line edit at the latest).
QMenu* build_line_edit_context_menu(QLineEdit* line_edit);

}  // namespace keelgate
