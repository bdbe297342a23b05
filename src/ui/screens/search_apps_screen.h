#pragma once
// The package search page of the main window.

#include <QWidget>

namespace keelgate {

class SearchAppsScreen : public QWidget {
    Q_OBJECT
public:
    explicit SearchAppsScreen(QWidget* parent = nullptr);
};

}  // namespace keelgate
