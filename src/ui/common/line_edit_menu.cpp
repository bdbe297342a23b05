// The search boxes' right-click menu: Qt's standard menu of the line edit, its Undo and
// Redo entries taken out.

#include "ui/common/line_edit_menu.h"
#include "ui/common/line_edit_menu_internal.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace keelgate {

namespace line_edit_menu {

QString shortcut_suffix(const QAction* action) {
    const QString text = action->text();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : text.mid(tab + 1);
}

}  // namespace line_edit_menu

QMenu* build_line_edit_context_menu(QLineEdit* line_edit) {
    QMenu* menu = line_edit->createStandardContextMenu();
    const QList<QAction*> actions = menu->actions();
    // Undo and Redo are told by their shortcut, which Qt writes after a tab in the entry's
    // text in the native, translated form ("Strg+Z" in German): compare with that form.
    const QString undo_key_text = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
    const QString redo_key_text = QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText);
    const bool undo_redo_first = actions.size() >= 2 && line_edit_menu::shortcut_suffix(actions[0]) == undo_key_text &&
                                 line_edit_menu::shortcut_suffix(actions[1]) == redo_key_text;
    if (!undo_redo_first) return menu;
    menu->removeAction(actions[0]);
    menu->removeAction(actions[1]);
    const QList<QAction*> remaining = menu->actions();
    if (!remaining.isEmpty() && remaining.first()->isSeparator()) menu->removeAction(remaining.first());
    return menu;
}

void show_line_edit_context_menu(QLineEdit* line_edit, const QPoint& global_pos) {
    // The menu is a child of the line edit: if the line edit goes while the menu is open,
    // the menu goes with it.
    QPointer<QMenu> menu = build_line_edit_context_menu(line_edit);
    menu->exec(global_pos);
    delete menu.data();
}

}  // namespace keelgate
