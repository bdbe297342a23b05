#pragma once
// What the benchmarks of the program's pages share: sample names, "drawn" (laid out,
// painted, every event the press queued handled; the work it left to later turns of the
// event loop apart), and a main() that shows the pages offscreen with
// the application's style sheet and icon font, in a data folder of their own.

#include "bench_random.h"
#include "ui/common/icons.h"
#include "ui/common/lazy_card_column.h"
#include "ui/theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

namespace keelgate::bench {

inline const QStringList kVendors{"Contoso", "Fabrikam", "Northwind", "Adatum", "Tailspin", "Woodgrove", "Litware", "Proseware"};
inline const QStringList kWords{"Photo", "Studio", "Media", "Player", "Editor", "Backup", "Sync", "Notes", "Viewer", "Runtime",
                                "Desktop", "Cloud", "Office", "Reader", "Terminal", "Mail", "Chat", "Toolkit", "Météo", "Capture"};

// A sample application name: the vendor, two words, and `number` so that names differ.
inline QString sample_name(Random& random, const QString& vendor, int number) {
    return vendor + QLatin1Char(' ') + kWords.at(random.below(int(kWords.size()))) + QLatin1Char(' ') +
           kWords.at(random.below(int(kWords.size()))) + QLatin1Char(' ') + QString::number(number);
}

// A press's own turn of the event loop until drawn: every event it queued, the widgets it
// let go deleted (as the event loop deletes them; the benchmarks run none), then a paint of
// the whole widget. The timers it started are left to later turns (run_later_turns).
inline void settle(QWidget& widget) {
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    widget.repaint();
}

// The later turns a press left: until `column` no longer waits to build the cards of its
// rows near the view, then drawn.
inline void run_later_turns(QWidget& widget, const LazyCardColumn& column) {
    while (column.margin_cards_pending()) QCoreApplication::processEvents();
    settle(widget);
}

// The benchmarks' main(): an empty data folder, the offscreen platform, the program's look.
inline int run_screen_benchmarks(int argc, char** argv) {
    QTemporaryDir data;
    if (!data.isValid()) return 1;
    qputenv("LOCALAPPDATA", data.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    load_icon_font(QStringLiteral(KEELGATE_APP_DIR "/resources/fonts/fa-solid-900.ttf"));
    app.setStyleSheet(build_stylesheet());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace keelgate::bench
