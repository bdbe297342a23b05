#pragma once
// The frame every page of the main window shares: its column, kept clear of the
// window's edges, and its title label at the top. GUI thread only.

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace keelgate {

// The column of `page`, set as its layout: 24 pixels free at the left, 28 at the top and
// at the bottom, 32 at the right; its items `spacing` pixels apart.
QVBoxLayout* page_column(QWidget* page, int spacing);

// A page's title ("screenTitle" in the style sheet), shown as given.
QLabel* page_title(const QString& text);

}  // namespace keelgate
