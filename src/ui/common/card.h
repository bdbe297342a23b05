#pragma once
// The card of the pages: a framed box in the cards' look ("summaryCard" in the style
// sheet) holding one column of items, its title ("columnHeader") first when it has one.
// The about and settings pages are a column of such cards under the page's title, and
// the dashboard is partly made of them. GUI thread only.

#include <QFrame>
#include <QList>
#include <QString>

class QLayout;
class QVBoxLayout;

namespace keelgate {

class Card : public QFrame {
    Q_OBJECT
public:
    // The room between the frame and the column: 20 pixels at the sides, and 16 above
    // and below for a page's section, 18 for a dashboard card.
    enum class Padding { Section, Dashboard };

    // No title label at all when `title` is empty. The column's items are 10 pixels apart.
    explicit Card(const QString& title, Padding padding = Padding::Section, QWidget* parent = nullptr);

    void add_widget(QWidget* widget, int stretch = 0);
    void add_layout(QLayout* layout, int stretch = 0);
    // The column itself, for stretches and spacing of a card's own.
    QVBoxLayout* column() const { return column_; }

private:
    QVBoxLayout* column_ = nullptr;
};

// Lays out `page` as a page of cards: the title ("screenTitle") at the top, and below it
// a scroll area, as wide as the page, whose column holds `cards` in order, 16 pixels
// apart, with what is left of the height empty below them.
void lay_out_card_page(QWidget* page, const QString& title, const QList<QWidget*>& cards);

}  // namespace keelgate
