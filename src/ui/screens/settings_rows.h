#pragma once
// The building blocks of the settings page (its cards are ui/common/card.h): the labelled
// switch and choice rows, a package manager's row and an ignore rule's row. They hold no settings
// logic: the page fills their controls and connects their signals.
// GUI thread only.

#include "core/ignore_manager.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QWheelEvent;

namespace keelgate {

// A combo box that the mouse wheel changes only while it has the keyboard focus; without
// it the wheel scrolls the page, so that scrolling past a choice never changes it.
class SettingsComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit SettingsComboBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// A label on the left, a check box without text at the right edge. The box's accessible
// name is the label's text.
class ToggleRow : public QWidget {
    Q_OBJECT
public:
    ToggleRow(const QString& label, bool checked, QWidget* parent = nullptr);

    QCheckBox* checkbox = nullptr;
};

// A label on the left, an empty combo box at the right edge, named like the label.
class ComboRow : public QWidget {
    Q_OBJECT
public:
    explicit ComboRow(const QString& label, QWidget* parent = nullptr);

    QComboBox* combo = nullptr;
};

// One package manager: its name, "Detected" with a check mark or an Install button, and
// the box that enables it as a scan source.
class PackageManagerRow : public QWidget {
    Q_OBJECT
public:
    PackageManagerRow(const QString& name, std::function<bool()> is_available_fn,
                      std::function<bool()> enabled_setting_fn, std::function<void()> on_install,
                      QWidget* parent = nullptr);

    // Shows the availability and sets the box from the setting without emitting
    // toggled(). The setting itself is never changed here.
    void refresh();
    // "Installing..." and disabled, or "Install", enabled only when `enabled` (no other
    // package operation runs).
    void set_installing(bool installing, bool enabled = true);
    // The package manager's name, as shown.
    const QString& name() const { return name_; }

    // The result of the last availability check.
    bool available = false;
    QCheckBox* checkbox = nullptr;

Q_SIGNALS:
    // The user switched the box while the manager is available.
    void toggled(bool checked);

private:
    void on_checkbox_toggled(bool checked);

    QString name_;
    std::function<bool()> is_available_fn_;
    std::function<bool()> enabled_setting_fn_;
    QLabel* icon_label_ = nullptr;
    QLabel* status_label_ = nullptr;
    QPushButton* install_button_ = nullptr;
};

// One ignore rule: its name, what it ignores, and "Remove".
class IgnoredItemRow : public QWidget {
    Q_OBJECT
public:
    explicit IgnoredItemRow(const IgnoredItemView& item, QWidget* parent = nullptr);

    // "Version 2.1 ignored", "Ignored forever", "Ignored until <local short date>" or
    // "Ignored" for an expiry that is no date.
    static QString describe(const IgnoredItemView& item);

Q_SIGNALS:
    // The rule of this name key was removed.
    void removed(const QString& name_key);
    // The rule stays: the rule file could not be written, for this reason.
    void remove_failed(const QString& name_key, const QString& error);

private:
    void on_remove_clicked();

    // The rule's key: the name signature it was made for (IgnoredItemView::signature).
    QString name_key_;
};

}  // namespace keelgate
