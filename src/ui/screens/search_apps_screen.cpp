#include "ui/screens/search_apps_screen.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace keelgate {

SearchAppsScreen::SearchAppsScreen(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 32, 28);
    auto* title = new QLabel(QCoreApplication::translate("SearchAppsScreen", "Search Apps"));
    title->setObjectName(QStringLiteral("screenTitle"));
    layout->addWidget(title);
    layout->addStretch(1);
}

}  // namespace keelgate
