#pragma once
// The settings page of the main window.

#include <QWidget>

namespace keelgate {

class SettingsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SettingsScreen(QWidget* parent = nullptr);

Q_SIGNALS:
    // The interface language was changed, stored and applied.
    void language_changed();
};

}  // namespace keelgate
