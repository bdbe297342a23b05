// Every text whole, in each of the 14 languages: the main window's pages (the search page
// with every chip selected in turn, cards with long names), the details dialogs, the
// context menus and the message boxes (the failure box with a long detail, the uninstall
// question) are built in the language, and no label, button, caption or chip shows less
// than its whole text, unless it ends in "…" and has the whole text as its tooltip. The
// dashboard in the smallest window the program allows squeezes nothing below its own
// size, and a details dialog of a very long name and identifier stays on the screen.
// Pictures: build-test/screenshots/whole_texts_<language>_<page>.png.

#include "app/program_state.h"
#include "core/config.h"
#include "core/favorites_manager.h"
#include "core/i18n.h"
#include "core/i18n_internal.h"
#include "core/logger.h"
#include "support/favorites_steps.h"
#include "support/program_state_peer.h"
#include "support/screenshots.h"
#include "ui/common/elided_label.h"
#include "ui/common/link_label.h"
#include "ui/common/message_box.h"
#include "ui/main_window.h"
#include "ui/outcome_presenter.h"
#include "ui/screens/app_details_dialog.h"
#include "ui/screens/installed_apps_driver.h"
#include "ui/screens/modal_answers.h"
#include "ui/screens/result_card.h"
#include "ui/screens/result_details_dialog.h"
#include "ui/screens/search_apps_screen.h"
#include "ui/sidebar.h"
#include "utils/text.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QtTest>

using namespace keelgate;
using namespace keelgate::testing;

namespace {

// Long outside texts: names, a publisher and a version wider than their columns.
const QString kLongName = QStringLiteral("Nordlicht Browser (x64 en-US) Extended Support Release with Developer Tools 128.0.1");
const QString kLongPublisher = QStringLiteral("Nordlicht Software Foundation and Contributors of the Northern Lights Project");
const QString kLongVersion = QStringLiteral("128.0.1.20250114-beta.3+build.4711");
const QString kLongFavorite = QStringLiteral(
    "Werkzeugkasten für Bildbearbeitung, Fotoverwaltung und Druckvorstufe — Professional Edition 2025 mit Erweiterungspaket");

// The text as a widget shows it: one "&" for "&&", no mnemonic marker.
QString shown(QString text) {
    // The pair "&&" is parked as U+0001 first, since removing every "&" at once would lose the
    // real one too: "Save && E&xit" goes through "Save \x01 Exit" to "Save & Exit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Names a widget in a fault message by its chain of parents, outermost first, such as
// "QDialog>QWidget#body>QLabel". The walk goes on past the checked root up to the widget without a
// parent, so the same class on two pages can be told apart.
QString where(const QWidget* widget) {
    QStringList path;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        path.prepend(QString::fromLatin1(w->metaObject()->className()) +
                     (w->objectName().isEmpty() ? QString() : QLatin1Char('#') + w->objectName()));
    }
    return path.join(QLatin1Char('>'));
}

// A label that ends in "…" with its whole text as tooltip is fine; else the fault.
QString elided_fault(const ElidedLabel* label) {
    if (!label->is_elided()) return {};
    // The tooltip may hold the text as HTML, with "&" written as "&amp;" for instance, so it is
    // turned back into plain text. The comparison below accepts either the raw tooltip or this
    // plain form.
    const QString tooltip = QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText();
    if (!label->shown_text().endsWith(QChar(0x2026))) return QStringLiteral("cut without \"…\"");
    if (label->toolTip() != label->text() && tooltip != label->text()) return QStringLiteral("tooltip is not the whole text");
    return {};
}

// Whether a plain-text label's text fits its contents rectangle: wrapped as the label
// wraps it (at word boundaries) or on its lines.
QString label_fault(const QLabel* label) {
    // Rich text is passed over, because measuring its source would count the tags as visible
    // characters. With Qt::AutoText the label decides by mightBeRichText, so the same question is
    // asked here.
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        return {};
    }
    // This has to come before the measuring: an elided label holds more text than fits by design
    // and would be reported each time.
    if (const auto* elided = qobject_cast<const ElidedLabel*>(label)) return elided_fault(elided);
    const QFontMetrics metrics = label->fontMetrics();
    // QLabel's own margin is not part of the contents margins, so it is taken off each side
    // separately.
    const QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // QLabel treats "&" as a mnemonic marker only when it has a buddy; without one the character
    // is drawn and must be measured.
    const QString text = label->buddy() ? shown(label->text()) : label->text();
    int needed_width = 0;
    int needed_height = 0;
    // Wrapping is laid out again here because the height depends on how many lines the text makes
    // at the present width.
    if (label->wordWrap()) {
        QTextLayout layout(text, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        // createLine gives an invalid line once the text is used up, which ends the loop. The
        // width has to be set on a line before its natural width is read. WordWrap does not break
        // inside a word, so one word wider than the box comes out as a needed width beyond it.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            needed_width = qMax(needed_width, qCeil(line.naturalTextWidth()));
            needed_height += metrics.lineSpacing();
        }
        layout.endLayout();
    } else {
        // split keeps empty parts, so a blank line between two paragraphs counts towards the
        // height.
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            needed_width = qMax(needed_width, metrics.horizontalAdvance(line));
            needed_height += metrics.lineSpacing();
        }
    }
    // One pixel is allowed for rounding: in a box of 120, a text of 121 passes and one of 122 is
    // reported.
    if (needed_width > box.width() + 1)
        return QStringLiteral("needs %1 px wide, has %2").arg(needed_width).arg(box.width());
    // Each line was counted with its leading, which the last line does not need, so that is given
    // back, with two pixels for rounding. Three lines of 16 with a leading of 1 need 48 and pass
    // in a box 45 high, but not in one of 44.
    if (needed_height > box.height() + metrics.leading() + 2)
        return QStringLiteral("needs %1 px high, has %2").arg(needed_height).arg(box.height());
    return {};
}

