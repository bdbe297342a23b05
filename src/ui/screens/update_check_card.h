#pragma once
// The dashboard's card for a newer version of the program itself. One button walks the
// user through three steps, each started by a press: check the update feed, download the
// installer, start it (the application then quits). The check and the download run on
// worker threads; nothing is fetched until the user asks. GUI thread only.

#include "core/app_update_checker.h"
#include "ui/common/card.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

class QLabel;
class QPushButton;

namespace keelgate {

class ThreadRunner;

class UpdateCheckCard : public Card {
    Q_OBJECT
public:
    explicit UpdateCheckCard(QWidget* parent = nullptr);

private:
    enum class State { Idle, Checking, UpToDate, CheckFailed, UpdateAvailable, Downloading, Downloaded };

    void on_button_clicked();
    void start_check();
    void on_check_finished(const std::optional<RemoteVersion>& remote);
    void start_download();
    void on_download_finished(const std::optional<QString>& path);
    void start_install();
    void set_button(const QString& text, bool enabled);

    QPointer<ThreadRunner> check_runner_;
    QPointer<ThreadRunner> download_runner_;
    // The feed's answer that found the update: the download takes the installer it names.
    std::optional<RemoteVersion> published_;
    std::optional<QString> downloaded_installer_path_;
    State state_ = State::Idle;
    QLabel* latest_version_label_ = nullptr;
    QPushButton* action_button_ = nullptr;
};

}  // namespace keelgate
