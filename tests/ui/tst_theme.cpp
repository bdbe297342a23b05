// The palette and the application style sheet: the rules in their order, only palette
// colours, and the drop-down arrow image in the data folder, also under a user folder
// whose name Qt's style-sheet parser trips on when it is not quoted.

#include "support/program_look.h"
#include "support/test_files.h"
#include "ui/common/icons.h"
#include "ui/theme.h"
#include "ui/theme_internal.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace keelgate;
using keelgate::testing::ScopedEnv;
using keelgate::testing::TempLocalAppData;

namespace {

// The sheet from build_stylesheet is split back into Rule records, whose selectors and
// declarations are compared, in order, with lists written out here. Cases that build it first
// point LOCALAPPDATA at a place of their own, because building it also writes the arrow image
// there and puts the image's path into the sheet. Further cases hand the sheet to Qt and collect
// its messages, or draw a button and read its pixels; they clear the application's sheet at the
// end, so that it does not reach the next case. The palette and the contrast of links are checked
// without the sheet.
struct Rule {
    QString selector;
    QStringList declarations;
};

// The sheet's rules in order, each with its declarations.
QList<Rule> parse_rules(const QString& sheet) {
    QList<Rule> rules;
    // Group 1 is the text before a brace, group 2 the text up to the next closing brace. That is
    // enough for a flat sheet; nested blocks would not be split correctly. "QMenu { color: red; }"
    // gives the selector "QMenu" and the single declaration "color: red".
    static const QRegularExpression block(QStringLiteral(R"(([^{}]+)\{([^}]*)\})"));
    for (const QRegularExpressionMatch& m : block.globalMatch(sheet)) {
        // simplified() turns line breaks and indentation into single spaces, so the expected lists
        // don't depend on how the sheet is laid out.
        Rule rule{m.captured(1).simplified(), {}};
        for (const QString& part : m.captured(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // The white space between the last semicolon and the closing brace is not an empty
            // part for split, so it has to be dropped here.
            if (!part.trimmed().isEmpty()) rule.declarations << part.simplified();
        }
        rules << rule;
    }
    return rules;
}

// The order is part of the behaviour: between rules of equal weight the later one wins. A checked
// navigation button under the pointer looks checked because :checked follows :hover, and
// QPushButton:disabled stands last to win over QPushButton:hover. Positions count too:
// "QComboBox::down-arrow" has index 28, which the arrow cases use directly.
const QStringList kSelectors = {
    "QMainWindow", "QWidget", "QWidget#sidebar", "QLabel#appNameLabel", "QLabel#appVersionLabel",
    "QFrame#sidebarSeparator", "QPushButton#navButton", "QPushButton#navButton:hover", "QPushButton#navButton:checked",
    "QWidget#contentArea", "QLabel#screenTitle", "QLabel#screenPlaceholder", "QTableWidget", "QTableWidget::item",
    "QHeaderView::section", "QPushButton", "QPushButton:hover", "QPushButton#primaryButton",
    "QPushButton#primaryButton:hover", "QPushButton#primaryButton:disabled", "QPushButton#categoryChip",
    "QPushButton#categoryChip:hover", "QPushButton#categoryChip:checked", "QLineEdit", "QLineEdit:focus", "QComboBox",
    "QComboBox:hover", "QComboBox::drop-down", "QComboBox::down-arrow", "QComboBox QAbstractItemView", "QCheckBox",
    "QCheckBox::indicator", "QCheckBox::indicator:hover", "QCheckBox::indicator:checked",
    "QCheckBox::indicator:disabled", "QMenu", "QMenu::item", "QMenu::item:selected", "QMenu::item:disabled",
    "QMenu::separator", "QFrame#appCard", "QFrame#appCard:hover", "QLabel#appCardName", "QLabel#appCardPublisher",
    "QLabel#appCardVersion", "QLabel#columnHeader", "QLabel#statusUpToDate", "QLabel#statusUpdateAvailable",
    "QLabel#statusInstalling", "QLabel#statusUninstalling", "QDialog", "QTextEdit", "QScrollArea",
    "QScrollArea > QWidget > QWidget", "QFrame#summaryCard", "QFrame#summaryCard:hover", "QLabel#summaryCardValue",
    "QLabel#summaryCardTitle", "QScrollBar:vertical", "QScrollBar::handle:vertical",
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical", "QPushButton:disabled"};

// Reads the environment at each call, so it must be called after the case has set its own
// LOCALAPPDATA.
QString chevron_path() {
    return QDir(qEnvironmentVariable("LOCALAPPDATA")).filePath(QStringLiteral("Tarvello/Keelgate/assets/chevron_down.png"));
}

// Qt's warnings while `action` runs.
QStringList g_messages;
// Qt takes a plain function pointer as message handler, which cannot capture anything; that is why
// the messages go into a global list.
void collect(QtMsgType, const QMessageLogContext&, const QString& message) { g_messages << message; }

// Clears the list first, so that the result holds this action's messages only, and puts the
// previous handler back afterwards, so that the test framework gets later messages again. Messages
// caught in between are not passed on.
template <class F>
QStringList messages_during(F&& action) {
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    action();
    qInstallMessageHandler(previous);
    return g_messages;
}

}  // namespace

class TestTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // Done once before the cases, so that the icon font is there when the first sheet is built
        // and the arrow glyph drawn.
        QVERIFY(testing::load_program_icon_font());
    }

