// The keyboard's place, seen on the screen of the built program: a click on a sidebar entry
// shows no ring, and from there every Tab puts the accent ring around the control that took
// the focus (the sidebar's entries, the page's buttons, the filter box, the list, a card's
// "Update"), as the display shows it.

#include "support/data_layouts.h"
#include "support/gui_program.h"

#include <QDir>
#include <QFile>
#include <QRect>
#include <QTest>

using keelgate::testing::Accessible;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::verify_clean_exit;

namespace {

const QString kCounts = QStringLiteral("5 applications found | 3 to update");
const QString kShots = QStringLiteral(KEELGATE_SCREENSHOT_DIR);

// A picture of the screen read back as `import` writes a PPM: width, height, RGB bytes.
struct Picture {
    int width = 0;
    int height = 0;
    QByteArray rgb;

    bool is_null() const { return rgb.isEmpty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The accent colour's full pixels (#f4943e).
    bool is_accent(int x, int y) const {
        const auto at = (qsizetype(y) * width + x) * 3;
        const auto channel = [&](int i) { return int(static_cast<unsigned char>(rgb[at + i])); };
        return qAbs(channel(0) - 0xf4) <= 24 && qAbs(channel(1) - 0x94) <= 24 && qAbs(channel(2) - 0x3e) <= 24;
    }
};

Picture read_ppm(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    QList<QByteArray> fields;  // "P6", width, height, largest value
    qsizetype at = 0;
    while (fields.size() < 4 && at < data.size()) {
        while (at < data.size() && QChar::isSpace(data[at])) ++at;
        if (at < data.size() && data[at] == '#') {
            at = data.indexOf('\n', at) + 1;
            continue;
        }
        const qsizetype start = at;
        while (at < data.size() && !QChar::isSpace(data[at])) ++at;
        fields << data.mid(start, at - start);
    }
    // 8 bits a sample, or 16 (ImageMagick's own depth), of which the high byte is kept.
    if (fields.size() < 4 || fields[0] != "P6" || (fields[3] != "255" && fields[3] != "65535")) return {};
    const int bytes = fields[3] == "255" ? 1 : 2;
    Picture picture{fields[1].toInt(), fields[2].toInt(), {}};
    const qsizetype samples = qsizetype(picture.width) * picture.height * 3;
    if (data.size() - (at + 1) < samples * bytes) return {};
    picture.rgb.resize(samples);
    for (qsizetype i = 0; i < samples; ++i) picture.rgb[i] = data[at + 1 + i * bytes];
    return picture;
}

// Accent pixels in the band `width` wide just outside `area` (a checked sidebar entry's own
// accent bar lies inside it).
int accent_on_edge(const Picture& picture, const QRect& area, int width) {
    int count = 0;
    const QRect outer = area.adjusted(-width, -width, width, width);
    for (int y = outer.top(); y <= outer.bottom(); ++y)
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (picture.contains(x, y) && !area.contains(x, y) && picture.is_accent(x, y)) ++count;
    return count;
}

// The program's last focused object, while it still has the focus.
Accessible focused_now(GuiProgram& program) {
    const QList<Accessible> focused = program.bus().focused_objects(program.application().service());
    return !focused.isEmpty() && focused.last().is_focused() ? focused.last() : Accessible();
}

}  // namespace

class TestFocusRingGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void tab_through_the_window_shows_the_ring() {
        GuiProgram program;
        program
            .with_config(keelgate::testing::settings_file({{"scan_on_startup", "true"}, {"startup_dependency_check_passed", "true"}}))
            .with_tool_fixtures(QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        const Accessible nav = window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Installed Apps")});
        QVERIFY(program.click(nav));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = kCounts, .showing = true}).is_valid(),
                 qPrintable(program.failure()));
        const QRect frame = window.extents();
        // Saved as a PNG to look at, and read from a PPM copy.
        const auto shot = [&](const QString& name) {
            const QString ppm = QDir(kShots).filePath(name + QStringLiteral(".ppm"));
            if (!program.save_screenshot(name, window) || !program.display().save_screenshot(ppm, frame)) return Picture();
            Picture picture = read_ppm(ppm);
            QFile::remove(ppm);
            return picture;
        };
        const auto in_shot = [&](const Accessible& object) { return object.extents().translated(-frame.topLeft()); };

        // Clicked: the entry has the focus, and no ring shows around it.
        QVERIFY2(program.wait_until([&] { return nav.is_focused(); }, QStringLiteral("the focus on the entry")),
                 qPrintable(program.failure()));
        const Picture clicked = shot(QStringLiteral("gui_focus_clicked"));
        QVERIFY(!clicked.is_null());
        QCOMPARE(accent_on_edge(clicked, in_shot(nav), 4), 0);

        // Tab on and on, to the first card's "Update" and round to the sidebar again: each
        // control that takes the focus has the ring around it.
        QStringList seen;
        bool card_update = false;
        bool search_box = false;
        for (int tabs = 0; tabs < 60 && !(card_update && seen.contains(QStringLiteral("page tab"))); ++tabs) {
            const qsizetype events = program.bus().focused_objects(program.application().service()).size();
            QVERIFY(program.key({QStringLiteral("Tab")}));
            QVERIFY2(program.wait_until([&] { return program.bus().focused_objects(program.application().service()).size() > events &&
                                                     focused_now(program).is_valid(); },
                                        QStringLiteral("the focus to move")),
                     qPrintable(program.failure()));
            const Accessible focused = focused_now(program);
            const QString what = focused.role() + QLatin1Char(' ') + focused.name();
            QString name = QStringLiteral("gui_focus_step");
            if (focused.role() == QLatin1String("push button") && focused.name() == QLatin1String("Update") && !card_update) {
                name = QStringLiteral("gui_focus_card_update");
                card_update = true;
            } else if (focused.role() == QLatin1String("text") && !search_box) {
                name = QStringLiteral("gui_focus_search_box");
                search_box = true;
            } else if (focused.role() == QLatin1String("page tab") && !seen.contains(QStringLiteral("page tab"))) {
                name = QStringLiteral("gui_focus_sidebar_entry");
            }
            seen << focused.role();
            // The ring is drawn with the next frame: wait for it on the display.
            int ring = 0;
            Picture image;
            QVERIFY2(program.wait_until([&] {
                         image = shot(name);
                         ring = image.is_null() ? 0 : accent_on_edge(image, in_shot(focused), 4);
                         return ring >= qMin(focused.extents().width(), focused.extents().height());
                     },
                                        QStringLiteral("the ring around ") + what),
                     qPrintable(QStringLiteral("%1: %2 accent pixels").arg(what).arg(ring)));
        }
        QVERIFY2(card_update, qPrintable(seen.join(QStringLiteral(", "))));
        QVERIFY2(search_box, qPrintable(seen.join(QStringLiteral(", "))));
        QVERIFY2(seen.contains(QStringLiteral("page tab")), qPrintable(seen.join(QStringLiteral(", "))));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }
};

QTEST_GUILESS_MAIN(TestFocusRingGui)
#include "tst_focus_ring_gui.moc"
