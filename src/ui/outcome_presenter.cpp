// The presenter of the operations' outcomes: the start balloons through the tray notifier
// and the outcome boxes, in the translation contexts of the pages that ask for them.

#include "ui/outcome_presenter.h"

#include "ui/common/message_box.h"
#include "ui/common/notifier.h"
#include "utils/text.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace keelgate {

namespace {

// Each of these structs carries only a tr() bound to a page's translation context. A text looked
// up through OutcomePresenter's own tr() would miss the entries stored under the page's name and
// appear untranslated.
struct InstalledAppsScreenText {
    Q_DECLARE_TR_FUNCTIONS(InstalledAppsScreen)
};
struct ResultCardText {
    Q_DECLARE_TR_FUNCTIONS(ResultCard)
};
struct SettingsScreenText {
    Q_DECLARE_TR_FUNCTIONS(SettingsScreen)
};

using Kind = PackageOperation::Kind;

}  // namespace

// Walks the trimmed text one code point at a time and cuts only when a further character follows
// the 500th: 500 letters come back whole, 501 come back as the first 500 plus the ellipsis.
QString operation_failure_detail(const QString& message, const QString& fallback) {
    QString detail = text::strip(message);
    if (detail.isEmpty()) return fallback;
    constexpr qsizetype kLimit = 500;
    qsizetype code_points = 0;
    for (qsizetype i = 0; i < detail.size(); ++i) {
        // Tested at the start of a code point, so `i` is a clean place to cut. With 499 letters, a
        // surrogate pair and an "x", the count reaches 500 at i = 501, and left(501) keeps the
        // pair whole.
        if (code_points == kLimit) return detail.left(i) + QChar(0x2026);
        // A valid pair advances `i` once more and counts as one; a lone surrogate counts as one by
        // itself. The bounds test must stay before at(i + 1), which may not be read past the end.
        if (detail.at(i).isHighSurrogate() && i + 1 < detail.size() && detail.at(i + 1).isLowSurrogate()) ++i;
        ++code_points;
    }
    return detail;
}

// State and presenter share the GUI thread, so these default connections call the slots directly:
// the state's emit returns only after the slot has, modal box included. Queued connections would
// let the state go on while a box is still open.
OutcomePresenter::OutcomePresenter(ProgramState* state) : QObject(nullptr) {
    connect(state, &ProgramState::operation_started, this, &OutcomePresenter::on_operation_started);
    connect(state, &ProgramState::update_all_started, this, &OutcomePresenter::on_update_all_started);
    connect(state, &ProgramState::operation_ended, this, &OutcomePresenter::on_operation_ended);
    connect(state, &ProgramState::scan_completed, this, &OutcomePresenter::on_scan_completed);
}

// Kept in a QPointer, which turns null when the window is destroyed; a later box is then opened
// with a null parent instead of a dangling one.
void OutcomePresenter::set_window(QWidget* window) { window_ = window; }

// Balloons are shown for updates and uninstalls only; the install kinds pass through without one,
// though on_operation_ended still handles their outcome.
void OutcomePresenter::on_operation_started(const PackageOperation& operation) {
    if (operation.kind == Kind::Update) {
        // "Update All" has announced itself once, with its count.
        if (!operation.queued) get_notifier()->notify_update_started(operation.name);
    } else if (operation.kind == Kind::Uninstall) {
        get_notifier()->notify_uninstall_started(operation.name);
    }
}

void OutcomePresenter::on_update_all_started(int count) { get_notifier()->notify_update_all_started(count); }

void OutcomePresenter::on_scan_completed(const MergedAppList& apps) {
    // The pointer is tested before has_update_available() is called, so a null entry is never
    // dereferenced and does not count as updatable; apps.size() below does include it.
    const auto updatable =
        std::count_if(apps.cbegin(), apps.cend(), [](const MergedAppPtr& app) { return app && app->has_update_available(); });
    get_notifier()->notify_scan_completed(static_cast<int>(apps.size()), static_cast<int>(updatable));
}

