#pragma once
// The about page of the main window.

#include <QWidget>

namespace keelgate {

class InfoScreen : public QWidget {
    Q_OBJECT
public:
    explicit InfoScreen(QWidget* parent = nullptr);
};

}  // namespace keelgate
