// The exact text rules: white space, lower-casing, code-point order and number reading.

#include "utils/text.h"
#include "utils/text_internal.h"

#include <QChar>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

namespace keelgate::text {

namespace {

// Code points of a QString, one at a time; a lone surrogate stands for itself.
struct CodePointReader {
    const QChar* p;
    const QChar* end;

    bool at_end() const { return p == end; }
    char32_t next() {
        const char16_t u = p->unicode();
        ++p;
        if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(p->unicode())) {
            const char16_t l = p->unicode();
            ++p;
            return QChar::surrogateToUcs4(u, l);
        }
        return u;
    }
};

void append_code_point(QString& out, char32_t c) {
    if (c > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(static_cast<char16_t>(c)));
    }
}

QList<char32_t> to_code_points(const QString& s) {
    QList<char32_t> out;
    out.reserve(s.size());
    CodePointReader r{s.constData(), s.constData() + s.size()};
    while (!r.at_end()) out.append(r.next());
    return out;
}

struct Range {
    char32_t first;
    char32_t last;
};

template <std::size_t N>
bool in_ranges(const Range (&table)[N], char32_t c) {
    const Range* it = std::upper_bound(std::begin(table), std::end(table), c,
                                       [](char32_t v, const Range& r) { return v < r.first; });
    if (it == std::begin(table)) return false;
    --it;
    return c >= it->first && c <= it->last;
}

// Characters that count as cased although their category is not Lu, Ll or Lt
// (Other_Lowercase and Other_Uppercase).
constexpr Range kOtherCased[] = {
    {0x00AA, 0x00AA}, {0x00BA, 0x00BA}, {0x02B0, 0x02B8}, {0x02C0, 0x02C1}, {0x02E0, 0x02E4},
    {0x0345, 0x0345}, {0x037A, 0x037A}, {0x10FC, 0x10FC}, {0x1D2C, 0x1D6A}, {0x1D78, 0x1D78},
    {0x1D9B, 0x1DBF}, {0x2071, 0x2071}, {0x207F, 0x207F}, {0x2090, 0x209C}, {0x2160, 0x217F},
    {0x24B6, 0x24E9}, {0x2C7C, 0x2C7D}, {0xA69C, 0xA69D}, {0xA770, 0xA770}, {0xA7F2, 0xA7F4},
    {0xA7F8, 0xA7F9}, {0xAB5C, 0xAB5F}, {0x10780, 0x10780}, {0x10783, 0x10785}, {0x10787, 0x107B0},
    {0x107B2, 0x107BA}, {0x1F130, 0x1F149}, {0x1F150, 0x1F169}, {0x1F170, 0x1F189},
};

bool is_cased(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
        return true;
    default:
        return in_ranges(kOtherCased, c);
    }
}

bool is_case_ignorable(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        break;
    }
    switch (c) {  // word-break MidLetter, MidNumLet and Single_Quote
    case 0x0027: case 0x002E: case 0x003A: case 0x00B7: case 0x0387: case 0x055F:
    case 0x05F4: case 0x2018: case 0x2019: case 0x2024: case 0x2027: case 0xFE13:
    case 0xFE52: case 0xFE55: case 0xFF07: case 0xFF0E: case 0xFF1A:
        return true;
    default:
        return false;
    }
}

// Capital sigma at position i lower-cases to the final form when a cased letter precedes
// it (case-ignorable characters skipped) and none follows it.
bool is_final_sigma(const QList<char32_t>& cps, qsizetype i) {
    qsizetype j = i - 1;
    while (j >= 0 && is_case_ignorable(cps[j])) --j;
    if (j < 0 || !is_cased(cps[j])) return false;
    j = i + 1;
    while (j < cps.size() && is_case_ignorable(cps[j])) ++j;
    return j == cps.size() || !is_cased(cps[j]);
}

