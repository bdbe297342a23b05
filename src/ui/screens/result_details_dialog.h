#pragma once
// The details of one package of the package search page: name and identifier, and the
// version, description and web site that WinGet reports (fetched in the background, only
// for a WinGet package with an identifier). GUI thread only.

#include "core/app_details_fetcher.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <optional>

class QLabel;

namespace keelgate {

class ThreadRunner;

class ResultDetailsDialog : public QDialog {
    Q_OBJECT
public:
    ResultDetailsDialog(const QString& name, const std::optional<QString>& package_id, const QString& source,
                        QWidget* parent = nullptr);

    QLabel* version_label() const { return version_value_label_; }
    QLabel* description_label() const { return description_label_; }
    QLabel* website_label() const { return website_label_; }
    // True while the fetch runs.
    bool is_loading() const { return !runner_.isNull(); }

    // Puts the fetched values in place ("Not available" for each missing one, all three
    // for absent details).
    void on_details_fetched(const std::optional<AppDetails>& details);

    // The website label's content for a home page: a link only for a plain http or https
    // address (escaped); anything else is shown as plain text and opens nothing.
    static bool is_linkable_homepage(const QString& homepage);

private:
    void fetch_details(const std::optional<QString>& package_id, const QString& source);
    void on_link_activated(const QString& link);

    QPointer<ThreadRunner> runner_;
    QLabel* version_value_label_ = nullptr;
    QLabel* description_label_ = nullptr;
    QLabel* website_label_ = nullptr;
};

}  // namespace keelgate
