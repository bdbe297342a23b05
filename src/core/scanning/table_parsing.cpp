// The fixed-width console tables: the column spans found from the header, rows cut into fields.

#include "core/scanning/table_parsing.h"

#include "utils/text.h"

#include <QChar>
#include <QStringView>

#include <algorithm>
#include <vector>

namespace keelgate {

namespace {

// White space, with ASCII answered on the spot.
bool is_space(char32_t c) {
    if (c < 0x80) return c == 0x20 || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F);
    return text::is_space(c);
}

// Whether a UTF-16 unit is a whole character of one display column. In a line made only
// of such units a display column is simply an offset.
bool takes_one_column(char16_t u) {
    if (u < 0x300) return u != 0;  // ASCII and the Latin letters, NUL aside
    if (QChar::isSurrogate(u)) return false;
    return text::display_width(u) == 1;
}

// One character of a line as the console lays it out.
struct Cell {
    qsizetype pos = 0;   // offset in the line (UTF-16 units)
    qsizetype size = 1;  // 1, or 2 for a character beyond U+FFFF
    char32_t code = 0;
    int column = 0;      // first display column; a zero-width character takes its base's
    int width = 1;       // display columns it covers
};

}  // namespace

// A line laid out once as the console shows it, for every question asked of it after.
// A line whose characters all take one column (most lines) keeps no per-character
// layout at all: its columns are its offsets.
class Table::Line {
public:
    explicit Line(QStringView line) : text_(line) {
        const qsizetype n = line.size();
        if (!std::all_of(line.begin(), line.end(), [](QChar c) { return takes_one_column(c.unicode()); })) lay_out_cells();
        end_column_ = one_column() ? static_cast<int>(n) : cells_end_column();
    }


    bool blank() const { return text::strip_view(text_).isEmpty(); }

    // The display column just past the line's last character.
    int end_column() const { return end_column_; }

    // Whether the line has white space, or its end, just in front of display column `start`.
    bool open_before(int start) const {
        if (start <= 0) return true;
        const int column = start - 1;
        if (one_column()) return column >= text_.size() || is_space(text_[column].unicode());
        const Cell* c = cell_at(column);
        return c == nullptr || is_space(c->code);
    }

    // Whether every column after the first starts right after white space or past the end.
    bool is_row(const ColumnSpans& spans) const {
        for (qsizetype i = 1; i < spans.size(); ++i)
            if (!open_before(spans.at(i).start)) return false;
        return true;
    }

    QStringList slice(const ColumnSpans& spans) const {
        QStringList fields;
        fields.reserve(spans.size());
        qsizetype k = 0;  // the next character not yet given to a span
        for (const ColumnSpan& span : spans) {
            // What lies before this span is skipped (text before the first span belongs to none).
            qsizetype from = 0;
            qsizetype to = 0;
            if (one_column()) {
                const qsizetype count = text_.size();
                k = std::clamp<qsizetype>(span.start, k, count);
                from = k;
                k = span.end ? std::clamp<qsizetype>(*span.end, k, count) : count;
                to = k;
            } else {
                const qsizetype count = static_cast<qsizetype>(cells_.size());
                while (k < count && cells_[k].column < span.start) ++k;
                const qsizetype first = k;
                while (k < count && (!span.end || cells_[k].column < *span.end)) ++k;
                if (first < k) {
                    from = cells_[first].pos;
                    to = cells_[k - 1].pos + cells_[k - 1].size;
                }
            }
            const QStringView field = text::strip_view(text_.sliced(from, to - from));
            fields.append(field.isEmpty() ? QString() : field.toString());
        }
        return fields;
    }