// Shows at most one box per outcome. Failure is tested before the restart flag, so a failed
// operation that also asks for a restart gets only the failure box, and a plain success shows
// nothing.
void OutcomePresenter::on_operation_ended(const PackageOperation& operation, const OperationOutcome& outcome) {
    QWidget* const parent = window_.data();
    switch (operation.kind) {
    case Kind::Update:
    case Kind::Uninstall: {
        const bool update = operation.kind == Kind::Update;
        if (!outcome.success) {
            const QString detail =
                operation_failure_detail(outcome.message, InstalledAppsScreenText::tr("No further details were returned."));
            // Whole sentences are chosen rather than built from a verb, since word order differs
            // between languages. Each tr() needs its own literal for the translation tools to find
            // it.
            const QString title = update ? InstalledAppsScreenText::tr("Update failed") : InstalledAppsScreenText::tr("Uninstall failed");
            const QString text = update ? InstalledAppsScreenText::tr("The update could not be completed for \"{0}\".\n\n{1}")
                                        : InstalledAppsScreenText::tr("The uninstall could not be completed for \"{0}\".\n\n{1}");
            // Filled in after translation, so a translation may place {0} (the name) and {1} (the
            // detail) wherever its grammar wants them.
            show_message_box(parent, QMessageBox::Warning, title, text::fill_placeholders(text, {operation.name, detail}));
        } else if (outcome.reboot_required) {
            // The English text is the key of the translation lookup: changing even one character
            // here without updating the translation files makes tr() fall back to English.
            const QString text = update
                                     ? InstalledAppsScreenText::tr("\"{0}\" was updated, but your computer needs to restart to finish the process. "
                                                                   "It was NOT restarted automatically \u2014 please restart it whenever you're ready.")
                                     : InstalledAppsScreenText::tr("\"{0}\" was uninstalled, but your computer needs to restart to finish the process. "
                                                                   "It was NOT restarted automatically \u2014 please restart it whenever you're ready.");
            show_message_box(parent, QMessageBox::Information, InstalledAppsScreenText::tr("Restart required"),
                             text::fill_placeholders(text, {operation.name}));
        }
        return;
    }
    // Same decisions as for an uninstall, but the texts come from the ResultCard context, so the
    // calls cannot be shared with the branch above.
    case Kind::Install:
        if (!outcome.success) {
            show_message_box(parent, QMessageBox::Warning, ResultCardText::tr("Install failed"),
                             text::fill_placeholders(ResultCardText::tr("The installation could not be completed for \"{0}\".\n\n{1}"),
                                                     {operation.name, operation_failure_detail(outcome.message, ResultCardText::tr("No further details were returned."))}));
        } else if (outcome.reboot_required) {
            show_message_box(parent, QMessageBox::Information, ResultCardText::tr("Restart required"),
                             text::fill_placeholders(
                                 ResultCardText::tr("\"{0}\" was installed, but your computer needs to restart to finish the process. "
                                                    "It was NOT restarted automatically — please restart it whenever you're ready."),
                                 {operation.name}));
        }
        return;
    case Kind::ManagerInstall: {
        if (outcome.success) return;
        // Every name other than exactly "WinGet" gets the Chocolatey title, so a further manager
        // would need its own case here.
        const QString title = operation.name == QLatin1String("WinGet") ? SettingsScreenText::tr("Install WinGet")
                                                                        : SettingsScreenText::tr("Install Chocolatey");
        const QString not_started = SettingsScreenText::tr(
            "Could not start the installation. This feature requires Windows; if you're on Windows, the UAC prompt may "
            "have been declined.");
        QString message;
        // Asked first, because the look-up says something about the installer only once it has
        // run. A message such as "Access denied" is added below the general text after a blank
        // line.
        if (!outcome.installer_started) {
            message = outcome.message.isEmpty() ? not_started : not_started + QStringLiteral("\n\n") + outcome.message;
        } else if (outcome.lookup_error) {
            // A present lookup_error means that the result is unknown, not that the manager is
            // absent, hence the different wording. The branch depends on the optional holding a
            // value, even an empty string.
            message = text::fill_placeholders(
                SettingsScreenText::tr("The installation has finished, but Tarvello Keelgate could not check whether {0} "
                                       "is now installed. Click \"Refresh status\" to check again."),
                {operation.name});
            // With an empty fallback, an error of only blanks yields an empty detail and adds no
            // paragraph.
            const QString detail = operation_failure_detail(*outcome.lookup_error, QString());
            if (!detail.isEmpty()) message += QStringLiteral("\n\n") + detail;
        } else {
            // Left for an installer that ran and a look-up that raised no error, with the
            // operation still not successful.
            message = text::fill_placeholders(
                SettingsScreenText::tr("The installation has finished, but {0} was not detected. Try signing "
                                       "out of Windows and back in, then click \"Refresh status\"."),
                {operation.name});
        }
        show_message_box(parent, QMessageBox::Warning, title, message);
        return;
    }
    }
}

// The constructor makes the connections, so operations and scans signalled before the first call
// are not shown; call this before any can start.
OutcomePresenter* get_outcome_presenter() {
    // Lives as long as the process, like the program state it follows.
    static OutcomePresenter* const instance = new OutcomePresenter(get_program_state());
    return instance;
}

}  // namespace keelgate
