#pragma once
// Text rules shared by the parsers and the data files. Qt's own helpers differ in
// small but visible ways (white space, lower-casing, ordering), so these are exact.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace keelgate::text {

// Unicode white space: general category Zs, or bidirectional class WS, B or S
// (tab, LF, VT, FF, CR, U+001C..U+001F, U+0085, U+2028, U+2029, the space separators).
bool is_space(char32_t c);

// Whether the text holds a white-space character anywhere.
bool contains_space(QStringView s);

// Leading and trailing white space removed (by the class above).
QString strip(const QString& s);
// The same as a view into `s`, copying nothing.
QStringView strip_view(QStringView s);
QString lstrip(const QString& s);
QString rstrip(const QString& s);

// Double quotes off both ends, as many as there are.
QString strip_quotes(const QString& s);

// A base-10 integer: white space around it (by the class above) and a leading sign
// are accepted, nothing else. Absent when the text is no integer or does not fit.
std::optional<qint64> parse_integer(const QString& s);

// Whole milliseconds of a duration given in nanoseconds, as log lines show it.
QString whole_milliseconds(qint64 nanoseconds);

// Words separated by runs of white space; no empty words.
QStringList split_whitespace(const QString& s);

// Lines split at every line break: LF, CR, CR LF, VT, FF, U+001C, U+001D, U+001E,
// U+0085, U+2028, U+2029. The breaks are not kept; a break at the very end yields
// no further empty line.
QStringList split_lines(const QString& s);
// The same lines as views into `s`, copying nothing.
QList<QStringView> split_line_views(QStringView s);

// Full Unicode lower-casing (special casings included, Greek final sigma in context).
QString lower(const QString& s);

// Comparison by Unicode code point (not by UTF-16 unit): <0, 0, >0.
int compare_code_points(const QString& a, const QString& b);
inline bool less_code_points(const QString& a, const QString& b) { return compare_code_points(a, b) < 0; }

// Console output of a tool: UTF-8 with each undecodable sequence replaced by one
// U+FFFD (maximal subparts, as the Unicode standard recommends), CR LF and lone CR
// turned into LF.
QString decode_console_output(const QByteArray& bytes);

// Where strict UTF-8 decoding stopped: the position of the first byte of the bad
// sequence, and what was wrong with it.
struct Utf8Error {
    enum class Reason { InvalidStart, UnexpectedEnd, InvalidContinuation };
    qsizetype position = 0;
    Reason reason = Reason::InvalidStart;
};

// Strict UTF-8 decoding: false when the bytes are not valid UTF-8, with *error set
// when it is given.
bool decode_utf8_strict(const QByteArray& bytes, QString* out, Utf8Error* error = nullptr);

// Fills "{0}", "{1}", ... in one pass: text put in for one placeholder is never
// scanned again. Placeholders without a value stay as written.
QString fill_placeholders(const QString& text, const QStringList& values);

// Display width of one code point as a console lays it out: 2 for East Asian wide
// and full-width characters, 0 for combining marks and zero-width characters, else 1.
int display_width(char32_t c);

}  // namespace keelgate::text
