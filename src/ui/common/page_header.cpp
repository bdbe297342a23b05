// The title, "Scan now", status and last-scan rows at the head of the dashboard and the
// installed applications page.

#include "ui/common/page_header.h"
#include "ui/common/page_layout.h"

#include "app/program_state.h"
#include "utils/text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace keelgate {

namespace {

// Plain text matters for the status line, which can later carry a scan's error message: markup in
// it shows literally. The label starts without a parent and gets one through the page's layout.
QLabel* placeholder_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("screenPlaceholder"));
    label->setTextFormat(Qt::PlainText);
    return label;
}

void show_last_scan(QLabel* label, const QString& format) {
    const std::optional<QDateTime>& last_scan = get_program_state()->last_scan();
    // With no time known the label keeps its text, which is empty at first.
    if (!last_scan) return;
    label->setText(text::fill_placeholders(format, {QLocale().toString(*last_scan, QLocale::ShortFormat)}));
}

}  // namespace

PageHeader add_page_header(QWidget* page, QVBoxLayout* layout, const PageHeaderTexts& texts) {
    PageHeader header;

    auto* title_row = new QHBoxLayout;
    title_row->addWidget(page_title(texts.title));
    title_row->addStretch(1);
    auto* button = new QPushButton(texts.scan_idle);
    button->setObjectName(QStringLiteral("primaryButton"));
    button->setCursor(Qt::PointingHandCursor);
    title_row->addWidget(button);
    layout->addLayout(title_row);

    auto* info_row = new QHBoxLayout;
    QLabel* status = placeholder_label(texts.first_status);
    status->setWordWrap(true);
    // The stretch of 1 gives the status line the row's spare width, where it wraps.
    info_row->addWidget(status, 1);
    header.last_scan = placeholder_label(QString());
    info_row->addWidget(header.last_scan);
    layout->addLayout(info_row);

    // Filled by position in the field order of PageScanControls. The last four are all strings, so
    // a swapped pair would still compile.
    header.scan = {button, status, texts.scan_idle, texts.scan_busy, texts.scan_progress, texts.scan_failed};

    QLabel* last_scan = header.last_scan;
    const QString format = texts.last_scan;
    // The lambda holds copies because `header` and perhaps `texts` are gone when the signal comes;
    // `page` as context ends the connection with the page.
    QObject::connect(get_program_state(), &ProgramState::apps_changed, page, [last_scan, format] { show_last_scan(last_scan, format); });
    // The connection catches only later lists, so a time already known is shown here.
    show_last_scan(last_scan, format);
    return header;
}

}  // namespace keelgate
