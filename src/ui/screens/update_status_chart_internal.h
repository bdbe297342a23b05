#pragma once
// Helpers of the update-status chart shared with its tests only.

#include <QRectF>
#include <QSize>

namespace keelgate::pie_chart {

// The square the chart is drawn in for a widget of `size`: the largest one centred in it
// that leaves 3 pixels free on each side of the shorter dimension.
QRectF chart_rect(const QSize& size);
// The up-to-date slice's span in 1/16 degree (the updatable one is 5760 minus it); halves
// go to the even number. `total` must be positive.
int uptodate_span(qint64 uptodate, qint64 total);

}  // namespace keelgate::pie_chart