// Whether a button is as wide as its text needs in the font it shows now (a checked chip
// or sidebar button: bold).
QString button_fault(const QAbstractButton* button) {
    const QString text = shown(button->text());
    // A button with an icon alone has no text that could be cut.
    if (text.trimmed().isEmpty()) return {};
    QFont font = button->font();
    // The bold weight of a checked TabButton is put in by hand, so that the width is reckoned for
    // the weight on show and not for the narrower normal one.
    if (button->isCheckable() && button->isChecked() && qobject_cast<const TabButton*>(button)) font.setWeight(QFont::DemiBold);
    int needed = 0;
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        // The qualified call goes past any sizeHint of a subclass to that of QPushButton. The
        // text's width in the button's own font is then exchanged for its width in the shown font:
        // a hint of 100 with a text of 60 leaves 40 for frame and padding, and a bold text of 66
        // makes 106.
        needed = push->QPushButton::sizeHint().width() - button->fontMetrics().horizontalAdvance(text) +
                 QFontMetrics(font).horizontalAdvance(text);
    } else {
        // Buttons of other kinds, such as check boxes, are held to their own hint, which also
        // counts the indicator.
        needed = button->sizeHint().width();
    }
    if (needed > button->width()) return QStringLiteral("needs %1 px, has %2").arg(needed).arg(button->width());
    return {};
}

// Every text of `root` that shows less than it holds: "where: \"text\": why".
QStringList cut_texts(QWidget* root) {
    QStringList faults;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on, and a menu passed as root is itself one
    // of the things to check.
    widgets.prepend(root);
    for (QWidget* widget : std::as_const(widgets)) {
        // isVisibleTo asks whether the widget would show if root did, so the hidden pages of a
        // window are skipped. They may never have been laid out, and their sizes would mean
        // nothing.
        if (!widget->isVisibleTo(root) || widget->width() <= 0) continue;
        QString fault;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            fault = label_fault(label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
            fault = button_fault(button);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // The current entry only names the combo box in the message; the verdict comes from
            // the size hint.
            text = combo->currentText();
            const QSize hint = combo->sizeHint();
            if (hint.width() > combo->width()) fault = QStringLiteral("needs %1 px, has %2").arg(hint.width()).arg(combo->width());
        } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
            // A menu is judged as a whole by its width, so its message carries an empty text
            // between the quotes.
            if (menu->sizeHint().width() > menu->width()) fault = QStringLiteral("menu narrower than its entries");
        }
        // The three strings go in with one arg call, which replaces in a single pass. Chained
        // calls would take a "%1" or "%2" inside a widget's text for a placeholder.
        if (!fault.isEmpty()) faults << QStringLiteral("%1: \"%2\": %3").arg(where(widget), text, fault);
    }
    return faults;
}