    // The field of the span from display column `start` to `end` (absent: to the line's
    // end), trimmed: the characters whose first column lies in it. The spans of a table
    // follow one another, so this is what slice() gives for the span.
    QStringView field(int start, std::optional<int> end) const {
        qsizetype from = 0;
        qsizetype to = 0;
        if (one_column()) {
            const qsizetype count = text_.size();
            from = std::clamp<qsizetype>(start, 0, count);
            to = end ? std::clamp<qsizetype>(*end, from, count) : count;
        } else {
            const auto column_before = [](const Cell& cell, int column) { return cell.column < column; };
            const auto first = std::lower_bound(cells_.begin(), cells_.end(), start, column_before);
            const auto last = end ? std::lower_bound(first, cells_.end(), *end, column_before) : cells_.end();
            if (first == last) return {};
            from = first->pos;
            to = (last - 1)->pos + (last - 1)->size;
        }
        return text::strip_view(text_.sliced(from, to - from));
    }

    // Calls visit(code, column) for each character in order.
    template <typename Visit>
    void for_each_character(Visit visit) const {
        if (one_column()) {
            for (qsizetype i = 0; i < text_.size(); ++i) visit(char32_t(text_[i].unicode()), static_cast<int>(i));
        } else {
            for (const Cell& c : cells_) visit(c.code, c.column);
        }
    }

private:
    bool one_column() const { return cells_.empty(); }

    void lay_out_cells() {
        const qsizetype n = text_.size();
        const char16_t* data = text_.utf16();
        cells_.reserve(static_cast<std::size_t>(n));
        int column = 0;
        int base_column = 0;
        for (qsizetype i = 0; i < n;) {
            Cell cell;
            cell.pos = i;
            const char16_t u = data[i];
            if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(data[i + 1])) {
                cell.code = QChar::surrogateToUcs4(u, data[i + 1]);
                cell.size = 2;
            } else {
                cell.code = u;
            }
            cell.width = takes_one_column(u) ? 1 : text::display_width(cell.code);
            if (cell.width == 0) {
                cell.column = cells_.empty() ? 0 : base_column;
            } else {
                cell.column = column;
                base_column = column;
                column += cell.width;
            }
            cells_.push_back(cell);
            i += cell.size;
        }
    }

    int cells_end_column() const {
        for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
            if (it->width > 0) return it->column + it->width;
        return 0;
    }

    // The character covering display column `column`, or nullptr when the line ends before it.
    const Cell* cell_at(int column) const {
        // Columns only grow along the line: the last cell starting at or before `column`...
        const auto after = std::upper_bound(cells_.begin(), cells_.end(), column,
                                            [](int c, const Cell& cell) { return c < cell.column; });
        // ...and back past zero-width marks to the character that covers it.
        for (auto it = after; it != cells_.begin();) {
            const Cell& c = *--it;
            if (c.width == 0) continue;
            return c.column + c.width > column ? &c : nullptr;
        }
        return nullptr;
    }

    QStringView text_;
    std::vector<Cell> cells_;  // empty when every character takes one column
    int end_column_ = 0;
};

