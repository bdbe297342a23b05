// The update-status card: the pie drawn from the two counts, and the card around it
// with its legend.

#include "ui/screens/update_status_chart.h"
#include "ui/screens/update_status_chart_internal.h"

#include "ui/theme.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace keelgate {

namespace {

// The translation context of the card's texts.
struct UpdateStatusChartCardText {
    Q_DECLARE_TR_FUNCTIONS(UpdateStatusChartCard)
};

constexpr int kFullCircle = 5760;  // 360 degrees in Qt's 1/16 degree
// Qt counts pie angles from three o'clock, counter-clockwise when positive, so 90 degrees (90 * 16
// = 1440) is the top of the disc.
constexpr int kTwelveOClock = 1440;

}  // namespace

// ---- PieChartWidget ---------------------------------------------------------------

PieChartWidget::PieChartWidget(QWidget* parent) : QWidget(parent) { setMinimumSize(90, 90); }

void PieChartWidget::set_values(qint64 uptodate, qint64 updatable) {
    uptodate_ = uptodate;
    updatable_ = updatable;
    update();
}

// A 100 x 90 widget has a shorter side of 90, so the square is 84 wide and starts at x = 8, y = 3.
QRectF pie_chart::chart_rect(const QSize& size) {
    const int side = std::min(size.width(), size.height()) - 6;
    // Dividing by 2.0 keeps half pixels, so an odd remainder is still split evenly.
    const double x = (size.width() - side) / 2.0;
    const double y = (size.height() - side) / 2.0;
    return QRectF(x, y, side, side);
}

// The product is computed in double, so large counts cannot overflow and the division keeps its
// fraction. 1 of 256 comes to 22.5 and gives 22; 1 of 3 gives exactly 1920.
int pie_chart::uptodate_span(qint64 uptodate, qint64 total) {
    // nearbyint under the default rounding mode: 22.5 gives 22, 67.5 gives 68.
    return static_cast<int>(std::nearbyint(double(kFullCircle) * double(uptodate) / double(total)));
}

void PieChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = pie_chart::chart_rect(size());
    const qint64 total = uptodate_ + updatable_;
    // uptodate_span() divides by the total, so the case of no applications must leave before it.
    // The 2 pixel pen reaches 1 pixel outside the square, within the 3 pixels that chart_rect()
    // leaves free.
    if (total == 0) {
        painter.setPen(QPen(COLORS.color("border"), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(rect);
        return;
    }
    const int uptodate_span = pie_chart::uptodate_span(uptodate_, total);
    // The remainder instead of a second rounding: the two spans always add up to the full circle,
    // with no gap or overlap. Counts of 1 and 255 give 22 and 5738.
    const int updatable_span = kFullCircle - uptodate_span;
    painter.setPen(Qt::NoPen);
    painter.setBrush(COLORS.color("success"));
    // With 1 of 4 up to date this slice runs from 1440 to 2880, the left quarter from the top; the
    // other one goes on from there, 4320 further, back to the top.
    painter.drawPie(rect, kTwelveOClock, uptodate_span);
    painter.setBrush(COLORS.color("accent"));
    painter.drawPie(rect, kTwelveOClock + uptodate_span, updatable_span);
}

// ---- UpdateStatusChartCard --------------------------------------------------------

UpdateStatusChartCard::UpdateStatusChartCard(QWidget* parent)
    : Card(UpdateStatusChartCardText::tr("Update Status"), Padding::Dashboard, parent) {
    QVBoxLayout* layout = column();

    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    chart_ = new PieChartWidget;
    body->addWidget(chart_);

    auto* legend = new QVBoxLayout;
    legend->setSpacing(6);
    // The same colour keys as in paintEvent(), so that each dot matches its slice.
    auto [uptodate_row, uptodate_label] = build_legend_row(COLORS["success"], UpdateStatusChartCardText::tr("Up to date"));
    auto [updatable_row, updatable_label] = build_legend_row(COLORS["accent"], UpdateStatusChartCardText::tr("Updates available"));
    // Kept because set_values() rewrites these two texts later.
    uptodate_legend_label_ = uptodate_label;
    updatable_legend_label_ = updatable_label;
    legend->addLayout(uptodate_row);
    legend->addLayout(updatable_row);
    legend->addStretch(1);
    body->addLayout(legend, 1);

    layout->addLayout(body);
    layout->addStretch(1);
}

// Neither the row nor its widgets have a parent yet: the caller must add the row to a layout. The
// dot is not returned, since only the text changes afterwards.
std::pair<QHBoxLayout*, QLabel*> UpdateStatusChartCard::build_legend_row(const QString& color, const QString& label) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* dot = new QLabel;
    dot->setFixedSize(10, 10);
    dot->setStyleSheet(QStringLiteral("background-color: ") + color + QStringLiteral("; border-radius: 5px;"));
    row->addWidget(dot);
    auto* text = new QLabel(label + QStringLiteral(": 0"));
    text->setObjectName(QStringLiteral("appCardVersion"));
    row->addWidget(text, 1);
    return {row, text};
}

// The whole text is built again, so its form must stay that of build_legend_row(): label, colon,
// blank, number.
void UpdateStatusChartCard::set_values(qint64 uptodate, qint64 updatable) {
    chart_->set_values(uptodate, updatable);
    uptodate_legend_label_->setText(UpdateStatusChartCardText::tr("Up to date") + QStringLiteral(": ") + QString::number(uptodate));
    updatable_legend_label_->setText(UpdateStatusChartCardText::tr("Updates available") + QStringLiteral(": ") + QString::number(updatable));
}

}  // namespace keelgate
