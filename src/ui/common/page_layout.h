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

// Adds to `layout` (a page's column), below what it holds, a scroll area as wide as the
// page that takes the rest of the height, and returns the empty column inside it: its
// items `spacing` pixels apart, 2 pixels kept free at the right beside the scroll bar.
// Content taller than the page scrolls; none is ever squeezed below its own height.
QVBoxLayout* add_scrolled_column(QVBoxLayout* layout, int spacing);

}  // namespace keelgate
