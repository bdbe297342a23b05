#pragma once
// The dashboard's update-status card: a pie of the applications that are up to date
// (success colour) against those with an update (accent colour), with a two-line legend.
// GUI thread only.

#include <QFrame>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <utility>

class QHBoxLayout;
class QLabel;

namespace keelgate {

// A full disc without labels; an empty ring while both counts are 0.
class PieChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit PieChartWidget(QWidget* parent = nullptr);

    // Stores both counts and schedules one repaint.
    void set_values(qint64 uptodate, qint64 updatable);

    // The square the chart is drawn in for a widget of `size`: the largest one centred in
    // it that leaves 3 pixels free on each side of the shorter dimension.
    static QRectF _chart_rect(const QSize& size);
    // The up-to-date slice's span in 1/16 degree (the updatable one is 5760 minus it);
    // halves go to the even number. `total` must be positive.
    static int _uptodate_span(qint64 uptodate, qint64 total);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 uptodate_ = 0;
    qint64 updatable_ = 0;
};

// Title "Update Status", the chart and its legend.
class UpdateStatusChartCard : public QFrame {
    Q_OBJECT
public:
    explicit UpdateStatusChartCard(QWidget* parent = nullptr);

    // Passes both counts to the chart and rewrites the legend.
    void set_values(qint64 uptodate, qint64 updatable);

private:
    // A legend row: a round dot in `color` and `label` + ": 0".
    std::pair<QHBoxLayout*, QLabel*> build_legend_row(const QString& color, const QString& label);

    PieChartWidget* chart_ = nullptr;
    QLabel* uptodate_legend_label_ = nullptr;
    QLabel* updatable_legend_label_ = nullptr;
};

}  // namespace keelgate
