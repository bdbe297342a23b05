#pragma once
// Cutting a fixed-width console table into fields: a header line of column names, a line
// of hyphens under it, one line per row, each column beginning where its name begins in
// the header. Only the positions of the header's words are used, never the words, so a
// translated header is cut the same way.
//
// Positions are display columns, as a console lays the text out: East Asian wide and
// full-width characters take two columns, combining marks none, every other character
// one. For text of one-column characters a column is simply a character offset.
//
// Nothing here knows any tool: the callers decide what the columns mean.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

namespace keelgate {

// One column: from `start` (included) to `end` (excluded), in display columns; the last
// column has no end and runs to the end of whatever line is cut.
struct ColumnSpan {
    int start = 0;
    std::optional<int> end;

    bool operator==(const ColumnSpan&) const = default;
};
using ColumnSpans = QList<ColumnSpan>;

// Index of the first line, at `from` or after, that is a separator: after trimming white
// space, at least three characters, all hyphen-minus. Absent when there is none.
std::optional<qsizetype> find_separator_line_index(const QStringList& lines, qsizetype from = 0);

// The spans of a header line: one column per maximal run of non-white-space characters,
// each reaching to the start of the next. Empty for a line without such a run.
ColumnSpans extract_column_spans(const QString& header_line);

// The spans of a header line read together with the lines below it, for headers whose
// column names may hold a blank (Korean "사용 가능" is one column). A header word that
// follows the word before it after a single white-space character starts a column only
// where the rows have white space (or their end) just in front of it; where a row holds
// a character there, the word belongs to the column before it. Lines that run across
// the columns that are certain (closing notes) are not taken as evidence.
ColumnSpans extract_column_spans(const QString& header_line, const QStringList& rows);

// The fields of one line, one per span, each trimmed. A character belongs to the span
// in which its first display column lies; characters before the first span are dropped.
QStringList slice_row(const QString& line, const ColumnSpans& spans);

// Whether a line can be a row of the table: every column after the first starts right
// after white space (the character in front of its start is white space, or the line
// ends before it). Closing notes that run across the columns are not rows.
bool is_table_row(const QString& line, const ColumnSpans& spans);

// One past the last line of the table whose separator is at `separator_index`: the
// table ends where a second table begins (its header, the line above its own hyphen
// line), else at the end of the lines.
qsizetype table_end_index(const QStringList& lines, qsizetype separator_index);

// The first table of a tool's output, read once: the header's spans and the row lines,
// each laid out once for all that is asked of it.
class Table {
public:
    // The first table of an output cut into lines as text::split_lines does: the header is
    // the line above the first separator line, the rows are the lines from below it to
    // table_end_index that are neither blank nor notes that run across the columns
    // (is_table_row). Absent when there is no separator line or no line above it.
    static std::optional<Table> read(const QString& output);

    // Of the header, read together with the lines below it (extract_column_spans).
    const ColumnSpans& spans() const { return spans_; }
    qsizetype row_count() const;

    // One field, as slice_row cuts it: a view into the output, valid while the table lives.
    QStringView field(qsizetype row, qsizetype column) const;

    class Line;  // a line's layout, kept in the source file

    Table(Table&&) noexcept;
    Table& operator=(Table&&) noexcept;
    ~Table();

private:
    Table();

    QString output_;  // what the lines and fields view
    ColumnSpans spans_;
    std::vector<Line> rows_;
};

}  // namespace keelgate
