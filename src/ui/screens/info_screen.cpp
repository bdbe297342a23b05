// The about page: its four cards, the logo with its fallback glyph, and the link buttons
// handed to the default browser.

#include "ui/screens/info_screen.h"

#include "core/logger.h"
#include "core/maker_pages.h"
#include "core/web_browser.h"
#include "ui/common/card.h"
#include "ui/common/even_heights.h"
#include "ui/common/program_logo.h"
#include "utils/text.h"
#include "version.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The translation context of the page's texts.
struct InfoScreenText {
    // Gives the struct a static tr() in the context "InfoScreen". The same name stands in the
    // QT_TRANSLATE_NOOP marks further down; if the two differed, those link captions would not be
    // found and would appear untranslated.
    Q_DECLARE_TR_FUNCTIONS(InfoScreen)
};

// Side of the logo's square in pixels, used for both the label and the pixmap request so that the
// two agree.
constexpr int kLogoBox = 48;

// The logger is looked up on the first call and the reference kept, so later calls do without the
// lookup.
Logger& info_log() {
    static Logger& instance = get_logger(QStringLiteral("ui.screens.info_screen"));
    return instance;
}

}  // namespace

// A braced list is evaluated from left to right, so the four builders run in the order written.
// Each returns a card created without a parent.
InfoScreen::InfoScreen(QWidget* parent) : QWidget(parent) {
    lay_out_card_page(this, InfoScreenText::tr("Info"),
                      {build_identity_section(), build_about_section(), build_links_section(), build_footer_section()});
}

// The empty title passed to the card leaves the program's name, set further down, as this card's
// heading.
Card* InfoScreen::build_identity_section() {
    auto* section = new Card(QString());
    auto* row = new QHBoxLayout;
    row->setSpacing(16);

    auto* icon_label = new QLabel;
    icon_label->setObjectName(QStringLiteral("infoLogo"));
    icon_label->setFixedSize(kLogoBox, kLogoBox);
    icon_label->setAlignment(Qt::AlignCenter);
    icon_label->setPixmap(program_logo_pixmap(kLogoBox));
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
    // The stretch factor of 1 gives the text column all the spare width, so the logo stays at its
    // fixed size on the left.
    row->addLayout(text_column, 1);

    section->add_layout(row);
    return section;
}

Card* InfoScreen::build_about_section() {
    auto* section = new Card(InfoScreenText::tr("About"));
    auto* description = new QLabel(
        InfoScreenText::tr("Tarvello Keelgate scans your system for installed applications and lets you know when a newer "
                "version is available, using a hybrid detection system (Windows Registry, WinGet, and Chocolatey)."));
    description->setObjectName(QStringLiteral("appCardPublisher"));
    description->setWordWrap(true);
    section->add_widget(description);
    return section;
}

Card* InfoScreen::build_links_section() {
    auto* section = new Card(InfoScreenText::tr("Links"));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The captions are only marked for translation here and are translated in the loop by
    // tr(link.text). A null object_name leaves the button without an object name, so just the
    // first link is named "primaryButton".
    const struct {
        const char* text;
        const char* object_name;
        QString url;
    } links[] = {
        {QT_TRANSLATE_NOOP("InfoScreen", "Visit Website"), "primaryButton", maker_pages::website()},
        {QT_TRANSLATE_NOOP("InfoScreen", "Release Notes"), nullptr, maker_pages::release_notes()},
        {QT_TRANSLATE_NOOP("InfoScreen", "Support the Project"), nullptr, maker_pages::support()},
    };
    QList<QPushButton*> buttons;
    for (const auto& link : links) {
        auto* button = new QPushButton(InfoScreenText::tr(link.text));
        if (link.object_name) button->setObjectName(QLatin1String(link.object_name));
        button->setCursor(Qt::PointingHandCursor);
        // The address is copied into the handler, because the links array is gone once this method
        // returns while the button can be clicked much later.
        connect(button, &QPushButton::clicked, this, [this, url = link.url] { open_url(url); });
        row->addWidget(button);
        buttons << button;
    }
    // Relies on the array above holding at least three entries; a fourth link would have to be
    // added here as well to get the same height.
    even_heights({buttons[0], buttons[1], buttons[2]});
    row->addStretch(1);
    section->add_layout(row);
    return section;
}

Card* InfoScreen::build_footer_section() {
    auto* section = new Card(QString());
    auto* notice = new QLabel(InfoScreenText::tr("© 2025 Tarvello. All rights reserved."));
    notice->setObjectName(QStringLiteral("screenPlaceholder"));
    section->add_widget(notice);
    return section;
}

// open_web_page() gives back an error text when it fails and nothing otherwise. A failure goes to
// the log alone; the page itself shows no message.
void InfoScreen::open_url(const QString& url) {
    if (const std::optional<QString> error = open_web_page(url)) {
        info_log().warning("Impossibile aprire il browser per %s: %s", url, *error);
    }
}

}  // namespace keelgate