// Every widget of `root` made smaller than it can be (as a layout squeezes what has no
// room): a button with no room for its text, a chart cut. "where: needs WxH, has WxH".
QStringList squeezed_widgets(QWidget* root) {
    QStringList faults;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // A child that is a window of its own is not sized by a layout of root. The root itself is
        // not examined here, unlike in cut_texts.
        if (!widget->isVisibleTo(root) || widget->isWindow()) continue;
        const QSizePolicy policy = widget->sizePolicy();
        const QSize hint = widget->sizeHint();
        const QSize min_hint = widget->minimumSizeHint();
        // The least size a layout gives the widget (as Qt's layouts reckon it).
        QSize least(0, 0);
        // An Ignored direction asks for nothing and stays 0. A policy that may shrink, such as
        // Preferred, goes down to the minimum hint; Fixed and Minimum may not and keep the larger
        // of the two hints. With a hint of 90 and a minimum hint of 70, a Preferred widget needs
        // 70 and a Fixed one 90.
        if (policy.horizontalPolicy() != QSizePolicy::Ignored)
            least.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? min_hint.width() : qMax(hint.width(), min_hint.width()));
        if (policy.verticalPolicy() != QSizePolicy::Ignored)
            least.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? min_hint.height() : qMax(hint.height(), min_hint.height()));
        // The order matters: the maximum caps what the hints ask for, then an explicit minimum
        // replaces the result, even when it is smaller. A hint of 120 with a maximum of 100 gives
        // 100, and a minimum of 80 set on the widget makes it 80.
        least = least.boundedTo(widget->maximumSize());
        if (widget->minimumWidth() > 0) least.setWidth(widget->minimumWidth());
        if (widget->minimumHeight() > 0) least.setHeight(widget->minimumHeight());
        if (widget->width() < least.width() || widget->height() < least.height())
            faults << QStringLiteral("%1: needs %2x%3, has %4x%5")
                          .arg(where(widget))
                          .arg(least.width())
                          .arg(least.height())
                          .arg(widget->width())
                          .arg(widget->height());
    }
    return faults;
}

// Lets layouts and repaints finish before anything is measured. Handling one event can post
// others, a new layout request for example, so a single round might leave sizes half updated.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The translations are looked for beside the program's executable, not beside the test's, so the
// texts measured are those in the program's own folder.
QString program_translations() {
    return QFileInfo(QStringLiteral(KEELGATE_PROGRAM_PATH)).absolutePath() + QStringLiteral("/resources/translations");
}

}  // namespace

