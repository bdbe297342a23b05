// The package search list's column in a shown window: only the rows near the view have
// cards, scrolling brings the cards of later rows, a new list keeps the cards of its
// unchanged rows, and a card built anew while its package installs shows the install.

#include "app/workers.h"
#include "core/favorites_manager.h"
#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/program_look.h"
#include "support/test_files.h"
#include "ui/screens/result_card.h"
#include "ui/screens/result_column.h"
#include "utils/paths.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace keelgate;

namespace {

constexpr int kLongWaitMs = 120000;

QList<ResultRow> numbered_rows(int count) {
    QList<ResultRow> rows;
    for (int i = 0; i < count; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        rows.append(ResultRow{QStringLiteral("App ") + number, QStringLiteral("Vendor.App") + number, QStringLiteral("winget")});
    }
    return rows;
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A window with the column in a scroll area, as the search page holds it.
struct ShownColumn {
    QWidget window;
    QScrollArea* scroll = nullptr;
    ResultColumn* column = nullptr;
    int favourite_changes = 0;

    ShownColumn() {
        auto* layout = new QVBoxLayout(&window);
        scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column = new ResultColumn(scroll, [this] { ++favourite_changes; });
        scroll->setWidget(column);
        layout->addWidget(scroll);
        window.resize(900, 600);
        window.show();
    }

    int pitch() const { return column->cards().first()->height() + ResultColumn::kSpacing; }
};

// Every card shows the row at its place, one under another at the same pitch.
void check_cards_match_rows(const ShownColumn& shown) {
    const QList<ResultCard*> cards = shown.column->cards();
    QVERIFY(!cards.isEmpty());
    const int pitch = shown.pitch();
    for (ResultCard* card : cards) {
        const qsizetype index = card->y() / pitch;
        QCOMPARE(card->y(), index * pitch);
        QCOMPARE(shown.column->card_at(index), card);
        const ResultRow row = shown.column->row(index);
        QCOMPARE(card->name, row.name);
        QCOMPARE(card->package_id, row.package_id);
        QCOMPARE(card->source, row.source);
        QCOMPARE(card->height(), cards.first()->height());
        QCOMPARE(card->width(), shown.column->width() - ResultColumn::kRightMargin);
    }
}

}  // namespace

class TestResultColumn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        QVERIFY(testing::apply_program_look());
    }
    void init() { testing::remove_matching(get_app_data_dir(), {QStringLiteral("favorites*"), QStringLiteral("installed_index*")}); }
    void cleanup() {
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, kLongWaitMs);
        settle();
    }

    void long_list_builds_only_the_rows_near_the_view() {
        ShownColumn shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.column->set_rows(numbered_rows(10000));
        QTRY_VERIFY(shown.column->card_at(0) && shown.column->card_at(0)->isVisible());
        settle();

        const QList<ResultCard*> cards = shown.column->cards();
        QVERIFY2(cards.size() < 60, qPrintable(QString::number(cards.size())));
        QCOMPARE(shown.column->findChildren<ResultCard*>().size(), cards.size());
        // The rows from the top, without a gap, down to beyond the view's bottom.
        for (qsizetype i = 0; i < cards.size(); ++i) QCOMPARE(shown.column->card_at(i), cards.at(i));
        QVERIFY(cards.last()->y() > shown.scroll->viewport()->height());
        check_cards_match_rows(shown);
        // The column is as tall as all rows: the scroll bar reaches the last one.
        QCOMPARE(shown.column->height(), 10000 * shown.pitch() - ResultColumn::kSpacing);
        QCOMPARE(shown.scroll->verticalScrollBar()->maximum(), shown.column->height() - shown.scroll->viewport()->height());
    }

    void scrolling_reveals_later_rows() {
        ShownColumn shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.column->set_rows(numbered_rows(10000));
        QTRY_VERIFY(shown.column->card_at(0) && shown.column->card_at(0)->isVisible());
        const QPointer<ResultCard> first = shown.column->card_at(0);

        // Half way down with the scroll bar: the rows there have cards, the first ones none.
        QScrollBar* bar = shown.scroll->verticalScrollBar();
        bar->setValue(bar->maximum() / 2);
        const qsizetype middle = (bar->value() + shown.scroll->viewport()->height() / 2) / shown.pitch();
        QTRY_VERIFY(shown.column->card_at(middle) && shown.column->card_at(middle)->isVisible());
        QCOMPARE(shown.column->card_at(middle)->name, QStringLiteral("App %1").arg(middle, 5, 10, QLatin1Char('0')));
        QCOMPARE(shown.column->card_at(0), nullptr);
        settle();
        QVERIFY(first.isNull());
        QVERIFY(shown.column->cards().size() < 60);
        check_cards_match_rows(shown);

        // The last row, brought into view.
        ResultCard* last = shown.column->reveal(9999);
        QVERIFY(last);
        QCOMPARE(last->name, QStringLiteral("App 09999"));
        QCOMPARE(bar->value(), bar->maximum());
        QTRY_VERIFY(last->isVisible());
        const QRect in_view(QPoint(0, bar->value()), shown.scroll->viewport()->size());
        QVERIFY(in_view.contains(last->geometry()));
        QCOMPARE(shown.column->reveal(10000), nullptr);
        settle();
        QVERIFY(shown.column->cards().size() < 60);
        check_cards_match_rows(shown);
    }

    // A new list gets the cards of the rows in view at once, and those of the rows in the
    // margin below on a later turn of the event loop, for the list as it is by then.
    void cards_below_the_view_come_on_a_later_turn_data() {
        QTest::addColumn<QString>("before_the_later_turn");
        QTest::newRow("nothing") << QString();
        QTest::newRow("the list replaced") << QStringLiteral("replace");
        QTest::newRow("scrolled half way") << QStringLiteral("scroll");
    }
    void cards_below_the_view_come_on_a_later_turn() {
        QFETCH(QString, before_the_later_turn);
        ShownColumn shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        settle();
        shown.column->set_rows(numbered_rows(10000));

        // The view is filled, and nothing below it exists yet.
        const int view_height = shown.scroll->viewport()->height();
        QVERIFY(shown.column->margin_cards_pending());
        QCOMPARE(shown.column->cards().first(), shown.column->card_at(0));
        QVERIFY(shown.column->card_at((view_height - 1) / shown.pitch()));
        for (ResultCard* card : shown.column->cards()) QVERIFY(card->y() < view_height);

        QList<ResultRow> other;
        QScrollBar* bar = shown.scroll->verticalScrollBar();
        if (before_the_later_turn == QLatin1String("replace")) {
            for (const ResultRow& row : numbered_rows(10000)) {
                other.append(ResultRow{row.name + QStringLiteral(" other"), row.package_id, QStringLiteral("chocolatey")});
            }
            shown.column->set_rows(other);
            QVERIFY(shown.column->card_at(0));
            QCOMPARE(shown.column->card_at(0)->name, QStringLiteral("App 00000 other"));
        } else if (before_the_later_turn == QLatin1String("scroll")) {
            bar->setValue(bar->maximum() / 2);
            QVERIFY(shown.column->card_at((bar->value() + view_height / 2) / shown.pitch()));
        }

        QTRY_VERIFY(!shown.column->margin_cards_pending());
        settle();
        check_cards_match_rows(shown);
        // The rows from a view's height above the view to one below it have cards.
        const int view_top = bar->value();
        const qsizetype first = qMax(view_top - view_height, 0) / shown.pitch();
        const qsizetype last = (view_top + 2 * view_height) / shown.pitch();
        for (qsizetype i = first; i <= last; ++i) QVERIFY2(shown.column->card_at(i), qPrintable(QString::number(i)));
        // No card of the list replaced is left, shown or not.
        const QList<ResultCard*> all = shown.column->findChildren<ResultCard*>();
        QCOMPARE(all.size(), shown.column->cards().size());
        if (!other.isEmpty()) {
            for (const ResultCard* card : all) QVERIFY2(card->name.endsWith(QLatin1String(" other")), qPrintable(card->name));
        }
    }

    // A new list keeps the card of each row it holds unchanged, also twice the same row;
    // a changed or removed row's card goes later.
    void a_new_list_keeps_the_cards_of_unchanged_rows() {
        ShownColumn shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QList<ResultRow> rows = numbered_rows(12);
        rows[7] = rows[6];  // the same package twice
        shown.column->set_rows(rows);
        QTRY_VERIFY(shown.column->card_at(0) && shown.column->card_at(0)->isVisible());
        // The rows below the view get their cards on a later turn.
        QTRY_VERIFY(!shown.column->margin_cards_pending());
        QList<QPointer<ResultCard>> before;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            before.append(shown.column->card_at(i));
            QVERIFY(before.last());
        }
        QVERIFY(before.at(6) != before.at(7));

        QList<ResultRow> next = rows;
        next.removeAt(3);                                   // App 00003 is gone
        next[3].source = QStringLiteral("chocolatey");      // App 00004 changed
        next.prepend(ResultRow{QStringLiteral("Zed"), std::nullopt, QStringLiteral("chocolatey")});
        shown.column->set_rows(next);
        settle();

        QVERIFY(before.at(3).isNull());
        QVERIFY(before.at(4).isNull());
        QCOMPARE(shown.column->card_at(4)->source, QStringLiteral("chocolatey"));
        QCOMPARE(shown.column->card_at(0)->name, QStringLiteral("Zed"));
        QCOMPARE(shown.column->card_at(0)->package_id, std::nullopt);
        for (int old_index : {0, 1, 2, 5, 6, 7, 8, 11}) {
            // Old rows after the removed one moved up by one, and all down by the new first row.
            const qsizetype new_index = old_index + 1 - (old_index > 3 ? 1 : 0);
            QVERIFY2(before.at(old_index) && shown.column->card_at(new_index) == before.at(old_index).data(),
                     qPrintable(QString::number(old_index)));
        }
        check_cards_match_rows(shown);
        QCOMPARE(shown.column->findChildren<ResultCard*>().size(), next.size());

        // The view stays where it was, or goes to the top when asked.
        shown.column->set_rows(numbered_rows(500));
        shown.column->reveal(300);
        const int scrolled = shown.scroll->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        shown.column->set_rows(numbered_rows(499), ResultColumn::Scroll::Keep);
        QCOMPARE(shown.scroll->verticalScrollBar()->value(), scrolled);
        QVERIFY(shown.column->card_at(300));
        shown.column->set_rows(numbered_rows(400), ResultColumn::Scroll::ToTop);
        QCOMPARE(shown.scroll->verticalScrollBar()->value(), 0);
        QVERIFY(shown.column->card_at(0));
        settle();
        check_cards_match_rows(shown);

        shown.column->set_rows({});
        settle();
        QCOMPARE(shown.column->cards(), QList<ResultCard*>());
        QCOMPARE(shown.column->findChildren<ResultCard*>().size(), 0);
        QCOMPARE(shown.column->minimumHeight(), 0);
    }

    // A card shows the program state's install of its package: a card dropped while the
    // install runs and built anew, back in view or in a new list, shows it as well.
    void a_card_built_during_an_install_shows_it() {
        testing::FakeTools fakes;
        fakes.with_tool_sleep(QStringLiteral("winget"), QStringLiteral("install"), 1);
        ShownColumn shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        const QList<ResultRow> rows = numbered_rows(1000);
        shown.column->set_rows(rows);
        QTRY_VERIFY(shown.column->card_at(0) && shown.column->card_at(0)->isVisible());
        const QPointer<ResultCard> first = shown.column->card_at(0);
        qobject_cast<QPushButton*>(first->action_widget())->click();
        QVERIFY(first->is_installing());
        const auto action_text = [](const ResultCard* card) {
            const auto* label = qobject_cast<const QLabel*>(card->action_widget());
            return label ? label->text() : QString();
        };

        // Scrolled away and back; only deletions are let through here, not the install's
        // outcome.
        shown.column->reveal(999);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        const ResultCard* rebuilt = shown.column->reveal(0);
        QVERIFY(rebuilt);
        QVERIFY(rebuilt->is_installing());
        QCOMPARE(action_text(rebuilt), QStringLiteral("Installing..."));
        // The other packages wait: one package operation at a time.
        QVERIFY(!shown.column->card_at(1)->action_widget()->isEnabled());

        // The same row at the end of a new list, far from the view: built when reached.
        QList<ResultRow> moved = rows.mid(1);
        moved.append(rows.first());
        shown.column->set_rows(moved);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(shown.column->card_at(999), nullptr);
        const QPointer<ResultCard> last = shown.column->reveal(999);
        QVERIFY(last);
        QCOMPARE(last->name, QStringLiteral("App 00000"));
        QCOMPARE(action_text(last), QStringLiteral("Installing..."));
        QCOMPARE(last->y(), 999 * shown.pitch());

        // The card that shows the row when the install ends shows its outcome.
        QTRY_COMPARE_WITH_TIMEOUT(action_text(last), QStringLiteral("Installed"), kLongWaitMs);
        QVERIFY(!last->is_installing());
    }

};

QTEST_MAIN(TestResultColumn)
#include "tst_result_column.moc"
