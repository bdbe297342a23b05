#pragma once
// The dashboard's card for a newer version of the program itself: a view of the program's
// self-update (ui/self_update.h). One button walks the user through three steps, each
// started by a press: check the update feed, download the installer, start it (the
// program then ends). A card built at any moment shows the step the self-update is at;
// nothing is fetched until the user asks. GUI thread only.

#include "ui/common/card.h"

#include <QPointer>

class QLabel;
class QPushButton;

namespace keelgate {

class SelfUpdate;

class UpdateCheckCard : public Card {
    Q_OBJECT
public:
    // A view of the program's self-update.
    explicit UpdateCheckCard(QWidget* parent = nullptr);
    // A view of `update`, which must outlive the card.
    explicit UpdateCheckCard(SelfUpdate* update, QWidget* parent = nullptr);

private:
    void show_state();
    void on_button_clicked();

    QPointer<SelfUpdate> update_;
    QLabel* latest_version_label_ = nullptr;
    QPushButton* action_button_ = nullptr;
};

}  // namespace keelgate