// East Asian Wide and Fullwidth ranges.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693},   {0x26A1, 0x26A1},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},
    {0x27B0, 0x27B0},   {0x27BF, 0x27BF},   {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
    {0x2E80, 0x2E99},   {0x2E9B, 0x2EF3},   {0x2F00, 0x2FD5},   {0x2FF0, 0x2FFB},   {0x3000, 0x303E},
    {0x3041, 0x3096},   {0x3099, 0x30FF},   {0x3105, 0x312F},   {0x3131, 0x318E},   {0x3190, 0x31E3},
    {0x31F0, 0x321E},   {0x3220, 0x3247},   {0x3250, 0x4DBF},   {0x4E00, 0xA48C},   {0xA490, 0xA4C6},
    {0xA960, 0xA97C},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE52},
    {0xFE54, 0xFE66},   {0xFE68, 0xFE6B},   {0xFF01, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
    {0x16FF0, 0x16FF1}, {0x17000, 0x187F7}, {0x18800, 0x18CD5}, {0x18D00, 0x18D08}, {0x1AFF0, 0x1AFF3},
    {0x1AFF5, 0x1AFFB}, {0x1AFFD, 0x1AFFE}, {0x1B000, 0x1B122}, {0x1B132, 0x1B132}, {0x1B150, 0x1B152},
    {0x1B155, 0x1B155}, {0x1B164, 0x1B167}, {0x1B170, 0x1B2FB}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F202}, {0x1F210, 0x1F23B}, {0x1F240, 0x1F248},
    {0x1F250, 0x1F251}, {0x1F260, 0x1F265}, {0x1F300, 0x1F320}, {0x1F32D, 0x1F335}, {0x1F337, 0x1F37C},
    {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3}, {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4},
    {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440}, {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E},
    {0x1F550, 0x1F567}, {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F},
    {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7}, {0x1F6DC, 0x1F6DF},
    {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB}, {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A},
    {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF}, {0x1FA70, 0x1FA7C}, {0x1FA80, 0x1FA88}, {0x1FA90, 0x1FABD},
    {0x1FABF, 0x1FAC5}, {0x1FACE, 0x1FADB}, {0x1FAE0, 0x1FAE8}, {0x1FAF0, 0x1FAF8}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};

// UTF-8 decoding with one U+FFFD per maximal subpart of an ill-formed sequence.
// Returns false as soon as a bad sequence is met when `strict` is set, saying where in
// *error when it is given.
bool decode_utf8(const QByteArray& bytes, QString* out, bool strict, Utf8Error* error = nullptr) {
    const auto fail = [error](qsizetype position, Utf8Error::Reason reason) {
        if (error) *error = Utf8Error{position, reason};
        return false;
    };
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString result;
    result.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b0 = s[i];
        if (b0 < 0x80) {
            // A run of ASCII goes in at once.
            qsizetype end = i + 1;
            while (end < n && s[end] < 0x80) ++end;
            result.append(QLatin1StringView(reinterpret_cast<const char*>(s + i), end - i));
            i = end;
            continue;
        }
        int need = 0;
        char32_t cp = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            need = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            need = 2;
            cp = b0 & 0x0F;
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            need = 3;
            cp = b0 & 0x07;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            if (strict) return fail(i, Utf8Error::Reason::InvalidStart);
            result.append(QChar(QChar::ReplacementCharacter));
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        bool ok = true;
        Utf8Error::Reason reason = Utf8Error::Reason::UnexpectedEnd;
        for (int k = 0; k < need; ++k, ++j) {
            const unsigned char lower_bound = k == 0 ? lo : 0x80;
            const unsigned char upper_bound = k == 0 ? hi : 0xBF;
            if (j >= n || s[j] < lower_bound || s[j] > upper_bound) {
                if (j < n) reason = Utf8Error::Reason::InvalidContinuation;
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[j] & 0x3F);
        }
        if (!ok) {
            if (strict) return fail(i, reason);
            result.append(QChar(QChar::ReplacementCharacter));
            i = j;  // the valid prefix is consumed; the offending byte starts afresh
            continue;
        }
        append_code_point(result, cp);
        i = j;
    }
    *out = result;
    return true;
}

}  // namespace

namespace {
// A printable ASCII character other than the blank: never white space.
bool is_ascii_visible(char16_t c) { return c > 0x20 && c < 0x7F; }
}  // namespace

bool is_space(char32_t c) {
    if (c < 0x80) return c == 0x20 || (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x1F);
    // Beyond ASCII white space lies only at these places; the character tables decide there.
    if (c != 0x85 && c != 0xA0 && c != 0x1680 && (c < 0x2000 || c > 0x205F) && c != 0x3000) return false;
    if (QChar::category(c) == QChar::Separator_Space) return true;
    switch (QChar::direction(c)) {
    case QChar::DirWS:
    case QChar::DirB:
    case QChar::DirS:
        return true;
    default:
        return false;
    }
}

