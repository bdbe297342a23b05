// The search boxes' right-click menu: Qt's own editing menu without Undo and Redo, in
// English and in German with Qt's German catalogue (whose shortcut texts are translated).

#include "ui/common/line_edit_menu.h"
#include "ui/common/line_edit_menu_internal.h"

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace keelgate;

namespace {

// The entries' texts, "-" for a separator.
QStringList texts(const QMenu* menu) {
    QStringList result;
    for (const QAction* action : menu->actions()) result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

// Qt's own menu for the same line edit, untouched.
QStringList qt_menu_texts(QLineEdit* line_edit) {
    // The caller owns the menu that createStandardContextMenu returns. The unique_ptr frees it
    // once its texts are copied, so it never outlives the line edit.
    std::unique_ptr<QMenu> menu(line_edit->createStandardContextMenu());
    return texts(menu.get());
}

}  // namespace

// The expected lists are taken at run time from a fresh Qt menu for the same line edit, so the
// tests follow the installed Qt instead of a fixed list of entries.
class TestLineEditMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortcut_suffix_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("shortcut") << "&Undo\tCtrl+Z" << "Ctrl+Z";
        // QString compares null and empty as equal, so this row accepts either from
        // shortcut_suffix.
        QTest::newRow("no tab") << "Select All" << "";
        // Only the first tab splits the text: "a" is the label and "b\tc" comes back whole.
        QTest::newRow("further tabs stay") << "a\tb\tc" << "b\tc";
        QTest::newRow("tab at the end") << "a\t" << "";
    }

    void shortcut_suffix() {
        QFETCH(QString, text);
        QFETCH(QString, suffix);
        QAction action(text);
        QCOMPARE(line_edit_menu::shortcut_suffix(&action), suffix);
    }

    void english_menu_loses_undo_redo_and_their_separator() {
        QLineEdit line_edit(QStringLiteral("firefox"));
        const QStringList qt_texts = qt_menu_texts(&line_edit);
        // Proves that indexes 0 to 2 are Undo, Redo and a separator, which the mid(3) below relies
        // on. The size test comes first so that the indexing stays in range, and startsWith allows
        // for a shortcut after the tab.
        QVERIFY2(qt_texts.size() > 4 && qt_texts[0].startsWith(QStringLiteral("&Undo")) &&
                     qt_texts[1].startsWith(QStringLiteral("&Redo")) && qt_texts[2] == QStringLiteral("-"),
                 qPrintable(qt_texts.join(QLatin1Char('|'))));
        std::unique_ptr<QMenu> menu(build_line_edit_context_menu(&line_edit));
        QCOMPARE(texts(menu.get()), qt_texts.mid(3));
        QVERIFY(texts(menu.get()).first().startsWith(QStringLiteral("Cu&t")));
        // Later separators stay.
        QVERIFY(texts(menu.get()).contains(QStringLiteral("-")));
    }

    void german_menu_loses_undo_redo_as_well() {
        QTranslator qt_german;
        QVERIFY(qt_german.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        // The entries are translated when a menu is built, so the translator must be installed
        // before either menu is created.
        QCoreApplication::installTranslator(&qt_german);
        QLineEdit line_edit(QStringLiteral("firefox"));
        const QStringList qt_texts = qt_menu_texts(&line_edit);
        // Qt writes the German key names after the tab.
        QVERIFY2(qt_texts[0].endsWith(QStringLiteral("\tStrg+Z")), qPrintable(qt_texts[0]));
        std::unique_ptr<QMenu> menu(build_line_edit_context_menu(&line_edit));
        const QStringList trimmed = texts(menu.get());
        // Both lists already hold copies of the German texts. Removing the translator before the
        // comparisons means that a failing one, which returns at once, cannot skip this step.
        QCoreApplication::removeTranslator(&qt_german);
        QCOMPARE(trimmed, qt_texts.mid(3));
        QVERIFY2(trimmed.first().endsWith(QStringLiteral("\tStrg+X")), qPrintable(trimmed.first()));
    }

    void read_only_box_keeps_qts_menu() {
        // Qt gives a read-only box no Undo and Redo: nothing is taken out.
        QLineEdit line_edit(QStringLiteral("firefox"));
        line_edit.setReadOnly(true);
        const QStringList qt_texts = qt_menu_texts(&line_edit);
        std::unique_ptr<QMenu> menu(build_line_edit_context_menu(&line_edit));
        // The whole list is compared, without mid(3): dropping the first three entries by position
        // alone would fail here.
        QCOMPARE(texts(menu.get()), qt_texts);
    }

    void entries_keep_their_states() {
        QLineEdit line_edit;  // empty: nothing to cut, copy or select
        std::unique_ptr<QMenu> menu(build_line_edit_context_menu(&line_edit));
        std::unique_ptr<QMenu> qt_menu(line_edit.createStandardContextMenu());
        QList<bool> enabled;
        for (const QAction* action : menu->actions()) enabled << action->isEnabled();
        QList<bool> qt_enabled;
        // Skipping Undo, Redo and the separator lines up Qt's fourth action with the first of the
        // trimmed menu. Whether Paste is enabled depends on the clipboard, but both menus are
        // built against the same one.
        for (const QAction* action : qt_menu->actions().mid(3)) qt_enabled << action->isEnabled();
        QCOMPARE(enabled, qt_enabled);
    }

    void shown_menu_is_gone_when_it_closes() {
        QLineEdit line_edit(QStringLiteral("firefox"));
        line_edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&line_edit));
        QStringList seen;
        // Closes the open menu as soon as it is up, as a user's Escape would.
        QTimer closer;
        closer.setInterval(10);
        // Runs inside the menu's own event loop, while the call that shows the menu has not yet
        // returned. Ticks before the popup is up do nothing, and the texts are copied before the
        // menu closes.
        QObject::connect(&closer, &QTimer::timeout, [&seen, &closer] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            closer.stop();
            seen = texts(menu);
            menu->close();
        });
        closer.start();
        show_line_edit_context_menu(&line_edit, line_edit.mapToGlobal(QPoint(5, 5)));
        QVERIFY(!seen.isEmpty());
        QVERIFY(seen.first().startsWith(QStringLiteral("Cu&t")));
        // No event loop runs between the return and this check, so a menu merely scheduled with
        // deleteLater would still be counted.
        QCOMPARE(line_edit.findChildren<QMenu*>().size(), 0);
    }

    void line_edit_destroyed_while_its_menu_is_open() {
        // Allocated on the heap because the timer's lambda deletes it; nothing may use the pointer
        // after the call that shows the menu.
        auto* line_edit = new QLineEdit(QStringLiteral("firefox"));
        line_edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(line_edit));
        // Queued before the menu opens, so that it fires from the menu's event loop.
        QTimer::singleShot(0, [line_edit] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            delete line_edit;
            // The menu pointer may dangle by now, so it is only tested for null and never
            // dereferenced.
            QVERIFY(!menu || !QApplication::activePopupWidget());
        });
        show_line_edit_context_menu(line_edit, QPoint(5, 5));
    }
};

QTEST_MAIN(TestLineEditMenu)
#include "tst_line_edit_menu.moc"
