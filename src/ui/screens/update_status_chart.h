#pragma once
// The dashboard's update-status card: a pie of the applications that are up to date
// (success colour) against those with an update (accent colour), with a two-line legend.
// GUI thread only.

#include "ui/common/card.h"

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 uptodate_ = 0;
    qint64 updatable_ = 0;
};

// Title "Update Status", the chart and its legend.
class UpdateStatusChartCard : public Card {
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