QString lstrip(const QString& s) {
    CodePointReader r{s.constData(), s.constData() + s.size()};
    while (!r.at_end()) {
        const QChar* before = r.p;
        if (!is_space(r.next())) return s.mid(before - s.constData());
    }
    return QString();
}

QString rstrip(const QString& s) {
    const QChar* begin = s.constData();
    qsizetype end = s.size();
    while (end > 0) {
        qsizetype start = end - 1;
        char32_t c = begin[start].unicode();
        if (QChar::isLowSurrogate(c) && start > 0 && QChar::isHighSurrogate(begin[start - 1].unicode())) {
            --start;
            c = QChar::surrogateToUcs4(begin[start].unicode(), begin[start + 1].unicode());
        }
        if (!is_space(c)) break;
        end = start;
    }
    return s.left(end);
}

namespace {
// One UTF-16 unit is white space, ASCII answered on the spot. White space is never beyond
// the Basic Multilingual Plane, so neither half of a surrogate pair is taken for it.
inline bool is_space_unit(char16_t u) {
    if (u < 0x80) return u == 0x20 || (u >= 0x09 && u <= 0x0D) || (u >= 0x1C && u <= 0x1F);
    return is_space(u);
}
}  // namespace

QStringView strip_view(QStringView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && is_space_unit(s[begin].unicode())) ++begin;
    while (end > begin && is_space_unit(s[end - 1].unicode())) --end;
    return s.sliced(begin, end - begin);
}

QString strip(const QString& s) {
    // Most texts start and end with a visible ASCII character: nothing to strip, nothing to copy.
    if (!s.isEmpty() && is_ascii_visible(s.front().unicode()) && is_ascii_visible(s.back().unicode())) return s;
    const QStringView kept = strip_view(s);
    if (kept.isEmpty()) return QString();
    if (kept.size() == s.size()) return s;
    return s.mid(kept.data() - s.constData(), kept.size());
}

bool contains_space(QStringView s) {
    // Every white-space character lies in the Basic Multilingual Plane.
    for (const QChar c : s)
        if (is_space_unit(c.unicode())) return true;
    return false;
}

QStringList split_whitespace(const QString& s) {
    QStringList words;
    QString current;
    bool in_word = false;
    CodePointReader r{s.constData(), s.constData() + s.size()};
    while (!r.at_end()) {
        const char32_t c = r.next();
        if (is_space(c)) {
            if (in_word) words.append(current);
            current.clear();
            in_word = false;
        } else {
            append_code_point(current, c);
            in_word = true;
        }
    }
    if (in_word) words.append(current);
    return words;
}

namespace {

// Calls line(start, length) for each line of `s`, split as split_lines says.
template <typename Line>
void for_each_line(QStringView s, Line line) {
    const char16_t* data = s.utf16();
    const qsizetype n = s.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = data[i];
        if (c >= 0x20 && c < 0x85) {  // printable ASCII, the bulk of any output: no break
            ++i;
            continue;
        }
        switch (c) {
        case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x001C: case 0x001D:
        case 0x001E: case 0x0085: case 0x2028: case 0x2029: {
            line(start, i - start);
            ++i;
            if (c == 0x000D && i < n && data[i] == 0x000A) ++i;
            start = i;
            break;
        }
        default:
            ++i;
        }
    }
    if (start < n) line(start, n - start);
}

}  // namespace

QStringList split_lines(const QString& s) {
    QStringList lines;
    for_each_line(s, [&](qsizetype start, qsizetype length) { lines.append(s.mid(start, length)); });
    return lines;
}

QList<QStringView> split_line_views(QStringView s) {
    QList<QStringView> lines;
    for_each_line(s, [&](qsizetype start, qsizetype length) { lines.append(s.sliced(start, length)); });
    return lines;
}

QString lower_full(const QString& s) {
    const QList<char32_t> cps = to_code_points(s);
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (c == 0x0130) {
            out.append(QChar(u'i'));
            out.append(QChar(char16_t(0x0307)));
        } else if (c == 0x03A3) {
            out.append(QChar(char16_t(is_final_sigma(cps, i) ? 0x03C2 : 0x03C3)));
        } else {
            append_code_point(out, QChar::toLower(c));
        }
    }
    return out;
}