    void palette_has_sixteen_colours_in_order() {
        QStringList names;
        for (const auto& [name, value] : COLORS.entries()) {
            // The length is passed along, so the text need not end in a null character.
            names << QString::fromLatin1(name.data(), qsizetype(name.size()));
            // Exactly six lower-case digits. The search for foreign colours further down compares
            // text case-sensitively and depends on this spelling.
            QVERIFY(QRegularExpression(QStringLiteral("^#[0-9a-f]{6}$")).match(QString::fromLatin1(value.data(), qsizetype(value.size()))).hasMatch());
        }
        QCOMPARE(names, (QStringList{"bg_primary", "bg_sidebar", "bg_elevated", "bg_hover", "bg_selected", "border",
                                     "text_primary", "text_secondary", "text_disabled", "accent", "accent_hover",
                                     "success", "info", "danger_action", "warning", "danger"}));
        QCOMPARE(COLORS["accent"], QStringLiteral("#f4943e"));
        QCOMPARE(COLORS.value(QStringLiteral("bg_selected")), std::optional<QString>(QStringLiteral("#2f2a24")));
        // An unknown name gives an empty optional, not an empty string or a default colour.
        QCOMPARE(COLORS.value(QStringLiteral("nope")), std::optional<QString>());
    }

    void rules_in_order_with_palette_colours_only() {
        TempLocalAppData data;
        const QString sheet = build_stylesheet();
        const QList<Rule> rules = parse_rules(sheet);
        QStringList selectors;
        for (const Rule& rule : rules) selectors << rule.selector;
        QCOMPARE(selectors, kSelectors);

        // The one colour allowed from outside the palette: the dark text on accent-coloured
        // surfaces, as in the primary button.
        QStringList allowed{QStringLiteral("#1a1a1a")};
        for (const auto& entry : COLORS.entries()) allowed << QString::fromLatin1(entry.second.data(), qsizetype(entry.second.size()));
        // Object names also begin with "#", but those in the sheet don't match: "#appCard" has
        // just one hexadecimal digit before the "p", and three are needed.
        static const QRegularExpression hex(QStringLiteral("#[0-9A-Fa-f]{3,8}\\b"));
        for (const QRegularExpressionMatch& m : hex.globalMatch(sheet)) QVERIFY2(allowed.contains(m.captured()), qPrintable(m.captured()));
        // These two are in the palette but belong to no rule of the sheet. A rule that starts to
        // use one of them fails here, although the colour itself would be allowed above.
        QVERIFY(!sheet.contains(COLORS["warning"]));
        QVERIFY(!sheet.contains(COLORS["danger"]));
    }

