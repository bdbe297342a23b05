#pragma once
// The dashboard, the first page of the main window: an overview of the latest scan held
// by the program state (counts, update-status chart, counts per detection source),
// its own "Scan now", the donation card and the program's own update card. It redraws on
// every list the program state publishes, whichever screen caused it. GUI thread only.

#include "core/scanning/models.h"
#include "ui/common/page_header.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QFrame;

namespace keelgate {

class SourceRow;
class SummaryCard;
class SupportCard;
class UpdateCheckCard;
class UpdateStatusChartCard;

// How many applications each source accounts for, each application counted once under
// the first of its sources in the order: `primary_source`, the other package manager
// ("chocolatey" after "winget", else "winget"), "registry". Keys "winget", "chocolatey"
// and "registry", all present.
QMap<QString, qint64> exclusive_source_breakdown(const MergedAppList& apps, const QString& primary_source);

class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget* parent = nullptr);

private:
    void on_shared_apps_changed(const keelgate::MergedAppList& apps);

    PageHeader header_;
    SummaryCard* total_card_ = nullptr;
    SummaryCard* uptodate_card_ = nullptr;
    SummaryCard* updates_card_ = nullptr;
    QFrame* sources_frame_ = nullptr;
    QMap<QString, SourceRow*> source_rows_;
    UpdateStatusChartCard* chart_card_ = nullptr;
    SupportCard* support_card_ = nullptr;
    UpdateCheckCard* update_check_card_ = nullptr;
};

}  // namespace keelgate
