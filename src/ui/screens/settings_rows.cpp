// The rows of the settings page: the wheel-safe combo box, the switch and choice rows, a
// package manager's row with its availability, and an ignore rule's row with "Remove".

#include "ui/screens/settings_rows.h"

#include "ui/common/icons.h"
#include "ui/theme.h"
#include "utils/text.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeZone>
#include <QWheelEvent>

#include <chrono>

namespace keelgate {

namespace {

// The translation contexts of the rows' texts.
struct PackageManagerRowText {
    Q_DECLARE_TR_FUNCTIONS(PackageManagerRow)
};
struct IgnoredItemRowText {
    Q_DECLARE_TR_FUNCTIONS(IgnoredItemRow)
};

// The label of a switch or choice row, which also names its control for screen readers.
QLabel* row_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("appCardVersion"));
    return label;
}

}  // namespace

// ---- SettingsComboBox ------------------------------------------------------

SettingsComboBox::SettingsComboBox(QWidget* parent) : QComboBox(parent) {
    // The wheel must not give it the focus either (QComboBox's default is WheelFocus).
    setFocusPolicy(Qt::StrongFocus);
}

void SettingsComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus()) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore();  // passed on to the scroll area
}

// ---- ToggleRow / ComboRow --------------------------------------------------

ToggleRow::ToggleRow(const QString& label, bool checked, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(row_label(label), 1);
    checkbox = new QCheckBox;
    checkbox->setChecked(checked);
    checkbox->setCursor(Qt::PointingHandCursor);
    checkbox->setAccessibleName(label);
    layout->addWidget(checkbox);
}

ComboRow::ComboRow(const QString& label, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    QLabel* text = row_label(label);
    layout->addWidget(text, 1);
    combo = new SettingsComboBox;
    combo->setAccessibleName(label);
    text->setBuddy(combo);
    layout->addWidget(combo);
}

// ---- PackageManagerRow -----------------------------------------------------

PackageManagerRow::PackageManagerRow(const QString& name, std::function<bool()> is_available_fn,
                                     std::function<bool()> enabled_setting_fn, std::function<void()> on_install,
                                     QWidget* parent)
    : QWidget(parent), name_(name), is_available_fn_(std::move(is_available_fn)),
      enabled_setting_fn_(std::move(enabled_setting_fn)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);

    auto* name_label = new QLabel(name);
    name_label->setObjectName(QStringLiteral("appCardVersion"));
    name_label->setMinimumWidth(110);
    layout->addWidget(name_label);

    icon_label_ = new QLabel;
    layout->addWidget(icon_label_);

    status_label_ = new QLabel(PackageManagerRowText::tr("Detected"));
    status_label_->setObjectName(QStringLiteral("screenPlaceholder"));
    layout->addWidget(status_label_);

    install_button_ = new QPushButton(PackageManagerRowText::tr("Install"));
    install_button_->setObjectName(QStringLiteral("primaryButton"));
    install_button_->setCursor(Qt::PointingHandCursor);
    // Several "Install" buttons can be on the page: each says which manager it installs.
    install_button_->setAccessibleDescription(name);
    connect(install_button_, &QPushButton::clicked, this, [on_install = std::move(on_install)] {
        if (on_install) on_install();
    });
    layout->addWidget(install_button_);

    layout->addStretch(1);

    checkbox = new QCheckBox;
    checkbox->setCursor(Qt::PointingHandCursor);
    checkbox->setAccessibleName(name);
    connect(checkbox, &QCheckBox::toggled, this, &PackageManagerRow::on_checkbox_toggled);
    layout->addWidget(checkbox);

    refresh();
}

void PackageManagerRow::refresh() {
    available = is_available_fn_ && is_available_fn_();
    icon_label_->setVisible(available);
    status_label_->setVisible(available);
    install_button_->setVisible(!available);
    if (available) {
        icon_label_->setPixmap(icon_pixmap(QStringLiteral("fa5s.check-circle"), COLORS.color("success"), QSize(16, 16)));
    }
    const QSignalBlocker blocker(checkbox);
    checkbox->setChecked(available && enabled_setting_fn_ && enabled_setting_fn_());
    checkbox->setEnabled(available);
}

void PackageManagerRow::set_installing(bool installing, bool enabled) {
    install_button_->setEnabled(!installing && enabled);
    install_button_->setText(installing ? PackageManagerRowText::tr("Installing...")
                                        : PackageManagerRowText::tr("Install"));
}

void PackageManagerRow::on_checkbox_toggled(bool checked) {
    if (available) Q_EMIT toggled(checked);
}

// ---- IgnoredItemRow --------------------------------------------------------

IgnoredItemRow::IgnoredItemRow(const IgnoredItemView& item, QWidget* parent) : QWidget(parent), name_key_(item.signature) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(8);

    // The name comes from the rule file: never read as rich text.
    auto* name_label = new QLabel(item.name);
    name_label->setObjectName(QStringLiteral("appCardName"));
    name_label->setTextFormat(Qt::PlainText);
    layout->addWidget(name_label, 1);

    auto* description = new QLabel(describe(item));
    description->setObjectName(QStringLiteral("screenPlaceholder"));
    description->setTextFormat(Qt::PlainText);
    layout->addWidget(description);

    auto* remove = new QPushButton(IgnoredItemRowText::tr("Remove"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setAccessibleDescription(item.name);
    connect(remove, &QPushButton::clicked, this, &IgnoredItemRow::on_remove_clicked);
    layout->addWidget(remove);
}

QString IgnoredItemRow::describe(const IgnoredItemView& item) {
    if (item.kind == QLatin1String("version")) {
        // A version rule always carries its version; one edited by hand may not.
        if (!item.value) return IgnoredItemRowText::tr("Ignored");
        return text::fill_placeholders(IgnoredItemRowText::tr("Version {0} ignored"), {*item.value});
    }
    if (!item.value) return IgnoredItemRowText::tr("Ignored forever");
    const std::optional<ignore_manager::UtcTime> expiry = ignore_manager::parse_iso_datetime(*item.value);
    if (!expiry) return IgnoredItemRowText::tr("Ignored");
    // The day on which the rule ends where the user is.
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(expiry->time_since_epoch()).count();
    const QDate day = QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toLocalTime().date();
    return text::fill_placeholders(IgnoredItemRowText::tr("Ignored until {0}"), {QLocale().toString(day, QLocale::ShortFormat)});
}

void IgnoredItemRow::on_remove_clicked() {
    // Removing the rule redraws the list at once (the ignore state's changed()): this row
    // is then detached and deleted later, still valid until this slot returns.
    if (const std::optional<QString> error = remove_ignored_item(name_key_)) {
        Q_EMIT remove_failed(name_key_, *error);
        return;
    }
    Q_EMIT removed(name_key_);
}

}  // namespace keelgate
