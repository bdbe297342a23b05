#pragma once
// Helpers of the line edits' context menu shared with its tests only.

#include <QString>

class QAction;

namespace keelgate {

namespace line_edit_menu {

// What follows the first tab of the entry's text (further tabs included); empty when
// the text has no tab.
QString shortcut_suffix(const QAction* action);

}  // namespace line_edit_menu

}  // namespace keelgate
