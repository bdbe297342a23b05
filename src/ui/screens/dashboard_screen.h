#pragma once
// The dashboard page of the main window.

#include <QWidget>

namespace keelgate {

class DashboardScreen : public QWidget {
    Q_OBJECT
public:
    explicit DashboardScreen(QWidget* parent = nullptr);
};

}  // namespace keelgate
