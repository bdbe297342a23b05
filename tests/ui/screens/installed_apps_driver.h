#pragma once
// Drives the installed applications screen as a user would, in process: the test peer
// that reaches the screen's widgets and steps, records made the way a scan makes them, the
// cards read back from the widgets, and a driver that answers menus, message boxes and
// dialogs as they come up inside their own event loops.

#include "app/program_state.h"
#include "app/workers.h"
#include "core/config.h"
#include "core/ignore_manager.h"
#include "core/ignore_manager_internal.h"
#include "core/scanning/models.h"
#include "support/data_layouts.h"
#include "support/fake_tools.h"
#include "support/program_look.h"
#include "support/program_state_peer.h"
#include "support/screenshots.h"
#include "support/test_files.h"
#include "ui/common/icons.h"
#include "ui/screens/app_card.h"
#include "ui/screens/app_card_internal.h"
#include "ui/screens/card_column.h"
#include "ui/screens/installed_apps_screen.h"
#include "ui/screens/installed_apps_screen_internal.h"
#include "utils/paths.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace keelgate {

// What the tests read and do inside the installed applications screen: its widgets, the
// lists behind the cards, and the steps that a click or a menu entry leads to.
class InstalledAppsScreenTestPeer {
public:
    explicit InstalledAppsScreenTestPeer(InstalledAppsScreen& screen) : screen_(screen) {}

    QLabel* status() const { return screen_.header_.scan.status; }
    QLabel* last_scan() const { return screen_.header_.last_scan; }
    QPushButton* scan() const { return screen_.header_.scan.button; }
    QPushButton* update_all() const { return screen_.update_all_button_; }
    QLineEdit* search() const { return screen_.search_box_; }
    CardColumn* cards() const { return screen_.cards_; }
    // The list the screen shows (the program state's), the applications listed (top to
    // bottom), and the cards that exist for them (those in and near the visible part of
    // the list).
    const MergedAppList& current() const { return get_program_state()->apps(); }
    const MergedAppList& shown_apps() const { return screen_.cards_->apps(); }
    QList<AppCard*> shown_cards() const { return screen_.cards_->cards(); }

    void start_update_all() const { screen_.start_update_all(); }
    void run_menu_command(const MergedAppPtr& app, const QString& key) const { screen_.run_menu_command(app, key); }
    void confirm_uninstall(const MergedAppPtr& app, bool silent) const { screen_.confirm_uninstall(app, silent); }
    InstalledAppsScreen::ContextMenu build_context_menu(const MergedApp& app) const {
        return screen_.build_context_menu(app);
    }
    void open_install_location(const MergedApp& app) const { screen_.open_install_location(app); }
    void open_website(const MergedApp& app) const { screen_.open_website(app); }
    void search_online(const MergedApp& app) const { screen_.search_online(app); }

private:
    InstalledAppsScreen& screen_;
};

}  // namespace keelgate