    // The expected values are literal colours and sizes, not look-ups in COLORS, so a changed
    // palette entry shows up here as well. They are written as parse_rules returns them: single
    // spaces, no semicolons, in the order of the sheet.
    void declarations_of_rules_data() {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QStringList>("declarations");
        QTest::newRow("main window") << QStringLiteral("QMainWindow")
            << QStringList{"background-color: #1f1f1f"};
        QTest::newRow("every widget") << QStringLiteral("QWidget")
            << QStringList{"color: #f1f1f1", "font-family: \"Segoe UI\", sans-serif", "font-size: 13px"};
        // The left padding of 11 pixels and the transparent border of 3 add up to the 14 pixels of
        // padding on the right.
        QTest::newRow("nav button") << QStringLiteral("QPushButton#navButton")
            << QStringList{"text-align: left", "padding: 10px 14px 10px 11px", "border: none",
                           "border-left: 3px solid transparent", "border-radius: 0px 6px 6px 0px",
                           "background-color: transparent", "color: #a0a0a0", "font-size: 13px"};
        // The bar is as wide as the transparent border it replaces, so checking a button doesn't
        // move its text sideways.
        QTest::newRow("checked nav button") << QStringLiteral("QPushButton#navButton:checked")
            << QStringList{"background-color: #2f2a24", "border-left: 3px solid #f4943e", "color: #f4943e",
                           "font-weight: 600"};
        QTest::newRow("table") << QStringLiteral("QTableWidget")
            << QStringList{"background-color: #292929", "alternate-background-color: #2c2c2c",
                           "gridline-color: #333333", "border: 1px solid #333333", "border-radius: 6px",
                           "selection-background-color: #2f2a24", "selection-color: #f4943e"};
        QTest::newRow("primary button") << QStringLiteral("QPushButton#primaryButton")
            << QStringList{"background-color: #f4943e", "color: #1a1a1a", "border: 1px solid transparent",
                           "border-radius: 6px", "padding: 8px 16px", "font-weight: 600"};
        QTest::newRow("line edit") << QStringLiteral("QLineEdit")
            << QStringList{"background-color: #292929", "color: #f1f1f1", "border: 1px solid #333333",
                           "border-radius: 6px", "padding: 8px 12px", "selection-background-color: #f4943e",
                           "selection-color: #1a1a1a"};
        // Chips are 32 pixels high: a radius above half the height draws no rounding at all.
        QTest::newRow("category chip") << QStringLiteral("QPushButton#categoryChip")
            << QStringList{"background-color: #292929", "color: #a0a0a0", "border: 1px solid #333333",
                           "border-radius: 15px", "padding: 6px 14px", "text-align: left", "font-size: 12px"};
        // A disabled box keeps a border that shows on a card (#292929).
        QTest::newRow("disabled check box") << QStringLiteral("QCheckBox::indicator:disabled")
            << QStringList{"border: 1px solid #5c5c5c", "background-color: transparent"};
        QTest::newRow("menu separator") << QStringLiteral("QMenu::separator")
            << QStringList{"height: 1px", "background-color: #333333", "margin: 4px 8px"};
        QTest::newRow("uninstalling badge") << QStringLiteral("QLabel#statusUninstalling")
            << QStringList{"background-color: transparent", "color: #cb1c29", "font-size: 12px",
                           "font-weight: 600"};
        QTest::newRow("scrolled widget") << QStringLiteral("QScrollArea > QWidget > QWidget")
            << QStringList{"background: transparent"};
        QTest::newRow("summary value") << QStringLiteral("QLabel#summaryCardValue")
            << QStringList{"font-size: 28px", "font-weight: 700"};
        // parse_rules doesn't split at commas, so both selectors together are the name of one
        // rule.
        QTest::newRow("scroll bar arrows") << QStringLiteral("QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical")
            << QStringList{"height: 0px"};
        QTest::newRow("disabled button") << QStringLiteral("QPushButton:disabled")
            << QStringList{"background-color: #2c2c2c", "color: #5c5c5c"};
    }

