// The self-update card: its three steps on one button, the check and the download as
// background jobs, and the start of the downloaded installer.

#include "ui/screens/update_check_card.h"

#include "ui/common/workers.h"
#include "utils/text.h"
#include "version.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The translation context of the card's texts.
struct UpdateCheckCardText {
    Q_DECLARE_TR_FUNCTIONS(UpdateCheckCard)
};

}  // namespace

UpdateCheckCard::UpdateCheckCard(QWidget* parent)
    : Card(UpdateCheckCardText::tr("Check for Updates"), Padding::Dashboard, parent) {
    QVBoxLayout* layout = column();

    auto* version = new QLabel(
        text::fill_placeholders(UpdateCheckCardText::tr("Current version: {0}"), {QString::fromUtf8(APP_VERSION)}));
    version->setObjectName(QStringLiteral("appCardVersion"));
    layout->addWidget(version);

    layout->addStretch(1);

    latest_version_label_ = new QLabel;
    latest_version_label_->setObjectName(QStringLiteral("appCardPublisher"));
    latest_version_label_->setWordWrap(true);
    layout->addWidget(latest_version_label_);

    auto* button_row = new QHBoxLayout;
    button_row->addStretch(1);
    action_button_ = new QPushButton(UpdateCheckCardText::tr("Check for Updates"));
    action_button_->setObjectName(QStringLiteral("primaryButton"));
    action_button_->setCursor(Qt::PointingHandCursor);
    connect(action_button_, &QPushButton::clicked, this, &UpdateCheckCard::on_button_clicked);
    button_row->addWidget(action_button_);
    button_row->addStretch(1);
    layout->addLayout(button_row);
}

void UpdateCheckCard::set_button(const QString& text, bool enabled) {
    action_button_->setText(text);
    action_button_->setEnabled(enabled);
}

void UpdateCheckCard::on_button_clicked() {
    switch (state_) {
        case State::Idle:
        case State::UpToDate:
        case State::CheckFailed: start_check(); break;
        case State::UpdateAvailable: start_download(); break;
        case State::Downloaded: start_install(); break;
        case State::Checking:
        case State::Downloading: break;
    }
}

void UpdateCheckCard::start_check() {
    state_ = State::Checking;
    set_button(UpdateCheckCardText::tr("Checking..."), false);
    latest_version_label_->clear();
    // An absent answer and a failed worker (already logged there) read the same here.
    check_runner_ = run_in_background(
        this, [] { return fetch_remote_version(); },
        [this](const std::optional<RemoteVersion>& remote) { on_check_finished(remote); },
        [this](const QString&) { on_check_finished(std::nullopt); });
}

void UpdateCheckCard::on_check_finished(const std::optional<RemoteVersion>& remote) {
    check_runner_ = nullptr;
    if (!remote) {
        state_ = State::CheckFailed;
        latest_version_label_->setText(UpdateCheckCardText::tr("Could not check for updates."));
        set_button(UpdateCheckCardText::tr("Check for Updates"), true);
        return;
    }
    if (is_update_available(*remote)) {
        state_ = State::UpdateAvailable;
        published_ = remote;
        latest_version_label_->setText(
            text::fill_placeholders(UpdateCheckCardText::tr("Latest version: {0}"), {remote->display_string()}));
        set_button(UpdateCheckCardText::tr("Update Now"), true);
    } else {
        state_ = State::UpToDate;
        latest_version_label_->setText(UpdateCheckCardText::tr("You're using the latest version."));
        set_button(UpdateCheckCardText::tr("Check for Updates"), true);
    }
}

void UpdateCheckCard::start_download() {
    state_ = State::Downloading;
    action_button_->setEnabled(false);
    latest_version_label_->setText(UpdateCheckCardText::tr("Downloading..."));
    download_runner_ = run_in_background(
        this, [published = published_] { return published ? download_installer(*published) : download_installer(); },
        [this](const std::optional<QString>& path) { on_download_finished(path); },
        [this](const QString&) { on_download_finished(std::nullopt); });
}

void UpdateCheckCard::on_download_finished(const std::optional<QString>& path) {
    download_runner_ = nullptr;
    if (!path) {
        state_ = State::UpdateAvailable;
        latest_version_label_->setText(UpdateCheckCardText::tr("Download failed. Please try again."));
        set_button(UpdateCheckCardText::tr("Update Now"), true);
        return;
    }
    downloaded_installer_path_ = path;
    state_ = State::Downloaded;
    latest_version_label_->setText(UpdateCheckCardText::tr("Update downloaded and ready to install."));
    set_button(UpdateCheckCardText::tr("Install Update"), true);
}

void UpdateCheckCard::start_install() {
    if (!downloaded_installer_path_) return;
    // The file is checked once more before it starts (the feed's digest was checked when
    // it was saved; its signature now): a refused file is not started.
    if (!run_silent_install(*downloaded_installer_path_)) {
        latest_version_label_->setText(UpdateCheckCardText::tr("Could not start the installer."));
        return;
    }
    // The installer replaces this program: end the event loop. main() then gives the
    // jobs still running a bounded time and ends the process with the loop's exit code.
    if (QCoreApplication::instance()) QCoreApplication::quit();
}

}  // namespace keelgate
