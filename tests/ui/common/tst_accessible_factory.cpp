// The program's accessible interfaces, in process: a scroll area's three children stay
// the same whether its scroll bars show or not, and a number outside them is no child;
// item views and text edits keep Qt's own interfaces; a link label is a link whose
// "Press" opens it as a click does, shows the start of a long address with the whole one
// as tooltip, and reads as plain text without a link.

#include "support/program_look.h"
#include "ui/common/accessible_factory.h"
#include "ui/common/link_label.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace keelgate;
using namespace keelgate::testing;

namespace {

// A scroll area of `rows` labels in a window of 300 x 200.
struct Scrolled {
    explicit Scrolled(int rows) {
        scroll.setWidgetResizable(true);
        scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* content = new QWidget;
        column = new QVBoxLayout(content);
        set_rows(rows);
        scroll.setWidget(content);
        scroll.resize(300, 200);
    }
    void set_rows(int rows) {
        while (QLayoutItem* item = column->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (int i = 0; i < rows; ++i) column->addWidget(new QLabel(QStringLiteral("Row %1").arg(i)));
    }
    QScrollArea scroll;
    QVBoxLayout* column = nullptr;
};

}  // namespace

class TestAccessibleFactory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        install_accessible_factories();
        QVERIFY(apply_program_look());
    }

    void scroll_area_children_stay_the_same() {
        Scrolled s(40);
        s.scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.scroll));
        QTRY_VERIFY(s.scroll.verticalScrollBar()->isVisible());
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(&s.scroll);
        QVERIFY(area);
        QCOMPARE(area->role(), QAccessible::Client);
        const QList<QWidget*> expected{s.scroll.viewport(), s.scroll.horizontalScrollBar()->parentWidget(),
                                       s.scroll.verticalScrollBar()->parentWidget()};

        // With the vertical scroll bar, and once the list is short and it is gone.
        for (const int rows : {40, 1}) {
            s.set_rows(rows);
            QTRY_COMPARE(s.scroll.verticalScrollBar()->isVisible(), rows == 40);
            QCOMPARE(area->childCount(), 3);
            for (int i = 0; i < 3; ++i) {
                QAccessibleInterface* child = area->child(i);
                QVERIFY(child);
                QCOMPARE(child->object(), expected[i]);
                QCOMPARE(area->indexOfChild(child), i);
                QCOMPARE(child->parent(), area);
            }
            for (const int outside : {-1, 3, 4, 99}) QCOMPARE(area->child(outside), nullptr);
            // A point over the viewport is the viewport's, also where a hidden scroll bar lay.
            const QPoint corner = s.scroll.viewport()->mapToGlobal(QPoint(2, 2));
            QAccessibleInterface* at = area->childAt(corner.x(), corner.y());
            QVERIFY(at);
            QCOMPARE(at->object(), s.scroll.viewport());
        }
        QCOMPARE(area->child(2)->state().invisible, true);
        QCOMPARE(area->indexOfChild(QAccessible::queryAccessibleInterface(s.column->itemAt(0)->widget())), -1);
    }

    void views_and_text_edits_keep_their_own() {
        QListWidget list;
        QTextEdit edit;
        QAccessibleInterface* list_iface = QAccessible::queryAccessibleInterface(&list);
        QAccessibleInterface* edit_iface = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(list_iface && edit_iface);
        QCOMPARE(list_iface->role(), QAccessible::List);
        QCOMPARE(edit_iface->role(), QAccessible::EditableText);
    }

    void link_label() {
        const QString address = QStringLiteral("https://example.org/a/very/long/path/to/the/package/home/page/of/it");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* label = new LinkLabel;
        layout->addWidget(label);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
        QVERIFY(iface && iface->actionInterface());

        label->show_plain(QStringLiteral("Not available"));
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Not available"));
        QVERIFY(!iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

        label->show_link(address);
        QCOMPARE(iface->role(), QAccessible::Link);
        QCOMPARE(iface->text(QAccessible::Name), address);
        QCOMPARE(label->text(), QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
        QSignalSpy opened(label, &QLabel::linkActivated);
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toString(), address);

        // Narrower than the address: its start and "…", the whole address as tooltip, the
        // link still the whole address.
        window.resize(200, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(label->text().contains(QChar(0x2026)));
        QCOMPARE(label->toolTip(), address);
        QVERIFY(label->text().startsWith(QStringLiteral("<a href=\"%1\">https://").arg(address)));
        QCOMPARE(iface->text(QAccessible::Name), address);
        // Wide enough again: the whole address, no tooltip.
        window.resize(label->sizeHint().width() + 40, 60);
        QTRY_COMPARE(label->text(), QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
        QVERIFY(label->toolTip().isEmpty());
    }
};

QTEST_MAIN(TestAccessibleFactory)
#include "tst_accessible_factory.moc"