    void declarations_of_rules() {
        QFETCH(QString, selector);
        QFETCH(QStringList, declarations);
        TempLocalAppData data;
        const QList<Rule> rules = parse_rules(build_stylesheet());
        // No selector occurs twice in kSelectors, so the first match is the only one.
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return r.selector == selector; });
        // Leaves the case before the iterator is used, and names the selector that was not found.
        QVERIFY2(rule != rules.end(), qPrintable(selector));
        QCOMPARE(rule->declarations, declarations);
    }

    void links_readable_on_every_background_data() {
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("role");
        // Two rows for each of the three backgrounds, six in all. The names must exist in the
        // palette, because the optional is dereferenced without a check.
        for (const char* name : {"bg_primary", "bg_elevated", "bg_hover"}) {
            // The role travels as an int, a type the test table handles without registration, and
            // is cast back where it is used.
            QTest::newRow(qPrintable(QStringLiteral("link on %1").arg(QLatin1String(name))))
                << *COLORS.value(QLatin1String(name)) << int(QPalette::Link);
            QTest::newRow(qPrintable(QStringLiteral("visited link on %1").arg(QLatin1String(name))))
                << *COLORS.value(QLatin1String(name)) << int(QPalette::LinkVisited);
        }
    }
    void links_readable_on_every_background() {
        QFETCH(QString, background);
        QFETCH(int, role);
        // WCAG's relative luminance and contrast ratio; text needs at least 4.5:1.
        const auto luminance = [](const QColor& c) {
            // Turns a stored channel value into linear light: a straight line near black, a power
            // curve above it. For #1f1f1f a channel is 31/255, about 0.122, which gives about
            // 0.0137.
            const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            // The weights add up to 1, so a grey has the luminance of its single channel value.
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        // Starts from a plain light palette, so link colours that are readable on dark backgrounds
        // have to come from build_palette itself.
        const QPalette palette = build_palette(QPalette(QColor(Qt::white)));
        // A window without the focus draws with the inactive group, so its links must be readable
        // too.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const double link = luminance(palette.color(group, QPalette::ColorRole(role)));
            const double back = luminance(QColor(background));
            // The lighter colour goes on top, so the ratio is at least 1 whichever of the two it
            // is. On #1f1f1f, with a luminance of 0.0137, a link needs about 4.5 * 0.0637 - 0.05 =
            // 0.237 to pass.
            const double ratio = (std::max(link, back) + 0.05) / (std::min(link, back) + 0.05);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                   .arg(palette.color(group, QPalette::ColorRole(role)).name(), background)
                                                   .arg(ratio, 0, 'f', 2)));
        }
    }

    void arrow_image_drawn_once_into_the_data_folder() {
        TempLocalAppData data;
        const QString file = chevron_path();
        // Without this, an image left from earlier would satisfy the next check even if
        // build_stylesheet drew nothing.
        QVERIFY(!QFileInfo::exists(file));
        const QString sheet = build_stylesheet();
        QVERIFY(QFileInfo::exists(file));
        const QImage image(file, "PNG");
        // The image is 14 pixels square, while the rule shows it at 12.
        QCOMPARE(image.size(), QSize(14, 14));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        // The glyph's pixels are the secondary text colour (within the rounding of the
        // antialiased edges), the rest is transparent.
        const QColor secondary(COLORS["text_secondary"]);
        // Counted because the colour check runs on drawn pixels alone: a fully transparent image
        // would pass it without a single comparison.
        int drawn_pixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Faint edge pixels are left out, since their colour comes back from the blending
                // too inexactly to compare.
                if (c.alpha() < 128) continue;
                ++drawn_pixels;
                QVERIFY(qAbs(c.red() - secondary.red()) <= 2 && qAbs(c.green() - secondary.green()) <= 2 &&
                        qAbs(c.blue() - secondary.blue()) <= 2);
            }
        }
        const bool drawn = drawn_pixels >= 10;
        QVERIFY(drawn);

        const QList<Rule> rules = parse_rules(sheet);
        const QString slashed = QFileInfo(file).absoluteFilePath();
        // Index 28 is the place of "QComboBox::down-arrow" in kSelectors, so a rule inserted
        // before it shifts this number. The path is expected absolute, with forward slashes and in
        // double quotes.
        QCOMPARE(rules[28].declarations,
                 (QStringList{QStringLiteral("image: url(\"%1\")").arg(slashed), "width: 12px", "height: 12px", "margin-right: 10px"}));

        // The next start finds it and leaves it alone, whatever it shows.
        QVERIFY(keelgate::testing::write_file(file, QByteArrayLiteral("not the drawn arrow")));
        // Taken after the overwriting, so the time below can differ only if the second build
        // writes the file. The text shows that the arrow was not redrawn, the time that not even
        // the same bytes were written again.
        const QDateTime written = QFileInfo(file).lastModified();
        QCOMPARE(build_stylesheet(), sheet);
        QCOMPARE(keelgate::testing::read_file(file), QByteArrayLiteral("not the drawn arrow"));
        QCOMPARE(QFileInfo(file).lastModified(), written);
    }

    void no_arrow_rule_without_a_data_folder() {
        QTemporaryDir dir;
        // A plain file where a folder would be needed makes creating the data folder fail on any
        // platform, without touching permissions.
        QVERIFY(keelgate::testing::write_file(dir.filePath(QStringLiteral("file")), "x"));
        // LOCALAPPDATA below a plain file: no folder can be made there.
        ScopedEnv env("LOCALAPPDATA", dir.filePath(QStringLiteral("file/below")).toUtf8());
        const QString sheet = build_stylesheet();
        QVERIFY(!sheet.contains(QStringLiteral("image: url(")));
        const QList<Rule> rules = parse_rules(sheet);
        // The rule itself stays, so the count and the later positions don't change; it merely
        // loses its image declaration.
        QCOMPARE(rules.size(), 62);
        QCOMPARE(rules[28].declarations, (QStringList{"width: 12px", "height: 12px", "margin-right: 10px"}));
    }

    void quoted_url_escapes_backslash_and_quote() {
        // Inside double quotes an apostrophe, a space and an accented letter need no escape and
        // pass unchanged. In the second path the quote gets a backslash in front and the single
        // backslash is doubled.
        QCOMPARE(theme::quoted_url(QStringLiteral("C:/Users/José O'Brien/a.png")),
                 QStringLiteral("url(\"C:/Users/José O'Brien/a.png\")"));
        QCOMPARE(theme::quoted_url(QStringLiteral("C:/we\"ird\\name.png")), QStringLiteral("url(\"C:/we\\\"ird\\\\name.png\")"));
    }

    void sheet_parses_under_a_folder_with_accent_and_apostrophe() {
        QTemporaryDir dir;
        const QString home = dir.filePath(QStringLiteral("Users/José O'Brien/AppData/Local"));
        QVERIFY(QDir().mkpath(home));
        ScopedEnv env("LOCALAPPDATA", home.toUtf8());
        const QString sheet = build_stylesheet();
        // Makes sure the awkward folder name really got into the sheet; otherwise the parse below
        // would prove nothing about it.
        QVERIFY(sheet.contains(QStringLiteral("José O'Brien")));

        // Styling and drawing a combo box while the messages are collected makes Qt process the
        // sheet and use the arrow's rule. Setting the sheet without a widget to style might leave
        // it unparsed.
        const auto apply = [](const QString& text) {
            return messages_during([&text] {
                qApp->setStyleSheet(text);
                QComboBox combo;
                combo.addItem(QStringLiteral("English"));
                combo.ensurePolished();
                combo.grab();
            });
        };
        const QStringList messages = apply(sheet);
        QVERIFY2(!messages.join(QLatin1Char('\n')).contains(QStringLiteral("Could not parse application stylesheet")),
                 qPrintable(messages.join(QLatin1Char('\n'))));

        // The same path left unquoted is what Qt rejects: this check would see the fault.
        QString unquoted = sheet;
        // Takes the quotes away and keeps the path: url("C:/a.png") becomes url(C:/a.png).
        unquoted.replace(QRegularExpression(QStringLiteral("url\\(\"([^\"]*)\"\\)")), QStringLiteral("url(\\1)"));
        // If the pattern no longer matched, the sheet would be unchanged and the counter-check
        // below would test the wrong text.
        QVERIFY(unquoted != sheet);
        QVERIFY(apply(unquoted).join(QLatin1Char('\n')).contains(QStringLiteral("Could not parse application stylesheet")));
        // The sheet still set at this point is the one Qt rejected, so it is removed before the
        // next case.
        qApp->setStyleSheet(QString());
    }

    void disabled_plain_button_looks_disabled() {
        TempLocalAppData data;
        qApp->setStyleSheet(build_stylesheet());
        // Gives back the fill colour at one point along with the whole picture. grab() draws the
        // button without showing it, so no window or pointer position plays a part.
        const auto drawn = [](bool enabled) {
            QPushButton button(QStringLiteral("Update All"));
            button.setEnabled(enabled);
            // The size hint takes the sheet's padding into account, so the sheet has to be set
            // before the button is made.
            button.resize(button.sizeHint());
            const QImage image = button.grab().toImage();
            // In the left padding, clear of border and text; and the text's darkest colour.
            return std::make_pair(image.pixelColor(6, image.height() / 2), image);
        };
        const auto [enabled_fill, enabled_image] = drawn(true);
        const auto [disabled_fill, disabled_image] = drawn(false);
        QCOMPARE(enabled_fill, COLORS.color("bg_elevated"));
        // The disabled fill is the palette's hover colour, #2c2c2c, the same value as in the
        // "disabled button" row above.
        QCOMPARE(disabled_fill, COLORS.color("bg_hover"));
        QVERIFY(enabled_image != disabled_image);
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
