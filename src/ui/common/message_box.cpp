// The modal message box: the text with places to break long runs, shown as plain text,
// and the box guarded against its parent going away while it is open.

#include "ui/common/message_box.h"

#include <QLabel>
#include <QPointer>
#include <QTextBoundaryFinder>
#include <QWidget>

namespace keelgate {

namespace {

// Longest run of characters without a place to break a line that a box shows as it is.
constexpr qsizetype kLongestUnbrokenRun = 60;
constexpr QChar kZeroWidthSpace(0x200B);

// The text with a zero-width space wherever a run without a line-break opportunity grows
// longer than kLongestUnbrokenRun characters (a long path, address or identifier): the
// box's label wraps only where the text allows it, and such a run would otherwise run
// past the box's edge. Preferred places are after a path or address separator; surrogate
// pairs and combining marks are never split.
QString with_break_opportunities(const QString& text) {
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    QString out;
    out.reserve(text.size() + text.size() / kLongestUnbrokenRun + 1);
    qsizetype run = 0;       // characters since the last break opportunity
    qsizetype position = 0;  // start of the next grapheme
    while (position < text.size()) {
        graphemes.setPosition(position);
        qsizetype next = graphemes.toNextBoundary();
        if (next < 0) next = text.size();
        lines.setPosition(position);
        if (position > 0 && lines.isAtBoundary()) run = 0;
        const QString cluster = text.mid(position, next - position);
        if (run >= kLongestUnbrokenRun) {
            out += kZeroWidthSpace;
            run = 0;
        }
        out += cluster;
        run += cluster.size();
        if (cluster.size() == 1 && QStringLiteral("/\\\\?&=._-:;,").contains(cluster.at(0)) && run >= kLongestUnbrokenRun / 2) {
            out += kZeroWidthSpace;
            run = 0;
        }
        position = next;
    }
    return out;
}

}  // namespace

QMessageBox::StandardButton show_message_box(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                             const QString& text, QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton default_button, const QString& details) {
    // On the heap and guarded: a box on the stack would be deleted twice if its parent
    // went away while it is open.
    const QPointer<QWidget> host(parent);
    QPointer<QMessageBox> box = new QMessageBox(icon, title, with_break_opportunities(text), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    // Screen readers read the text as written, without the added break opportunities.
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setAccessibleName(text);
    if (default_button != QMessageBox::NoButton) box->setDefaultButton(default_button);
    if (!details.isEmpty()) box->setDetailedText(details);
    const int answer = box->exec();
    if (!box || (parent && !host)) return QMessageBox::NoButton;
    delete box.data();
    return static_cast<QMessageBox::StandardButton>(answer);
}

}  // namespace keelgate
