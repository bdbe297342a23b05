#include "core/scanning/table_parsing.h"

#include "utils/text.h"

#include <QChar>

#include <algorithm>
#include <vector>

namespace keelgate {

namespace {

// One character of a line as the console lays it out.
struct Cell {
    qsizetype pos = 0;   // offset in the QString (UTF-16 units)
    qsizetype size = 1;  // 1, or 2 for a character beyond U+FFFF
    char32_t code = 0;
    int column = 0;      // first display column; a zero-width character takes its base's
    int width = 1;       // display columns it covers
};

// White space, with ASCII answered on the spot.
bool is_space(char32_t c) {
    if (c < 0x80) return c == 0x20 || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F);
    return text::is_space(c);
}

std::vector<Cell> layout(const QString& line) {
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(line.size()));
    const qsizetype n = line.size();
    const QChar* data = line.constData();
    int column = 0;
    int base_column = 0;
    for (qsizetype i = 0; i < n;) {
        Cell cell;
        cell.pos = i;
        const char16_t u = data[i].unicode();
        if (u != 0 && u < 0x80) {
            // ASCII (NUL aside) takes one column.
            cell.code = u;
            cell.column = column;
            base_column = column;
            ++column;
            cells.push_back(cell);
            ++i;
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(line.at(i + 1).unicode())) {
            cell.code = QChar::surrogateToUcs4(u, line.at(i + 1).unicode());
            cell.size = 2;
        } else {
            cell.code = u;
        }
        cell.width = text::display_width(cell.code);
        if (cell.width == 0) {
            cell.column = cells.empty() ? 0 : base_column;
        } else {
            cell.column = column;
            base_column = column;
            column += cell.width;
        }
        cells.push_back(cell);
        i += cell.size;
    }
    return cells;
}

// The character covering display column `column`, or nullptr when the line ends before it.
const Cell* cell_at(const std::vector<Cell>& cells, int column) {
    // Columns only grow along the line: binary search on the first column.
    std::size_t lo = 0, hi = cells.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (cells[mid].column <= column) lo = mid + 1;
        else hi = mid;
    }
    // cells[lo - 1] is the last cell starting at or before `column`; walk back past
    // zero-width marks to the character that covers it.
    for (std::size_t i = lo; i > 0; --i) {
        const Cell& c = cells[i - 1];
        if (c.width == 0) continue;
        return c.column + c.width > column ? &c : nullptr;
    }
    return nullptr;
}

// The display column just past the line's last character.
int end_column(const std::vector<Cell>& cells) {
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (it->width > 0) return it->column + it->width;
    return 0;
}

struct Word {
    int start = 0;           // display column of its first character
    bool single_gap = false;  // exactly one white-space character before it, after a word
};

std::vector<Word> header_words(const QString& header) {
    const std::vector<Cell> cells = layout(header);
    std::vector<Word> words;
    bool in_word = false;
    int gap = 0;  // white-space characters since the last word
    for (const Cell& c : cells) {
        if (is_space(c.code)) {
            in_word = false;
            ++gap;
            continue;
        }
        if (!in_word) {
            words.push_back({c.column, !words.empty() && gap == 1});
            in_word = true;
        }
        gap = 0;
    }
    return words;
}

ColumnSpans spans_from_starts(const std::vector<int>& starts) {
    ColumnSpans spans;
    spans.reserve(static_cast<qsizetype>(starts.size()));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        ColumnSpan span;
        span.start = starts[i];
        if (i + 1 < starts.size()) span.end = starts[i + 1];
        spans.append(span);
    }
    return spans;
}

// Whether the line has white space, or its end, just in front of display column `start`.
bool open_before(const std::vector<Cell>& cells, int start) {
    if (start <= 0) return true;
    const Cell* c = cell_at(cells, start - 1);
    return c == nullptr || is_space(c->code);
}

