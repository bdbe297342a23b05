// The self-update card: the self-update's stage shown on one button and one status line,
// and the button's press passed on as the step that stage offers.

#include "ui/screens/update_check_card.h"

#include "app/self_update.h"
#include "utils/text.h"
#include "version.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The translation context of the card's texts.
struct UpdateCheckCardText {
    Q_DECLARE_TR_FUNCTIONS(UpdateCheckCard)
};

// A button whose second click of a double click is no press: the first click may have
// changed what the button does (a check that ends at once offers the download), and a
// double click asks for one step, not two.
class SingleStepButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace

UpdateCheckCard::UpdateCheckCard(QWidget* parent) : UpdateCheckCard(get_self_update(), parent) {}

UpdateCheckCard::UpdateCheckCard(SelfUpdate* update, QWidget* parent)
    : Card(UpdateCheckCardText::tr("Check for Updates"), Padding::Dashboard, parent), update_(update) {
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
    action_button_ = new SingleStepButton;
    action_button_->setObjectName(QStringLiteral("primaryButton"));
    action_button_->setCursor(Qt::PointingHandCursor);
    connect(action_button_, &QPushButton::clicked, this, &UpdateCheckCard::on_button_clicked);
    button_row->addWidget(action_button_);
    button_row->addStretch(1);
    layout->addLayout(button_row);

    connect(update_, &SelfUpdate::changed, this, &UpdateCheckCard::show_state);
    show_state();
}

void UpdateCheckCard::show_state() {
    if (!update_) return;
    QString status;
    QString button;
    bool enabled = true;
    switch (update_->stage()) {
        case SelfUpdate::Stage::Idle: button = UpdateCheckCardText::tr("Check for Updates"); break;
        case SelfUpdate::Stage::Checking:
            button = UpdateCheckCardText::tr("Checking...");
            enabled = false;
            break;
        case SelfUpdate::Stage::UpToDate:
            status = UpdateCheckCardText::tr("You're using the latest version.");
            button = UpdateCheckCardText::tr("Check for Updates");
            break;
        case SelfUpdate::Stage::CheckFailed:
            status = UpdateCheckCardText::tr("Could not check for updates.");
            button = UpdateCheckCardText::tr("Check for Updates");
            break;
        case SelfUpdate::Stage::UpdateAvailable:
            status = update_->setback() == SelfUpdate::Setback::DownloadFailed
                         ? UpdateCheckCardText::tr("Download failed. Please try again.")
                         : text::fill_placeholders(UpdateCheckCardText::tr("Latest version: {0}"),
                                                   {update_->latest() ? update_->latest()->display_string() : QString()});
            button = UpdateCheckCardText::tr("Update Now");
            break;
        case SelfUpdate::Stage::Downloading:
            status = UpdateCheckCardText::tr("Downloading...");
            button = UpdateCheckCardText::tr("Update Now");
            enabled = false;
            break;
        case SelfUpdate::Stage::Downloaded:
            status = update_->setback() == SelfUpdate::Setback::InstallerNotStarted
                         ? UpdateCheckCardText::tr("Could not start the installer.")
                         : UpdateCheckCardText::tr("Update downloaded and ready to install.");
            button = UpdateCheckCardText::tr("Install Update");
            // Like every other start: not while a package operation runs or shows its outcome.
            enabled = update_->may_start_installer();
            break;
    }
    latest_version_label_->setText(status);
    action_button_->setText(button);
    action_button_->setEnabled(enabled);
}

void UpdateCheckCard::on_button_clicked() {
    if (!update_) return;
    switch (update_->stage()) {
        case SelfUpdate::Stage::Idle:
        case SelfUpdate::Stage::UpToDate:
        case SelfUpdate::Stage::CheckFailed: update_->start_check(); break;
        case SelfUpdate::Stage::UpdateAvailable: update_->start_download(); break;
        case SelfUpdate::Stage::Downloaded: update_->start_installer(); break;
        case SelfUpdate::Stage::Checking:
        case SelfUpdate::Stage::Downloading: break;
    }
}

}  // namespace keelgate
