// A line edit's accessible interface: Qt's behaviour, with a lookup of characters, words,
// sentences and lines that answers at every offset.

#include "ui/common/line_edit_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QValidator>

#include <algorithm>

namespace keelgate {

namespace {

// A piece of the text, [start, end); start and end are -1 for none.
struct Span {
    int start = -1;
    int end = -1;
    bool is_valid() const { return start >= 0; }
};

// Whether a word piece starts at `position`: the Unicode rules start a word there (a
// letter, digit, katakana...) or the character there is a letter or digit of another
// script (an ideograph, kana), which the rules leave to a dictionary and Qt has none.
bool starts_word(const QString& text, int position, QTextBoundaryFinder::BoundaryReasons reasons) {
    if (reasons & QTextBoundaryFinder::StartOfItem) return true;
    char32_t code = text.at(position).unicode();
    if (text.at(position).isHighSurrogate() && position + 1 < text.size() && text.at(position + 1).isLowSurrogate())
        code = QChar::surrogateToUcs4(text.at(position), text.at(position + 1));
    return QChar::isLetterOrNumber(code);
}

// The offsets where the pieces of `kind` begin and end, in increasing order: 0, the
// text's length and every offset between that starts or ends one (for a non-empty text).
//
// Qt's generic lookup walks a QTextBoundaryFinder back from the offset to a start or an
// end of an item and then forward to the next one, stopping when the finder reaches the
// text's length. At offset 0 of a text whose first piece is no word, the step back moves
// the finder to its invalid position -1, from which every step forward gives -1 again,
// which is always below the length; at the text's end, a step forward from the length
// gives -1 as well. Here the finder only goes forward, from the start, and each step
// must move it further, so the walk ends after at most length steps.
QList<int> boundaries(const QString& text, QAccessible::TextBoundaryType kind) {
    const int length = static_cast<int>(text.size());
    QList<int> result{0};
    if (kind == QAccessible::LineBoundary || kind == QAccessible::ParagraphBoundary) {
        result.append(length);
        return result;
    }
    const QTextBoundaryFinder::BoundaryType type = kind == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                                                   : kind == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                                        : QTextBoundaryFinder::Sentence;
    QTextBoundaryFinder finder(type, text);
    finder.toStart();
    // Words: between two break opportunities lies a word or a run of other characters
    // (blanks, punctuation); runs next to each other make one piece ("." and " " in "a. b").
    bool word_before = kind == QAccessible::WordBoundary && starts_word(text, 0, finder.boundaryReasons());
    for (int steps = 0; steps <= length; ++steps) {
        const qsizetype next = finder.toNextBoundary();
        if (next <= result.last() || next >= length) break;
        const int position = static_cast<int>(next);
        if (kind != QAccessible::WordBoundary) {
            result.append(position);
            continue;
        }
        const bool word = starts_word(text, position, finder.boundaryReasons());
        if (word || word_before) result.append(position);
        word_before = word;
    }
    result.append(length);
    return result;
}

enum class Place { At, Before, After };

// The piece at, before or after `offset` (0..length, see the header for the rules).
Span piece(const QString& text, int offset, QAccessible::TextBoundaryType kind, Place place) {
    const int length = static_cast<int>(text.size());
    if (text.isEmpty() || offset < 0 || offset > length) return {};
    if (kind != QAccessible::CharBoundary && kind != QAccessible::WordBoundary &&
        kind != QAccessible::SentenceBoundary && kind != QAccessible::LineBoundary &&
        kind != QAccessible::ParagraphBoundary)
        return {};
    const QList<int> edges = boundaries(text, kind);
    const int pieces = static_cast<int>(edges.size()) - 1;  // at least 1: the text is not empty
    // The number of the piece at the offset: the one holding the character there; at the
    // end the last one, except for characters (there is no character at the end).
    int at = -1;
    if (offset < length) {
        at = static_cast<int>(std::upper_bound(edges.begin(), edges.end(), offset) - edges.begin()) - 1;
    } else if (kind != QAccessible::CharBoundary) {
        at = pieces - 1;
    }
    int wanted = at;
    if (place == Place::Before) wanted = at >= 0 ? at - 1 : pieces - 1;
    if (place == Place::After) wanted = at >= 0 ? at + 1 : pieces;
    if (wanted < 0 || wanted >= pieces) return {};
    return {edges[wanted], edges[wanted + 1]};
}

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit LineEditAccessible(QLineEdit* line_edit) : QAccessibleWidget(line_edit, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // ---- the object ---------------------------------------------------------------

    QString text(QAccessible::Text t) const override {
        QString str;
        if (t == QAccessible::Value) {
            if (line_edit()->echoMode() == QLineEdit::Normal)
                str = line_edit()->text();
            else if (line_edit()->echoMode() != QLineEdit::NoEcho)
                str = QString(line_edit()->text().size(), QLatin1Char('*'));
        }
        if (str.isEmpty()) str = QAccessibleWidget::text(t);
        if (str.isEmpty() && t == QAccessible::Description) str = line_edit()->placeholderText();
        return str;
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString value = text;
        if (const QValidator* validator = line_edit()->validator()) {
            int position = 0;
            if (validator->validate(value, position) != QValidator::Acceptable) return;
        }
        line_edit()->setText(value);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // A read-only field stays "editable" as well, as in Qt's.
        state.editable = true;
        if (line_edit()->isReadOnly()) state.readOnly = true;
        if (line_edit()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
        state.selectableText = true;
        return state;
    }

    // ---- text ---------------------------------------------------------------------

    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset || !shows_text()) return {};
        return line_edit()->text().mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(line_edit()->text().size()); }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return lookup(offset, type, Place::At, startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        return lookup(offset, type, Place::Before, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        return lookup(offset, type, Place::After, startOffset, endOffset);
    }

    // A line edit has no text attributes.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    int cursorPosition() const override { return line_edit()->cursorPosition(); }
    void setCursorPosition(int position) override { line_edit()->setCursorPosition(position); }

    // The character's box on the screen, placed as Qt's own interface places it: at its
    // distance from the text's start, from the line edit's top left corner and its top
    // text margin; none for a character not shown.
    QRect characterRect(int offset) const override {
        const QString ch = text(offset, offset + 1);
        if (ch.isEmpty()) return {};
        const QFontMetrics metrics(line_edit()->font());
        const int width = metrics.horizontalAdvance(ch);
        if (width == 0) return {};
        QTextLayout layout(line_edit()->displayText(), line_edit()->font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const int x = line.isValid() ? static_cast<int>(line.cursorToX(offset)) : 0;
        const int y = line_edit()->textMargins().top();
        QRect rect(x, y, width, metrics.height());
        rect.moveTo(line_edit()->mapToGlobal(rect.topLeft()));
        return rect;
    }

    int offsetAtPoint(const QPoint& point) const override {
        return line_edit()->cursorPositionAt(line_edit()->mapFromGlobal(point));
    }

    int selectionCount() const override { return line_edit()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0) return;
        *startOffset = line_edit()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(line_edit()->selectedText().size());
    }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }

    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) line_edit()->deselect();
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) line_edit()->setSelection(startOffset, endOffset - startOffset);
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        line_edit()->setCursorPosition(endIndex);
        line_edit()->setCursorPosition(startIndex);
    }

    // ---- editing ------------------------------------------------------------------

    void deleteText(int startOffset, int endOffset) override {
        line_edit()->setText(line_edit()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        line_edit()->setText(line_edit()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        line_edit()->setText(line_edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* line_edit() const { return static_cast<QLineEdit*>(widget()); }

    // A password or no-echo field gives a client no text.
    bool shows_text() const { return line_edit()->echoMode() == QLineEdit::Normal; }

    QString lookup(int offset, QAccessible::TextBoundaryType type, Place place, int* startOffset,
                   int* endOffset) const {
        *startOffset = *endOffset = -1;
        if (!shows_text()) return {};
        const QString all = line_edit()->text();
        if (offset == -2) offset = line_edit()->cursorPosition();
        if (offset == -1) offset = static_cast<int>(all.size());
        const Span span = piece(all, offset, type, place);
        if (!span.is_valid()) return {};
        *startOffset = span.start;
        *endOffset = span.end;
        return all.mid(span.start, span.end - span.start);
    }
};

}  // namespace

QAccessibleInterface* make_line_edit_accessible(QLineEdit* line_edit) { return new LineEditAccessible(line_edit); }

}  // namespace keelgate
