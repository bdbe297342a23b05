// The dashboard's small cards: a count with its glyph, a line of the "Detected by" box,
// and the donation card with its button.

#include "ui/screens/dashboard_cards.h"

#include "core/logger.h"
#include "core/maker_pages.h"
#include "core/web_browser.h"
#include "ui/common/icons.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// The translation context of the donation card's texts.
struct SupportCardText {
    Q_DECLARE_TR_FUNCTIONS(SupportCard)
};

// The logger is looked up at the first call and the reference kept, so nothing is done for it
// until a message is written.
Logger& dashboard_log() {
    static Logger& instance = get_logger(QStringLiteral("ui.screens.dashboard_screen"));
    return instance;
}

}  // namespace

// ---- SummaryCard ------------------------------------------------------------------

SummaryCard::SummaryCard(const QString& icon_name, const QString& color, const QString& title, QWidget* parent)
    : Card(QString(), Padding::Dashboard, parent) {
    QVBoxLayout* layout = column();
    layout->setSpacing(8);

    auto* icon_label = new QLabel;
    icon_label->setPixmap(icon_pixmap(icon_name, QColor(color), QSize(28, 28)));
    layout->addWidget(icon_label);

    value_label_ = new QLabel(QStringLiteral("-"));
    value_label_->setObjectName(QStringLiteral("summaryCardValue"));
    // The colour is spliced into a rule for this label alone, for instance "color: #rrggbb;", so
    // each card can tint its number differently while sharing one object name.
    value_label_->setStyleSheet(QStringLiteral("color: ") + color + QLatin1Char(';'));
    layout->addWidget(value_label_);

    auto* title_label = new QLabel(title);
    title_label->setObjectName(QStringLiteral("summaryCardTitle"));
    // The title is a translated text; as plain text, characters such as "<" or "&" are shown as
    // they are instead of being taken for markup.
    title_label->setTextFormat(Qt::PlainText);
    layout->addWidget(title_label);

    // Takes up the spare height, so that glyph, number and title stay together at the top when the
    // card is stretched to the height of its row.
    layout->addStretch(1);
}

// `QString::number` ignores the locale: 12345 is shown as "12345", without a group separator.
void SummaryCard::set_value(qint64 value) { value_label_->setText(QString::number(value)); }

// ---- SourceRow --------------------------------------------------------------------

SourceRow::SourceRow(const QString& label, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);

    auto* name_label = new QLabel(label);
    name_label->setObjectName(QStringLiteral("appCardVersion"));
    name_label->setTextFormat(Qt::PlainText);
    // The name alone has a stretch factor, so it takes the spare width and pushes the count to the
    // right edge, where the counts of stacked rows line up.
    layout->addWidget(name_label, 1);

    count_label_ = new QLabel(QStringLiteral("0"));
    count_label_->setObjectName(QStringLiteral("appCardName"));
    layout->addWidget(count_label_);
}

void SourceRow::set_count(qint64 count) { count_label_->setText(QString::number(count)); }

// ---- SupportCard ------------------------------------------------------------------

SupportCard::SupportCard(QWidget* parent) : Card(SupportCardText::tr("Donate Now"), Padding::Dashboard, parent) {
    QVBoxLayout* layout = column();

    // The adjacent literals are joined into one string, and this whole string is the key of the
    // translation. Changing a word or a space here makes the lookup miss, and the English text is
    // shown until the translations are updated.
    auto* body = new QLabel(SupportCardText::tr("Tarvello Keelgate is 100% free, built - like all Tarvello software - with users' Security and Privacy as the "
        "top priority. It only stays alive thanks to donations. If you like this project, support its development "
        "with a donation."));
    body->setObjectName(QStringLiteral("appCardPublisher"));
    body->setWordWrap(true);
    layout->addWidget(body);

    // Pushes the button row to the bottom of the card, however many lines the paragraph wraps to.
    layout->addStretch(1);

    auto* button_row = new QHBoxLayout;
    // This stretch and the equal one after the button share the spare width, which centres the
    // button at its natural size.
    button_row->addStretch(1);
    auto* button = new QPushButton(SupportCardText::tr("Donate Now"));
    button->setObjectName(QStringLiteral("primaryButton"));
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, &SupportCard::open_support_page);
    button_row->addWidget(button);
    button_row->addStretch(1);
    layout->addLayout(button_row);
}

void SupportCard::open_support_page() {
    // The opener returns an error text on failure and nothing on success. A failure is only
    // logged; the card itself shows no message, and the button can be pressed again.
    if (const std::optional<QString> error = open_web_page(maker_pages::support())) {
        dashboard_log().warning("Impossibile aprire il browser per la pagina di supporto: %s", *error);
    }
}

}  // namespace keelgate
