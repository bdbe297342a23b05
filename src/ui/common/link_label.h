#pragma once
// A one-line label for an outside text that may be a web address (a package's website):
// a link whose text is the address, or plain text that opens nothing. It never makes its
// window wider than the layout gives: where it is narrower than its text, the text ends
// in "…" (the whole text is the tooltip). A click on the link, Return while it has the
// focus, or the accessible action "Press" (see ui/common/accessible_factory.h) emits
// linkActivated() with the whole address. GUI thread only.

#include <QLabel>
#include <QString>

namespace keelgate {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // One link to `address`, which goes in escaped, as its target and as its text.
    void show_link(const QString& address);
    // `text` as plain text.
    void show_plain(const QString& text);

    bool has_link() const { return link_; }
    // The whole text: the address of the link, or the plain text.
    const QString& full_text() const { return full_text_; }
    // Opens the link as a click does (emits linkActivated); nothing without a link.
    void activate_link();

    // As wide as the whole text; at the narrowest, nothing of it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();

    QString full_text_;
    bool link_ = false;
};

}  // namespace keelgate