bool is_separator(const QString& line) {
    const QString trimmed = text::strip(line);
    if (trimmed.size() < 3) return false;
    for (const QChar c : trimmed)
        if (c != QLatin1Char('-')) return false;
    return true;
}

bool is_blank(const QString& line) { return text::strip(line).isEmpty(); }

}  // namespace

std::optional<qsizetype> find_separator_line_index(const QStringList& lines, qsizetype from) {
    for (qsizetype i = std::max<qsizetype>(0, from); i < lines.size(); ++i)
        if (is_separator(lines.at(i))) return i;
    return std::nullopt;
}

ColumnSpans extract_column_spans(const QString& header_line) {
    std::vector<int> starts;
    for (const Word& w : header_words(header_line)) starts.push_back(w.start);
    return spans_from_starts(starts);
}

ColumnSpans extract_column_spans(const QString& header_line, const QStringList& rows) {
    const std::vector<Word> words = header_words(header_line);

    // Words after a wider gap start a column for certain; the lines that respect those
    // columns are the evidence for the others.
    std::vector<int> certain;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (!words[i].single_gap) certain.push_back(words[i].start);

    // A column start past a line's end is open on that line: each line is checked only
    // against the starts it reaches, so the work grows with the lines' length, not with
    // their number times the header's words.
    std::vector<std::vector<Cell>> evidence;
    for (const QString& row : rows) {
        if (is_blank(row)) continue;
        std::vector<Cell> cells = layout(row);
        const int end = end_column(cells);
        bool respects = true;
        for (int start : certain) {
            if (start > end) break;
            if (!open_before(cells, start)) {
                respects = false;
                break;
            }
        }
        if (respects) evidence.push_back(std::move(cells));
    }

    // The words after a single blank that no evidence line has refuted yet, by column.
    std::vector<std::size_t> open;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (words[i].single_gap) open.push_back(i);
    for (const auto& cells : evidence) {
        if (open.empty()) break;
        const int end = end_column(cells);
        const auto reach = std::upper_bound(open.begin(), open.end(), end,
                                            [&](int column, std::size_t w) { return column < words[w].start; });
        const auto kept = std::remove_if(open.begin(), reach, [&](std::size_t w) { return !open_before(cells, words[w].start); });
        open.erase(kept, reach);
    }

    std::vector<int> starts;
    std::size_t next_open = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        bool column_start = true;
        if (i > 0 && words[i].single_gap) {
            column_start = next_open < open.size() && open[next_open] == i;
            if (column_start) ++next_open;
        }
        if (column_start) starts.push_back(words[i].start);
    }
    return spans_from_starts(starts);
}

QStringList slice_row(const QString& line, const ColumnSpans& spans) {
    QStringList fields;
    fields.reserve(spans.size());
    const std::vector<Cell> cells = layout(line);
    std::size_t k = 0;
    for (const ColumnSpan& span : spans) {
        // Skip what lies before this span (text before the first span belongs to none).
        while (k < cells.size() && cells[k].column < span.start) ++k;
        const std::size_t first = k;
        while (k < cells.size() && (!span.end || cells[k].column < *span.end)) ++k;
        if (first == k) {
            fields.append(QString());
        } else {
            const qsizetype from = cells[first].pos;
            const qsizetype to = cells[k - 1].pos + cells[k - 1].size;
            fields.append(text::strip(line.mid(from, to - from)));
        }
    }
    return fields;
}

bool is_table_row(const QString& line, const ColumnSpans& spans) {
    if (spans.size() < 2) return true;
    const std::vector<Cell> cells = layout(line);
    for (qsizetype i = 1; i < spans.size(); ++i)
        if (!open_before(cells, spans.at(i).start)) return false;
    return true;
}

qsizetype table_end_index(const QStringList& lines, qsizetype separator_index) {
    const std::optional<qsizetype> next = find_separator_line_index(lines, separator_index + 1);
    if (!next) return lines.size();
    // The line above the next hyphen line is that table's header.
    return std::max(separator_index + 1, *next - 1);
}

}  // namespace keelgate