namespace {

using Line = Table::Line;

struct Word {
    int start = 0;            // display column of its first character
    bool single_gap = false;  // exactly one white-space character before it, after a word
};

std::vector<Word> header_words(const Line& header) {
    std::vector<Word> words;
    bool in_word = false;
    int gap = 0;  // white-space characters since the last word
    header.for_each_character([&](char32_t code, int column) {
        if (is_space(code)) {
            in_word = false;
            ++gap;
            return;
        }
        if (!in_word) {
            words.push_back({column, !words.empty() && gap == 1});
            in_word = true;
        }
        gap = 0;
    });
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

ColumnSpans spans_over(const Line& header, const std::vector<Line>& rows) {
    const std::vector<Word> words = header_words(header);

    // Words after a wider gap start a column for certain; the lines that respect those
    // columns are the evidence for the others.
    std::vector<int> certain;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (!words[i].single_gap) certain.push_back(words[i].start);

    // A column start past a line's end is open on that line: each line is checked only
    // against the starts it reaches, so the work grows with the lines' length, not with
    // their number times the header's words.
    std::vector<const Line*> evidence;
    for (const Line& row : rows) {
        if (row.blank()) continue;
        const int end = row.end_column();
        bool respects = true;
        for (int start : certain) {
            if (start > end) break;
            if (!row.open_before(start)) {
                respects = false;
                break;
            }
        }
        if (respects) evidence.push_back(&row);
    }

    // The words after a single blank that no evidence line has refuted yet, by column.
    std::vector<std::size_t> open;
    for (std::size_t i = 1; i < words.size(); ++i)
        if (words[i].single_gap) open.push_back(i);
    for (const Line* line : evidence) {
        if (open.empty()) break;
        const int end = line->end_column();
        const auto reach = std::upper_bound(open.begin(), open.end(), end,
                                            [&](int column, std::size_t w) { return column < words[w].start; });
        const auto kept =
            std::remove_if(open.begin(), reach, [&](std::size_t w) { return !line->open_before(words[w].start); });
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

bool is_separator(QStringView line) {
    const QStringView trimmed = text::strip_view(line);
    if (trimmed.size() < 3) return false;
    for (const QChar c : trimmed)
        if (c != QLatin1Char('-')) return false;
    return true;
}

template <typename Lines>
std::optional<qsizetype> find_separator(const Lines& lines, qsizetype from) {
    for (qsizetype i = std::max<qsizetype>(0, from); i < lines.size(); ++i)
        if (is_separator(lines.at(i))) return i;
    return std::nullopt;
}

template <typename Lines>
qsizetype table_end(const Lines& lines, qsizetype separator_index) {
    const std::optional<qsizetype> next = find_separator(lines, separator_index + 1);
    if (!next) return lines.size();
    // The line above the next hyphen line is that table's header.
    return std::max(separator_index + 1, *next - 1);
}

std::vector<Line> lay_out(const QStringList& lines) {
    std::vector<Line> laid_out;
    laid_out.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines) laid_out.emplace_back(line);
    return laid_out;
}

}  // namespace

std::optional<qsizetype> find_separator_line_index(const QStringList& lines, qsizetype from) {
    return find_separator(lines, from);
}

ColumnSpans extract_column_spans(const QString& header_line) {
    std::vector<int> starts;
    for (const Word& w : header_words(Line(header_line))) starts.push_back(w.start);
    return spans_from_starts(starts);
}

ColumnSpans extract_column_spans(const QString& header_line, const QStringList& rows) {
    return spans_over(Line(header_line), lay_out(rows));
}

QStringList slice_row(const QString& line, const ColumnSpans& spans) { return Line(line).slice(spans); }

bool is_table_row(const QString& line, const ColumnSpans& spans) {
    if (spans.size() < 2) return true;
    return Line(line).is_row(spans);
}

qsizetype table_end_index(const QStringList& lines, qsizetype separator_index) {
    return table_end(lines, separator_index);
}

Table::Table() = default;
Table::Table(Table&&) noexcept = default;
Table& Table::operator=(Table&&) noexcept = default;
Table::~Table() = default;

std::optional<Table> Table::read(const QString& output) {
    const QList<QStringView> lines = text::split_line_views(output);
    const std::optional<qsizetype> separator = find_separator(lines, 0);
    if (!separator || *separator == 0) return std::nullopt;
    const qsizetype end = table_end(lines, *separator);

    Table table;
    table.output_ = output;
    std::vector<Line>& body = table.rows_;
    body.reserve(static_cast<std::size_t>(end - *separator - 1));
    for (qsizetype i = *separator + 1; i < end; ++i) body.emplace_back(lines.at(i));
    table.spans_ = spans_over(Line(lines.at(*separator - 1)), body);
    // The lines below the header that are rows, in their order.
    body.erase(std::remove_if(body.begin(), body.end(),
                              [&](const Line& line) { return line.blank() || !line.is_row(table.spans_); }),
               body.end());
    return table;
}

qsizetype Table::row_count() const { return static_cast<qsizetype>(rows_.size()); }

QStringView Table::field(qsizetype row, qsizetype column) const {
    const ColumnSpan& span = spans_.at(column);
    return rows_[static_cast<std::size_t>(row)].field(span.start, span.end);
}

}  // namespace keelgate