QString lower(const QString& s) {
    // ASCII text, the common case, is lowered in one pass; a text without a capital is
    // handed back shared. Any other character sends the whole text the full way.
    const qsizetype n = s.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(s.constData());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = in[i];
        if (c >= 0x80) return lower_full(s);
        if (c >= u'A' && c <= u'Z') break;
    }
    if (i == n) return s;
    QString out(n, Qt::Uninitialized);
    char16_t* data = reinterpret_cast<char16_t*>(out.data());
    std::copy(in, in + i, data);
    for (; i < n; ++i) {
        const char16_t c = in[i];
        if (c >= 0x80) return lower_full(s);
        data[i] = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    }
    return out;
}

int compare_code_points(const QString& a, const QString& b) {
    // Unit by unit up to the first difference. Two units that are no surrogates are the
    // code points themselves; otherwise the texts are read as code points from the start of
    // the one holding the difference (a high surrogate always starts one).
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype i = std::mismatch(pa, pa + common, pb).first - pa;
    if (i == common) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    if (!pa[i].isSurrogate() && !pb[i].isSurrogate()) return pa[i] < pb[i] ? -1 : 1;
    if (i > 0 && pa[i - 1].isHighSurrogate()) --i;
    CodePointReader ra{a.constData() + i, a.constData() + a.size()};
    CodePointReader rb{b.constData() + i, b.constData() + b.size()};
    while (!ra.at_end() && !rb.at_end()) {
        const char32_t ca = ra.next();
        const char32_t cb = rb.next();
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (ra.at_end() && rb.at_end()) return 0;
    return ra.at_end() ? -1 : 1;
}

QString decode_console_output(const QByteArray& bytes) {
    QString decoded;
    decode_utf8(bytes, &decoded, false);
    QString out;
    out.reserve(decoded.size());
    const qsizetype n = decoded.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = decoded.at(i);
        if (c == u'\r') {
            out.append(QChar(u'\n'));
            if (i + 1 < n && decoded.at(i + 1) == u'\n') ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

bool decode_utf8_strict(const QByteArray& bytes, QString* out, Utf8Error* error) {
    QString decoded;
    if (!decode_utf8(bytes, &decoded, true, error)) return false;
    if (out) *out = decoded;
    return true;
}

QString fill_placeholders(const QString& text, const QStringList& values) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (text.at(i) == u'{') {
            qsizetype j = i + 1;
            qsizetype index = 0;
            bool digits = false;
            while (j < n && text.at(j) >= u'0' && text.at(j) <= u'9') {
                if (index < 1000000) index = index * 10 + (text.at(j).unicode() - u'0');
                digits = true;
                ++j;
            }
            if (digits && j < n && text.at(j) == u'}' && index < values.size()) {
                out.append(values.at(index));
                i = j + 1;
                continue;
            }
        }
        out.append(text.at(i));
        ++i;
    }
    return out;
}

int display_width(char32_t c) {
    // Before the first combining mark (U+0300) every character but NUL takes one column,
    // the soft hyphen included.
    if (c < 0x300) return c == 0 ? 0 : 1;
    if (c > 0x10FFFF) return 1;
    if (c >= 0x1160 && c <= 0x11FF) return 0;  // Hangul medial vowels and final consonants join the syllable
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        if (c == 0x00AD) return 1;  // the soft hyphen is shown
        return 0;
    default:
        break;
    }
    return in_ranges(kWide, c) ? 2 : 1;
}

QString strip_quotes(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s.at(begin) == u'"') ++begin;
    while (end > begin && s.at(end - 1) == u'"') --end;
    return s.mid(begin, end - begin);
}

std::optional<qint64> parse_integer(const QString& s) {
    const QString trimmed = strip(s);
    qsizetype i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed.at(i) == u'+' || trimmed.at(i) == u'-')) {
        negative = trimmed.at(i) == u'-';
        ++i;
    }
    if (i == trimmed.size()) return std::nullopt;
    // Accumulated as a negative number, so that the lowest value fits too.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; i < trimmed.size(); ++i) {
        const char16_t c = trimmed.at(i).unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c - u'0';
        if (value < (lowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    if (value == lowest) return std::nullopt;
    return -value;
}

QString whole_milliseconds(qint64 nanoseconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(nanoseconds) / 1e6);
    return QString::fromLatin1(buf);
}

}  // namespace keelgate::text