// Qt Test runs initTestCase once, then each test once per row of its _data function, with cleanup
// after each row. A row sets its language and data before it builds its window. Faults of text are
// gathered in a list and reported at the end, so that one run shows them all along with the
// pictures.
class TestWholeTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's look comes before any window, because its fonts and style decide every width
    // measured later. The translations folder has to be set before the first switch_language of a
    // test.
    void initTestCase() {
        setup_logging(false);
        QVERIFY(apply_program_look());
        i18n::set_translations_dir_override(program_translations());
    }

    // The language belongs to the whole process, so it is put back after each row, also after one
    // that a failed check ended early.
    void cleanup() { switch_language(qApp, QStringLiteral("en")); }

    void every_text_whole_data() {
        QTest::addColumn<QString>("language");
        for (const char* code : SUPPORTED_LANGUAGES) QTest::newRow(code) << QString::fromLatin1(code);
    }
    void every_text_whole() {
        QFETCH(QString, language);
        // English is the language of the source texts, so no file is asked for. For the others a
        // missing file fails the row at once with the language code, instead of letting English
        // texts be measured under that language's name.
        if (language != QLatin1String("en"))
            QVERIFY2(QFileInfo::exists(program_translations() + QStringLiteral("/tarvello_%1.qm").arg(language)), qPrintable(language));
        // Declared before the window, so it is destroyed after it.
        ScreenSandbox sandbox;
        QCOMPARE(switch_language(qApp, language), language);
        // One favourite wider than its column and one short one, stored before the window is
        // built. The later check for result cards and their context menu depends on them.
        QVERIFY(testing::store_favorites(
            {FavoriteApp{.name = kLongFavorite, .package_id = QStringLiteral("Werkzeug.Bild"), .source = QStringLiteral("winget")},
             FavoriteApp{.name = QStringLiteral("Short"), .package_id = QStringLiteral("A.Short"), .source = QStringLiteral("winget")}}));
        // Enough cards for a scroll bar, with updates (an "Update" button and its badge).
        MergedAppList apps{make_app({kLongName, kLongVersion, kLongVersion + QStringLiteral(".1"), kLongPublisher, {{"winget", "Nordlicht.Browser"}}}),
                           make_app({QStringLiteral("Alpha"), QStringLiteral("1.0"), std::nullopt, std::nullopt})};
        // A website: the details dialog shows it as a link.
        apps.first()->website_url = QStringLiteral("https://nordlicht.example/browser/extended-support-release/downloads");
        // With the two above this makes 22 applications. Their versions run from 2.0 to 2.19, each
        // below the available 3.0, so that every one of these has an update.
        for (int i = 0; i < 20; ++i)
            apps << make_app({QStringLiteral("Application %1").arg(i), QStringLiteral("2.%1").arg(i), QStringLiteral("3.0"), QStringLiteral("Maker")});
        ProgramStateTestPeer::replace_apps(apps);

        QStringList faults;
        // Adds to the list instead of failing, with the page in front of each fault, and settles
        // first so that callers can check straight after a click.
        const auto check = [&](QWidget* root, const QString& what) {
            settle();
            for (const QString& fault : cut_texts(root)) faults << what + QStringLiteral(": ") + fault;
        };
        // A failed QVERIFY in a lambda returns from the lambda alone: the test is marked as failed
        // but goes on with the next page.
        const auto shot = [&](QWidget* widget, const QString& name) {
            QVERIFY(!save_screenshot(widget, QStringLiteral("whole_texts_%1_%2").arg(language, name)).isNull());
        };

        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const QString& key : Sidebar::keys()) {
            QTest::mouseClick(window.sidebar()->button(key), Qt::LeftButton);
            QCOMPARE(window.current_screen_key(), key);
            // The pointer is moved to the far corner, so that the button just clicked is not
            // measured and pictured in its hover state.
            QTest::mouseMove(&window, QPoint(window.width() - 1, window.height() - 1));
            check(&window, key);
            shot(&window, key);
        }

        // Every chip selected in turn (the others unselected), the list of its category.
        auto* search = qobject_cast<SearchAppsScreen*>(window.screen(QStringLiteral("search_apps")));
        // The loop above ends on whatever page comes last, so the search page has to be opened
        // again before its chips can be clicked.
        QTest::mouseClick(window.sidebar()->button(QStringLiteral("search_apps")), Qt::LeftButton);
        QVERIFY(search);
        for (const QString& key : search->ordered_category_keys()) {
            QTest::mouseClick(search->category_buttons().value(key), Qt::LeftButton);
            // Shows that the click selected this chip, so that the check below measures its
            // checked, bolder state.
            QCOMPARE(search->active_category(), std::optional<QString>(key));
            check(&window, QStringLiteral("chip ") + key);
        }
        // Chips are looked up by a key that is the same in every language, not by their translated
        // caption.
        QTest::mouseClick(search->category_buttons().value(QStringLiteral("Compression & File Management")), Qt::LeftButton);
        settle();
        shot(&window, QStringLiteral("search_apps_category"));
        QTest::mouseClick(search->category_buttons().value(QStringLiteral("Favorites")), Qt::LeftButton);
        settle();
        // The context menu below is built from the first card, and constFirst must not be called
        // on an empty list.
        QVERIFY(!search->result_cards().isEmpty());
        check(&window, QStringLiteral("favorites"));
        shot(&window, QStringLiteral("search_apps_favorites"));

        // The context menus of a result card and of an installed application.
        {
            ResultCard* card = search->result_cards().constFirst();
            QMenu* menu = card->build_context_menu(nullptr);
            // popup returns at once, whereas exec would wait in its own event loop until the menu
            // closed and the checks below would not be reached. The menu gets no parent here and
            // is deleted by hand.
            menu->popup(window.geometry().center());
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            check(menu, QStringLiteral("result card menu"));
            shot(menu, QStringLiteral("menu_result_card"));
            delete menu;
        }
        auto* installed = qobject_cast<InstalledAppsScreen*>(window.screen(QStringLiteral("installed_apps")));
        QVERIFY(installed);
        {
            // Built for the first application, the one with the long name, version and publisher.
            const InstalledAppsScreen::ContextMenu menu = peer(*installed).build_context_menu(*apps.first());
            menu.menu->popup(window.geometry().center());
            QVERIFY(QTest::qWaitForWindowExposed(menu.menu));
            check(menu.menu, QStringLiteral("installed app menu"));
            shot(menu.menu, QStringLiteral("menu_installed_app"));
            delete menu.menu;
        }

        // The two details dialogs.
        {
            AppDetailsDialog dialog(*apps.first(), &window);
            // Shown with show and not exec, so that control comes back and the open dialog can be
            // measured.
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            check(&dialog, QStringLiteral("installed app details"));
            shot(&dialog, QStringLiteral("dialog_app_details"));
        }
        {
            ResultDetailsDialog dialog(kLongFavorite, QStringLiteral("Werkzeug.Bild"), QStringLiteral("winget"), &window);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            check(&dialog, QStringLiteral("result details"));
            shot(&dialog, QStringLiteral("dialog_result_details"));
        }

        // The failure box with a detail of 500 characters without a blank (a long path),
        // and the uninstall question.
        const QString detail = operation_failure_detail(
            QStringLiteral("C:\\Users\\") + QString(600, QLatin1Char('x')) + QStringLiteral("\\setup.exe"),
            QCoreApplication::translate("ResultCard", "No further details were returned."));
        // translate finds a text by its context and its exact source words. If the wording in the
        // program changes and this copy does not, the English source is shown and measured in
        // every language.
        const QString failure = text::fill_placeholders(
            QCoreApplication::translate("ResultCard", "The installation could not be completed for \"{0}\".\n\n{1}"), {kLongName, detail});
        ModalAnswers answers;
        // The answer has to be lined up before the box is shown, since it runs while
        // show_message_box is still waiting on the open box.
        answers.next<QMessageBox>([&](QMessageBox* box) {
            check(box, QStringLiteral("failure box"));
            shot(box, QStringLiteral("box_install_failed"));
            // The box stays on the screen: no wider than the window.
            if (box->width() > window.width()) faults << QStringLiteral("failure box: %1 px wide").arg(box->width());
            // Closing the box is what lets show_message_box return; without it the test would hang
            // here.
            box->accept();
        });
        show_message_box(&window, QMessageBox::Warning, QCoreApplication::translate("ResultCard", "Install failed"), failure);
        // Had no box opened, the checks in the answer would not have run and nothing would be
        // reported, so this makes sure that it was called.
        QVERIFY(answers.all_answered());
        answers.next<QMessageBox>([&](QMessageBox* box) {
            check(box, QStringLiteral("uninstall question"));
            shot(box, QStringLiteral("box_uninstall"));
            box->reject();
        });
        // The same steps for a question with two buttons, which puts both captions to the test.
        // The value returned is not used.
        show_message_box(&window, QMessageBox::Question, QCoreApplication::translate("InstalledAppsScreen", "Uninstall"),
                         text::fill_placeholders(QCoreApplication::translate("InstalledAppsScreen", "Are you sure you want to uninstall {0}?"),
                                                 {kLongName}),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        QVERIFY(answers.all_answered());

        // The box after a package manager's installer whose look-up failed, as the program's
        // presenter shows it.
        answers.next<QMessageBox>([&](QMessageBox* box) {
            check(box, QStringLiteral("package manager look-up box"));
            shot(box, QStringLiteral("box_manager_lookup_failed"));
            box->accept();
        });
        // The presenter needs a window before the signal is sent, as the box is opened in answer
        // to it.
        get_outcome_presenter()->set_window(&window);
        // The end of an operation is announced directly, with no installer run. The case is chosen
        // by the fields: no success, an installer that did start, and an error from the look-up
        // after it.
        Q_EMIT get_program_state()->operation_ended(
            PackageOperation{.kind = PackageOperation::Kind::ManagerInstall, .name = QStringLiteral("Chocolatey"), .name_key = {},
                             .package_id = {}, .queued = false},
            OperationOutcome{.success = false, .reboot_required = false, .message = {}, .installer_started = true,
                             .lookup_error = QStringLiteral("std::bad_alloc")});
        // The window is a local of this test, so the presenter's pointer to it is cleared before
        // it goes out of scope.
        get_outcome_presenter()->set_window(nullptr);
        QVERIFY(answers.all_answered());

        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void columns_under_their_captions_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("scroll_bar");
        // Two rows fit in the list and forty do not. Both are needed on each page, because a
        // scroll bar takes its width from the cards but not from a header outside the scrolled
        // area.
        QTest::newRow("installed, no scroll bar") << QStringLiteral("installed_apps") << 2 << false;
        QTest::newRow("installed, scroll bar") << QStringLiteral("installed_apps") << 40 << true;
        QTest::newRow("search, no scroll bar") << QStringLiteral("search_apps") << 2 << false;
        QTest::newRow("search, scroll bar") << QStringLiteral("search_apps") << 40 << true;
    }
    void columns_under_their_captions() {
        // Each column of a card starts where its caption starts, and a fixed column is as
        // wide as its caption, with and without the list's scroll bar.
        QFETCH(QString, page);
        QFETCH(int, rows);
        QFETCH(bool, scroll_bar);
        ScreenSandbox sandbox;
        MergedAppList apps;
        QList<FavoriteApp> favorites;
        // Both lists are filled alike, since one page takes its cards from the applications and
        // the other from the favourites.
        for (int i = 0; i < rows; ++i) {
            apps << make_app({QStringLiteral("Application %1").arg(i), QStringLiteral("1.%1").arg(i), QStringLiteral("2.0"), QStringLiteral("Maker")});
            favorites << FavoriteApp{.name = QStringLiteral("Favourite %1").arg(i), .package_id = QStringLiteral("Fav.%1").arg(i),
                                     .source = QStringLiteral("winget")};
        }
        QVERIFY(testing::store_favorites(favorites));
        ProgramStateTestPeer::replace_apps(apps);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.sidebar()->button(page), Qt::LeftButton);
        QWidget* screen = window.screen(page);
        QWidget* header = nullptr;
        QWidget* card = nullptr;
        if (auto* search = qobject_cast<SearchAppsScreen*>(screen)) {
            // The Favorites chip makes the search page list the stored favourites, which gives a
            // known number of cards.
            QTest::mouseClick(search->category_buttons().value(QStringLiteral("Favorites")), Qt::LeftButton);
            settle();
            header = search->column_header();
            // value(0) gives null for an empty list where first() would not be allowed; the
            // QVERIFY below then stops the test.
            card = search->result_cards().value(0);
        } else {
            settle();
            header = screen->findChild<ColumnHeader*>();
            // The cast is not checked at run time: it holds because the data rows name only the
            // search page and this one. A further page in the rows needs its own branch.
            card = peer(*static_cast<InstalledAppsScreen*>(screen)).shown_cards().value(0);
        }
        QVERIFY(header && card);
        QTRY_VERIFY(header->isVisible() && card->isVisible());
        // Being visible does not mean being laid out, so positions are read only after another
        // settle.
        settle();
        // Climbs from the card to the list's content widget, from there to the viewport and then
        // to the scroll area, which is how QScrollArea nests its widget. Another container between
        // card and list would make the cast give null.
        auto* scroll = card->parentWidget() ? qobject_cast<QScrollArea*>(card->parentWidget()->parentWidget()->parentWidget()) : nullptr;
        QVERIFY(scroll);
        // Makes sure that the row really tests its case; if the window or the cards change in
        // height, the number of rows may have to change too.
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), scroll_bar);

        // The two layouts are compared item by item, so they must have the same number of items,
        // or itemAt could give null for one of them.
        QCOMPARE(card->layout()->count(), header->layout()->count());
        for (int i = 0; i < header->layout()->count(); ++i) {
            const QWidget* caption = header->layout()->itemAt(i)->widget();
            const QWidget* column = card->layout()->itemAt(i)->widget();
            // An item that is a spacer or a nested layout has no widget, so each column has to be
            // a widget of its own in both layouts.
            QVERIFY(caption && column);
            // Header and card have different parents, so both left edges are mapped to the page
            // before they are compared.
            const int caption_left = caption->mapTo(screen, QPoint(0, 0)).x();
            const int column_left = column->mapTo(screen, QPoint(0, 0)).x();
            QVERIFY2(caption_left == column_left,
                     qPrintable(QStringLiteral("column %1: caption at %2, cards at %3").arg(i).arg(caption_left).arg(column_left)));
            // Column 0 is left out of the comparison of widths; its left edge is still checked
            // above.
            if (i > 0) QCOMPARE(caption->width(), column->width());
        }
        shot_named(&window, QStringLiteral("whole_texts_columns_%1_%2").arg(page, scroll_bar ? QStringLiteral("scroll") : QStringLiteral("short")));
    }

    // The dashboard in the smallest window the program allows: every text whole, nothing
    // squeezed (the overview scrolls instead).
    void dashboard_in_the_smallest_window_data() {
        QTest::addColumn<QString>("language");
        for (const char* code : SUPPORTED_LANGUAGES) QTest::newRow(code) << QString::fromLatin1(code);
    }
    void dashboard_in_the_smallest_window() {
        QFETCH(QString, language);
        ScreenSandbox sandbox;
        QCOMPARE(switch_language(qApp, language), language);
        MergedAppList apps{make_app({kLongName, kLongVersion, kLongVersion + QStringLiteral(".1"), kLongPublisher, {{"winget", "Nordlicht.Browser"}}}),
                           make_app({QStringLiteral("Alpha"), QStringLiteral("1.0"), std::nullopt, std::nullopt})};
        ProgramStateTestPeer::replace_apps(apps);

        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(window.minimumSize());
        // Pins the smallest size, so that a change of the window's minimum has to be made here
        // too, where its effect on the dashboard is tested.
        QCOMPARE(window.size(), QSize(1200, 560));
        QCOMPARE(window.current_screen_key(), QStringLiteral("dashboard"));
        QTest::mouseMove(&window, QPoint(window.width() - 1, window.height() - 1));
        settle();
        QWidget* dashboard = window.screen(QStringLiteral("dashboard"));
        QVERIFY(dashboard);
        // Texts are checked in the whole window, sidebar included, but squeezing on the dashboard
        // alone. The list is judged only at the end, so both pictures are saved even when there
        // are faults.
        const QStringList faults = cut_texts(&window) + squeezed_widgets(dashboard);
        QVERIFY(!save_screenshot(&window, QStringLiteral("whole_texts_%1_dashboard_smallest").arg(language)).isNull());
        // And scrolled to its end, where the donation and update cards are whole.
        for (QScrollArea* scroll : dashboard->findChildren<QScrollArea*>()) scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        settle();
        QVERIFY(!save_screenshot(&window, QStringLiteral("whole_texts_%1_dashboard_smallest_end").arg(language)).isNull());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A name and an identifier of 231 characters (and a website as long): the dialog opens
    // within the screen's available width, with its "Close" on it, the long texts ending
    // in "…" with the whole text as tooltip.
    void details_dialog_within_the_screen_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("installed");
        for (const char* code : {"en", "de", "ru"}) {
            // Each language gives two rows, one for each kind of dialog.
            QTest::addRow("%s, installed application", code) << QString::fromLatin1(code) << true;
            QTest::addRow("%s, package", code) << QString::fromLatin1(code) << false;
        }
    }
    void details_dialog_within_the_screen() {
        QFETCH(QString, language);
        QFETCH(bool, installed);
        ScreenSandbox sandbox;
        QCOMPARE(switch_language(qApp, language), language);
        QString name;
        while (name.size() < 231) name += QStringLiteral("Nordlicht Extended Edition ");
        // The loop stops at 243 characters, nine pieces of 27. The cut to 230 may fall on a blank,
        // so a letter closes the name at exactly 231, leaving no blank at the end that could get
        // lost in a comparison.
        name = name.left(230) + QLatin1Char('X');
        QCOMPARE(name.size(), 231);
        QString id = QStringLiteral("Nordlicht.");
        while (id.size() < 231) id += QStringLiteral("ExtendedEdition");
        // Ten characters and fifteen pieces of 15 make 235, cut to 231. There is no blank in it,
        // so word wrapping cannot make it narrower.
        id = id.left(231);
        const QString website = QStringLiteral("https://nordlicht.example/") + id;

        std::unique_ptr<DetailsDialog> dialog;
        if (installed) {
            // The long identifier goes in as the publisher here, so that the same search for
            // elided texts below serves both kinds of dialog.
            MergedAppPtr app = make_app({name, QStringLiteral("1.0"), std::nullopt, id});
            app->website_url = website;
            dialog = std::make_unique<AppDetailsDialog>(*app);
        } else {
            auto result = std::make_unique<ResultDetailsDialog>(name, id, QStringLiteral("chocolatey"));
            // The details are handed in directly, so the website and version are there without
            // waiting for a look-up. This is done before the move, while the pointer still has the
            // derived type.
            result->on_details_fetched(AppDetails{.homepage = website, .version = QStringLiteral("1.0")});
            dialog = std::move(result);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        settle();
        const QRect available = dialog->screen()->availableGeometry();
        // The width is taken with the window frame, which also needs room on the screen; the
        // position below is that of the contents without the frame.
        QVERIFY2(dialog->frameGeometry().width() <= available.width(),
                 qPrintable(QStringLiteral("%1 px wide on %2 px").arg(dialog->frameGeometry().width()).arg(available.width())));
        // right() is the last pixel inside, left plus width minus 1, on both sides of the
        // comparison, so a dialog that ends exactly at the screen's edge passes.
        QVERIFY2(dialog->geometry().left() >= available.left() && dialog->geometry().right() <= available.right(),
                 qPrintable(QStringLiteral("at %1..%2").arg(dialog->geometry().left()).arg(dialog->geometry().right())));
        // Wider than the first size: it takes the room the texts ask for, up to the screen's.
        QVERIFY(dialog->width() > 480);

        // Takes the first push button found in the dialog, so another one created ahead of "Close"
        // would be checked in its place.
        auto* close = dialog->findChild<QPushButton*>();
        QVERIFY(close);
        // The button's rectangle is mapped to the dialog and must lie wholly inside it; a button
        // pushed partly over the edge fails.
        QVERIFY(dialog->rect().contains(QRect(close->mapTo(dialog.get(), QPoint(0, 0)), close->size())));
        QStringList elided;
        // cut_texts accepts an elided label but does not ask for one. The list gathered here
        // proves that the two long texts are really present and shortened.
        for (const ElidedLabel* label : dialog->findChildren<ElidedLabel*>()) {
            if (label->is_elided()) elided << label->text();
        }
        QVERIFY2(elided.contains(name), qPrintable(elided.join(QLatin1Char('\n'))));
        // The identifier, or the publisher of the installed application (as long).
        QVERIFY2(elided.contains(id), qPrintable(elided.join(QLatin1Char('\n'))));
        LinkLabel* link = dialog->website_label();
        QVERIFY(link->has_link());
        // The link keeps the whole address even where it shows less: 26 characters of prefix and
        // the 231 of the identifier, 257 in all.
        QCOMPARE(link->full_text(), website);
        QCOMPARE(link->toolTip(), website);
        // For the elided labels this also checks the "…" at the end and the tooltip with the whole
        // text.
        const QStringList faults = cut_texts(dialog.get());
        QVERIFY(!save_screenshot(dialog.get(), QStringLiteral("whole_texts_%1_dialog_long_%2").arg(language, installed ? QStringLiteral("app") : QStringLiteral("package"))).isNull());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

private:
    // A failed QVERIFY returns from this helper only, so the calling test is marked as failed but
    // carries on.
    static void shot_named(QWidget* widget, const QString& name) { QVERIFY(!save_screenshot(widget, name).isNull()); }
};

// Creates the application object before the tests run, which widgets and fonts need. The moc
// output is included after it because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(TestWholeTexts)
#include "tst_whole_texts.moc"
