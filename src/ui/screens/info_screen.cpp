#include "ui/screens/info_screen.h"

#include "core/logger.h"
#include "ui/common/even_heights.h"
#include "ui/common/icons.h"
#include "core/web_browser.h"
#include "ui/theme.h"
#include "utils/paths.h"
#include "utils/text.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The translation contexts of the texts in this file.
struct InfoScreenText {
    Q_DECLARE_TR_FUNCTIONS(InfoScreen)
};

constexpr int kLogoBox = 48;
constexpr int kFallbackGlyph = 36;

Logger& info_log() {
    static Logger& instance = get_logger(QStringLiteral("ui.screens.info_screen"));
    return instance;
}

}  // namespace

// ---- InfoSection ------------------------------------------------------------------

InfoSection::InfoSection(const QString& title, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("summaryCard"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(20, 16, 20, 16);
    layout_->setSpacing(10);
    if (!title.isEmpty()) {
        auto* title_label = new QLabel(title);
        title_label->setObjectName(QStringLiteral("columnHeader"));
        layout_->addWidget(title_label);
    }
}

void InfoSection::add_widget(QWidget* widget) { layout_->addWidget(widget); }

void InfoSection::add_layout(QLayout* layout) { layout_->addLayout(layout); }

// ---- InfoScreen -------------------------------------------------------------------

QString InfoScreen::_website_url() { return maker_page_url(QStringLiteral("/keelgate/")); }
QString InfoScreen::_release_notes_url() { return maker_page_url(QStringLiteral("/keelgate/#release-notes")); }
QString InfoScreen::_support_url() { return maker_page_url(QStringLiteral("/support/")); }

QString InfoScreen::_logo_path() {
    const QString path = program_logo_path();
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return QDir::cleanPath(resolved.isEmpty() ? QFileInfo(path).absoluteFilePath() : resolved);
}

QPixmap InfoScreen::_load_logo(const QString& path) {
    if (!QFileInfo(path).isFile()) return QPixmap();
    const QPixmap pixmap(path);
    if (pixmap.isNull()) return pixmap;
    return pixmap.scaled(kLogoBox, kLogoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

InfoScreen::InfoScreen(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 32, 28);
    layout->setSpacing(16);

    auto* title = new QLabel(InfoScreenText::tr("Info"));
    title->setObjectName(QStringLiteral("screenTitle"));
    layout->addWidget(title);

    auto* content = new QWidget;
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 2, 0);
    content_layout->setSpacing(16);
    content_layout->addWidget(build_identity_section());
    content_layout->addWidget(build_about_section());
    content_layout->addWidget(build_links_section());
    content_layout->addWidget(build_footer_section());
    content_layout->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
}

InfoSection* InfoScreen::build_identity_section() {
    auto* section = new InfoSection(QString());
    auto* row = new QHBoxLayout;
    row->setSpacing(16);

    auto* icon_label = new QLabel;
    icon_label->setObjectName(QStringLiteral("infoLogo"));
    icon_label->setFixedSize(kLogoBox, kLogoBox);
    icon_label->setAlignment(Qt::AlignCenter);
    const QPixmap logo = _load_logo(_logo_path());
    if (!logo.isNull()) {
        icon_label->setPixmap(logo);
    } else {
        icon_label->setPixmap(icon_pixmap(QStringLiteral("fa5s.sync-alt"), COLORS.color("accent"),
                                          QSize(kFallbackGlyph, kFallbackGlyph)));
    }
    row->addWidget(icon_label);

    auto* text_column = new QVBoxLayout;
    text_column->setSpacing(2);
    auto* name = new QLabel(QString::fromUtf8(APP_NAME));
    name->setObjectName(QStringLiteral("appCardName"));
    name->setStyleSheet(QStringLiteral("font-size: 18px;"));
    text_column->addWidget(name);
    auto* version = new QLabel(text::fill_placeholders(InfoScreenText::tr("Version {0}"), {QString::fromUtf8(APP_VERSION)}));
    version->setObjectName(QStringLiteral("screenPlaceholder"));
    text_column->addWidget(version);
    row->addLayout(text_column, 1);

    section->add_layout(row);
    return section;
}

InfoSection* InfoScreen::build_about_section() {
    auto* section = new InfoSection(InfoScreenText::tr("About"));
    auto* description = new QLabel(
        InfoScreenText::tr("Tarvello Keelgate scans your system for installed applications and lets you know when a newer "
                "version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey)."));
    description->setObjectName(QStringLiteral("appCardPublisher"));
    description->setWordWrap(true);
    section->add_widget(description);
    return section;
}

InfoSection* InfoScreen::build_links_section() {
    auto* section = new InfoSection(InfoScreenText::tr("Links"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    const struct {
        const char* text;
        const char* object_name;
        QString url;
    } links[] = {
        {QT_TRANSLATE_NOOP("InfoScreen", "Visit Website"), "primaryButton", _website_url()},
        {QT_TRANSLATE_NOOP("InfoScreen", "Release Notes"), nullptr, _release_notes_url()},
        {QT_TRANSLATE_NOOP("InfoScreen", "Support the Project"), nullptr, _support_url()},
    };
    QList<QPushButton*> buttons;
    for (const auto& link : links) {
        auto* button = new QPushButton(InfoScreenText::tr(link.text));
        if (link.object_name) button->setObjectName(QLatin1String(link.object_name));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, url = link.url] { open_url(url); });
        row->addWidget(button);
        buttons << button;
    }
    even_heights({buttons[0], buttons[1], buttons[2]});
    row->addStretch(1);
    section->add_layout(row);
    return section;
}

InfoSection* InfoScreen::build_footer_section() {
    auto* section = new InfoSection(QString());
    auto* notice = new QLabel(InfoScreenText::tr("© 2025 Tarvello. All rights reserved."));
    notice->setObjectName(QStringLiteral("screenPlaceholder"));
    section->add_widget(notice);
    return section;
}

void InfoScreen::open_url(const QString& url) {
    if (const std::optional<QString> error = open_web_page(url)) {
        info_log().warning("Impossibile aprire il browser per %s: %s", url, *error);
    }
}

}  // namespace keelgate