namespace keelgate::testing {

inline InstalledAppsScreenTestPeer peer(InstalledAppsScreen& screen) { return InstalledAppsScreenTestPeer(screen); }

// The program's scan and its "Update All" queue, which every page shows.
inline bool scan_running() { return get_program_state()->is_scanning(); }
inline bool update_all_running() { return get_program_state()->is_update_all_running(); }

// ---- records ------------------------------------------------------------------------

struct AppSpec {
    QString name;
    OptText version;
    OptText available;
    OptText publisher;
    QList<std::pair<QString, QString>> ids;  // source -> package identifier
};

inline MergedAppPtr make_app(const AppSpec& spec) {
    auto app = std::make_shared<MergedApp>(MergedApp::named(spec.name));
    app->version = spec.version;
    app->available_version = spec.available;
    app->publisher = spec.publisher;
    for (const auto& [source, id] : spec.ids) {
        app->package_ids.set(source, id);
        app->sources.append(source);
    }
    if (app->sources.isEmpty()) app->sources.append(QStringLiteral("registry"));
    return app;
}

// ---- reading the screen ---------------------------------------------------------------

inline QString label_text(const QWidget* parent, const char* object_name) {
    const auto* label = parent->findChild<QLabel*>(QLatin1String(object_name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(object_name));
}

// The names of the cards, top to bottom (a short list: every row has its card).
inline QStringList card_names(InstalledAppsScreen& screen) {
    QStringList names;
    for (const AppCard* card : peer(screen).shown_cards()) names << card->app()->name;
    return names;
}

inline AppCard* card_named(InstalledAppsScreen& screen, const QString& name) {
    for (AppCard* card : peer(screen).shown_cards())
        if (card->app()->name == name) return card;
    return nullptr;
}

// The badge text of a card: the label whose object name starts with "status".
inline QString badge_of(const AppCard* card) {
    for (const QLabel* label : card->findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("status"))) return label->text();
    return QStringLiteral("<no badge>");
}

// A right click on a card, as the window system delivers it.
inline void right_click(QWidget* widget) {
    const QPoint at(widget->width() / 2, widget->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// ---- what came up -------------------------------------------------------------------

struct SeenBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    // The button that Return presses, and the one that has the focus.
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    QMessageBox::StandardButton focused_button = QMessageBox::NoButton;
};

struct SeenMenuEntry {
    QString text;
    bool enabled = false;
    bool separator = false;
    bool submenu = false;
    bool operator==(const SeenMenuEntry&) const = default;
};

// ---- the driver -------------------------------------------------------------------------

// Steps run one after another while any event loop runs (the test's own, or the nested
// loop of a menu, box or dialog); each is asked again every few milliseconds until it
// says it is done. A test queues the steps, then does what opens the first thing.
class ModalDriver {
public:
    using Step = std::function<bool()>;

    ModalDriver() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    ModalDriver& then(Step step) {
        steps_.append(std::move(step));
        return *this;
    }

    // Once: runs `action`.
    ModalDriver& act(std::function<void()> action) {
        return then([action = std::move(action)] {
            action();
            return true;
        });
    }

    // Waits for `condition` (for example a scan that ends while a menu is open).
    ModalDriver& wait_until(std::function<bool()> condition) { return then(std::move(condition)); }

    // The open popup menu: records its entries (and those of each submenu passed through)
    // and chooses the entry reached by the texts of `path`; an empty path dismisses it.
    ModalDriver& choose(QStringList path, QList<QList<SeenMenuEntry>>* seen = nullptr) {
        auto state = std::make_shared<int>(0);
        return then([path, seen, state]() -> bool {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible()) return false;
            const int level = *state;
            // A submenu that is not up yet: wait for it.
            if (level > 0 && menu->menuAction()->text() != path.value(level - 1)) {
                if (QAction* active = menu->activeAction(); active && active->menu()) QTest::keyClick(menu, Qt::Key_Right);
                return false;
            }
            if (seen) {
                QList<SeenMenuEntry> entries;
                for (QAction* action : menu->actions())
                    entries.append({action->text(), action->isEnabled(), action->isSeparator(), action->menu() != nullptr});
                seen->append(entries);
            }
            if (path.isEmpty()) {
                menu->close();
                return true;
            }
            QAction* target = nullptr;
            for (QAction* action : menu->actions())
                if (action->text() == path.at(level)) target = action;
            if (!target) {
                qWarning("menu entry not found: %s", qPrintable(path.at(level)));
                menu->close();
                return true;
            }
            menu->setActiveAction(target);
            if (level + 1 < path.size()) {
                QTest::keyClick(menu, Qt::Key_Right);
                *state = level + 1;
                return false;
            }
            QTest::keyClick(menu, Qt::Key_Return);
            return true;
        });
    }

    // The next message box: recorded, then answered with `button` (NoButton: with the
    // Return key, as a user who only presses Return).
    ModalDriver& answer(QMessageBox::StandardButton button, SeenBox* seen = nullptr) {
        return then([button, seen]() -> bool {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return false;
            if (seen) {
                seen->seen = true;
                seen->title = box->windowTitle();
                // Without the zero-width spaces that let a long word wrap.
                seen->text = QString(box->text()).remove(QChar(0x200B));
                seen->icon = box->icon();
                seen->format = box->textFormat();
                seen->buttons = box->standardButtons();
                seen->parent = box->parentWidget();
                if (box->defaultButton()) seen->default_button = box->standardButton(box->defaultButton());
                if (auto* focused = qobject_cast<QAbstractButton*>(box->focusWidget()))
                    seen->focused_button = box->standardButton(focused);
            }
            if (button == QMessageBox::NoButton)
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            else if (QAbstractButton* chosen = box->button(button))
                chosen->click();
            else
                box->reject();
            return true;
        });
    }

    // The next modal dialog of type T: handed to `inspect` (which may wait: it is asked
    // again until it returns true), then closed.
    template <class T>
    ModalDriver& with_dialog(std::function<bool(T*)> inspect) {
        return then([inspect = std::move(inspect)]() -> bool {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return false;
            if (!inspect(dialog)) return false;
            dialog->reject();
            return true;
        });
    }

    bool done() const { return steps_.isEmpty(); }
    qsizetype pending() const { return steps_.size(); }

private:
    void poll() {
        if (busy_ || steps_.isEmpty()) return;
        // A step may open a nested loop (clicking a button), in which this timer fires
        // again: one step at a time.
        busy_ = true;
        const Step step = steps_.first();
        const bool finished = step();
        busy_ = false;
        if (finished && !steps_.isEmpty()) steps_.removeFirst();
    }

    QTimer timer_;
    QList<Step> steps_;
    bool busy_ = false;
};

// ---- a sandbox per test ---------------------------------------------------------------

// The fake package managers with a small known list (four WinGet applications, two with
// an update, one of them named with markup; one Chocolatey package with an update), a
// settings file, an empty ignore-rule file and an empty shared list.
class ScreenSandbox {
public:
    explicit ScreenSandbox(const QList<std::pair<QByteArray, QByteArray>>& settings = {}) {
        fakes.with_tool_fixtures(QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps"));
        write_settings(settings);
        QFile::remove(ignore_manager::ignore_file_path());
        ProgramStateTestPeer::replace_apps({});
    }
    ~ScreenSandbox() {
        // No job of a test outlives it (its tools and search path go with it).
        QTRY_VERIFY_WITH_TIMEOUT(!get_program_state()->is_busy() && !get_program_state()->is_scanning(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(JobKeeper::instance()->running_jobs() == 0, 60000);
    }

    static void write_settings(const QList<std::pair<QByteArray, QByteArray>>& changes) {
        QList<std::pair<QByteArray, QByteArray>> all{{"startup_dependency_check_passed", "true"}};
        all.append(changes);
        write_file(get_config_path(), settings_file(all));
        // The program keeps its settings in memory: it reads them as a start does.
        get_program_state()->set_loaded_settings(load_settings());
    }

    // The tool calls made since the last call of this function.
    QList<QStringList> new_calls() {
        const QList<QStringList> all = fakes.tool_calls();
        const QList<QStringList> fresh = all.mid(seen_calls_);
        seen_calls_ = all.size();
        return fresh;
    }

    FakeTools fakes;

private:
    qsizetype seen_calls_ = 0;
};

// The command lines of one scan.
inline const QList<QStringList>& scan_calls() { return kScanCalls; }

}  // namespace keelgate::testing
