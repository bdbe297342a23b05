#pragma once
// The details of one package of the package search page: name and identifier, and the
// version, description and web site that WinGet reports (fetched in the background, only
// for a WinGet package with an identifier). GUI thread only.

#include "ui/screens/details_dialog.h"

#include <QString>

#include <optional>

namespace keelgate {

class ElidedLabel;

class ResultDetailsDialog : public DetailsDialog {
    Q_OBJECT
public:
    ResultDetailsDialog(const QString& name, const std::optional<QString>& package_id, const QString& source,
                        QWidget* parent = nullptr);

    ElidedLabel* version_label() const { return version_label_; }

    // Puts the fetched values in place ("Not available" for each missing one, all three
    // for absent details).
    void on_details_fetched(const std::optional<AppDetails>& details) override;

private:
    ElidedLabel* version_label_ = nullptr;
};

}  // namespace keelgate
