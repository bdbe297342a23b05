#pragma once
// A one-line label for outside text in a column of fixed layout (an application's name,
// publisher or version on a card): it never widens its row, and when the column is too
// narrow for the text it shows the start followed by "…", with the whole text as its
// tooltip. Screen readers get the whole text as name and description, as plain text.

#include <QLabel>
#include <QString>

namespace keelgate {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // The whole text, shown elided when it does not fit; also the tooltip.
    void set_full_text(const QString& text);
    // The text as drawn now: the whole text, or its start followed by "…".
    QString shown_text() const;
    bool is_elided() const { return shown_text() != text(); }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// An elided label of `text` with the style sheet's look of `object_name`.
ElidedLabel* elided_label(const QString& text, const char* object_name);

// A tooltip that Qt shows as `text`, literally: a text that looks like markup goes in
// escaped, any other unchanged.
QString literal_tooltip(const QString& text);

}  // namespace keelgate
