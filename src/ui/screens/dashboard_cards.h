#pragma once
// The small cards of the dashboard: a count of the last scan (SummaryCard), one line of
// the "Detected by" box (SourceRow) and the donation card (SupportCard). They show what
// they are given and read nothing themselves. GUI thread only.

#include "ui/common/card.h"

#include <QString>
#include <QWidget>

class QLabel;

namespace keelgate {

// One count with a coloured glyph and a title. Shows "-" until the first set_value.
class SummaryCard : public Card {
    Q_OBJECT
public:
    // `icon_name`: a glyph of the icon font ("fa5s.desktop"); `color`: "#rrggbb", for the
    // glyph and the number; `title`: shown as given (the caller translates it).
    SummaryCard(const QString& icon_name, const QString& color, const QString& title, QWidget* parent = nullptr);

    void set_value(qint64 value);

private:
    QLabel* value_label_ = nullptr;
};

// A source's name at the left and its count at the right edge. Shows "0" until set_count.
class SourceRow : public QWidget {
    Q_OBJECT
public:
    explicit SourceRow(const QString& label, QWidget* parent = nullptr);

    void set_count(qint64 count);

private:
    QLabel* count_label_ = nullptr;
};

// The donation card: a title, a paragraph and "Donate Now", which opens the support page
// of the maker's web site in the default browser.
class SupportCard : public Card {
    Q_OBJECT
public:
    explicit SupportCard(QWidget* parent = nullptr);

private:
    void open_support_page();
};

}  // namespace keelgate
