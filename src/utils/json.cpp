// The JSON toolkit: the parser that keeps key order and number spelling, and the writers.

#include "utils/json.h"

#include "utils/text.h"

#include <QHash>


namespace keelgate::json {

// ---------------------------------------------------------------------------
// Value

Value::Value() = default;

// A default-constructed Value already has Kind::Null, so null() only puts a name to it. The other
// factories start from the same null value and set the kind together with the one field that kind
// uses.
Value Value::null() { return Value(); }

Value Value::boolean(bool b) {
    Value v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
}

// The spelling is stored without a check and write_value later copies it out unchanged, so the
// caller must pass text that is valid as a number in the file.
Value Value::number(const QString& spelling) {
    Value v;
    v.kind_ = Kind::Number;
    v.text_ = spelling;
    return v;
}

// QString::number gives an optional minus and decimal digits, so is_integer() holds for the
// result.
Value Value::integer(qint64 n) { return number(QString::number(n)); }

Value Value::string(const QString& s) {
    Value v;
    v.kind_ = Kind::String;
    v.text_ = s;
    return v;
}

Value Value::array(Array elements) {
    Value v;
    v.kind_ = Kind::Array;
    // The container sits behind a shared_ptr, so copying a Value copies a pointer and not the
    // whole tree. The non-const accessors below separate the copies before a change.
    v.array_ = std::make_shared<Array>(std::move(elements));
    return v;
}

Value Value::object(Object members) {
    Value v;
    v.kind_ = Kind::Object;
    v.object_ = std::make_shared<Object>(std::move(members));
    return v;
}

// Judges the spelling and not the size: "-3" and a number too long for qint64 pass, while "1.0",
// "1e3" and "NaN" fail on their first character that is no digit.
bool Value::is_integer() const {
    if (kind_ != Kind::Number || text_.isEmpty()) return false;
    qsizetype i = text_.startsWith(u'-') ? 1 : 0;
    // A lone "-" has no digit after the sign; without this test the loop would run zero times and
    // the result would be true.
    if (i >= text_.size()) return false;
    for (; i < text_.size(); ++i) {
        if (text_.at(i) < u'0' || text_.at(i) > u'9') return false;
    }
    return true;
}

namespace {
// Gives the const accessors something to refer to when a value holds no container. Being static,
// it outlives each reference handed out.
const Array& empty_array() {
    static const Array a;
    return a;
}
const Object& empty_object() {
    static const Object o;
    return o;
}
}  // namespace

// Works on a value of another kind too: with no array_ the shared empty list comes back, so
// callers can loop without asking for the kind first.
const Array& Value::elements() const { return array_ ? *array_ : empty_array(); }
const Object& Value::members() const { return object_ ? *object_ : empty_object(); }

// Copies of a value share their containers until one of them is changed.
Array& Value::elements() {
    // Makes the container if there is none, or clones it when another Value shares it, so the
    // caller's change stays in this value. kind_ is not touched, so call this on array values. The
    // sharing test runs only here: fetch the reference again after copying the value, since a
    // reference kept from before the copy would write into the list both now share.
    if (!array_)
        array_ = std::make_shared<Array>();
    else if (array_.use_count() > 1)
        array_ = std::make_shared<Array>(*array_);
    return *array_;
}

Object& Value::members() {
    // Same rule as elements(): create, or clone when shared, then hand out the reference. The
    // clone is one level deep; nested values go on sharing their own containers until they are
    // changed in turn.
    if (!object_)
        object_ = std::make_shared<Object>();
    else if (object_.use_count() > 1)
        object_ = std::make_shared<Object>(*object_);
    return *object_;
}

// A linear scan that returns the first match. The pointer leads into this value's member list, so
// it must not be used after that list is changed or released.
const Value* Value::find(const QString& key) const {
    if (kind_ != Kind::Object || !object_) return nullptr;
    for (const Member& m : *object_) {
        if (m.first == key) return &m.second;
    }
    return nullptr;
}

// Same kind and same content; numbers by spelling; object members in order.
bool Value::operator==(const Value& other) const {
    // Comparing the kinds first matters because numbers and strings share text_: without it the
    // number 1 would equal the string "1".
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::Null:
        return true;
    case Kind::Bool:
        return bool_ == other.bool_;
    // Compared as text, 1 and 1.0 are different, and NaN equals NaN.
    case Kind::Number:
    case Kind::String:
        return text_ == other.text_;
    case Kind::Array:
        // On const values this picks the const accessors, so comparing never clones a container.
        // The list comparison calls this operator again for each pair of elements.
        return elements() == other.elements();
    case Kind::Object:
        return members() == other.members();
    }
    return false;
}

QString text_of(const Value& value) {
    if (value.is_string()) return value.as_string();
    if (value.is_number()) return value.number_text();
    // The compact writer puts out ASCII only, so fromUtf8 loses nothing. Strings were returned
    // earlier because the writer would add quotes and escapes to them.
    return QString::fromUtf8(write_compact_ascii(value));
}

bool is_falsy(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Null: return true;
    case Value::Kind::Bool: return !value.as_bool();
    // Converting to double lets each spelling of zero count as zero, and -0.0 compares equal to
    // 0.0.
    case Value::Kind::Number: return value.number_text().toDouble() == 0.0;
    case Value::Kind::String: return value.as_string().isEmpty();
    case Value::Kind::Array: return value.elements().isEmpty();
    case Value::Kind::Object: return value.members().isEmpty();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Reader

namespace {

// The parser recurses once per nested container, so this bounds the stack a document can use. The
// outermost container has depth 1: 900 nested arrays are read, and the 901st opening bracket
// fails.
constexpr int kMaxDepth = 900;

// Thrown by Parser::fail and caught in parse(), which adds the line and column. It does not leave
// this source file.
struct ParseError {
    QString message;
    qsizetype pos;  // in UTF-16 units
};

// Reads the document's UTF-16 text as it is. A character above U+FFFF is a surrogate pair
// here: inside a string it is copied as it stands, anywhere else it is no JSON (and so an
// error). Error positions count characters, as the messages have always done.
class Parser {
public:
    // Keeps a pointer into doc and not a copy, so doc must stay alive and unchanged as long as the
    // parser is used, where() included.
    explicit Parser(const QString& doc)
        : text_(reinterpret_cast<const char16_t*>(doc.constData())), size_(doc.size()) {}

    Value parse_document() {
        skip_ws();
        Value v = parse_value(0);
        skip_ws();
        if (pos_ != size_) fail(QStringLiteral("Extra data"), pos_);
        return v;
    }

    // "line L column C (char N)" for a position in UTF-16 units, counted in characters.
    QString where(qsizetype pos) const {
        int line = 1;
        qsizetype chars = 0;
        qsizetype chars_at_last_nl = -1;
        for (qsizetype i = 0; i < pos && i < size_; ++i) {
            const char16_t c = text_[i];
            // The second half of a surrogate pair is skipped, so the pair counts as one character.
            if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(text_[i - 1])) continue;
            if (c == u'\n') {
                ++line;
                chars_at_last_nl = chars;
            }
            ++chars;
        }
        return QStringLiteral("line %1 column %2 (char %3)").arg(line).arg(chars - chars_at_last_nl).arg(chars);
    }

private:
    // Reading past the end gives 0, which equals none of the characters the grammar looks for, so
    // look-ahead needs no bounds test of its own. A NUL inside the text also reads as 0; only a
    // comparison with size_ tells the two apart.
    char16_t at(qsizetype i) const { return i < size_ ? text_[i] : 0; }

    [[noreturn]] void fail(const QString& message, qsizetype pos) const { throw ParseError{message, pos}; }

    void skip_ws() {
        while (pos_ < size_) {
            const char16_t c = text_[pos_];
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') break;
            ++pos_;
        }
    }

    // Moves pos_ only when the whole word is there, so after a failed match the error still points
    // at the word's first character. What follows the word is left to the caller.
    bool match(const char* word) {
        qsizetype i = pos_;
        for (const char* p = word; *p; ++p, ++i) {
            if (at(i) != char16_t(static_cast<unsigned char>(*p)) || i >= size_) return false;
        }
        pos_ = i;
        return true;
    }

    // Picks the reader from the first character, which must not be white space: callers skip that
    // first. depth is the number of containers around this value, and the object and array readers
    // get it plus one.
    Value parse_value(int depth) {
        if (pos_ >= size_) fail(QStringLiteral("Expecting value"), pos_);
        const char16_t c = text_[pos_];
        switch (c) {
        case u'"': {
            const qsizetype start = pos_;
            ++pos_;
            // start is the position of the opening quote, which an unterminated string is reported
            // at.
            return Value::string(parse_string_body(start));
        }
        case u'{':
            return parse_object(depth + 1);
        case u'[':
            return parse_array(depth + 1);
        case u'n':
            if (match("null")) return Value::null();
            break;
        case u't':
            if (match("true")) return Value::boolean(true);
            break;
        case u'f':
            if (match("false")) return Value::boolean(false);
            break;
        case u'N':
            if (match("NaN")) return Value::number(QStringLiteral("NaN"));
            break;
        case u'I':
            if (match("Infinity")) return Value::number(QStringLiteral("Infinity"));
            break;
        case u'-':
            if (match("-Infinity")) return Value::number(QStringLiteral("-Infinity"));
            // A minus that does not begin "-Infinity" may still begin a number such as -5.
            [[fallthrough]];
        default:
            if (c == u'-' || (c >= u'0' && c <= u'9')) {
                if (auto n = parse_number()) return *n;
            }
            break;
        }
        // Reached by an unknown character, a misspelled word and a minus without a digit. pos_ has
        // not moved in these cases, so the message points at the value's start.
        fail(QStringLiteral("Expecting value"), pos_);
    }

    static bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?
    std::optional<Value> parse_number() {
        qsizetype i = pos_;
        if (at(i) == u'-') ++i;
        // Nothing is consumed here, so parse_value can report the error at the sign or the
        // character itself.
        if (i >= size_ || !is_digit(at(i))) return std::nullopt;
        // A leading zero stands alone: of "01" only "0" is read, and the "1" left over makes the
        // caller fail, at the top level with "Extra data".
        if (at(i) == u'0') {
            ++i;
        } else {
            while (i < size_ && is_digit(at(i))) ++i;
        }
        // The point belongs to the number only if a digit follows; "1." is read as "1" and the
        // point is left for the caller to refuse.
        if (at(i) == u'.' && i + 1 < size_ && is_digit(at(i + 1))) {
            i += 2;
            while (i < size_ && is_digit(at(i))) ++i;
        }
        if ((at(i) == u'e' || at(i) == u'E') && i < size_) {
            // Looks ahead with j and commits to i only once a digit is found, so "2e+x" gives the
            // number 2 and leaves "e+x" unread.
            qsizetype j = i + 1;
            if (at(j) == u'+' || at(j) == u'-') ++j;
            if (j < size_ && is_digit(at(j))) {
                while (j < size_ && is_digit(at(j))) ++j;
                i = j;
            }
        }
        // The text is kept without conversion; this is how 1.0 and integers too big for 64 bits
        // come out of the writers as they went in.
        QString spelling(reinterpret_cast<const QChar*>(text_ + pos_), i - pos_);
        pos_ = i;
        return Value::number(spelling);
    }

    int hex4(qsizetype i) const {
        // Returns -1 when fewer than four units are left, as for a unit that is no hex digit, so
        // callers have one test for a bad escape.
        if (i + 4 > size_) return -1;
        int v = 0;
        for (qsizetype k = i; k < i + 4; ++k) {
            const char16_t c = text_[k];
            int d;
            if (c >= u'0' && c <= u'9')
                d = int(c - u'0');
            else if (c >= u'a' && c <= u'f')
                d = int(c - u'a') + 10;
            else if (c >= u'A' && c <= u'F')
                d = int(c - u'A') + 10;
            else
                return -1;
            v = v * 16 + d;
        }
        return v;
    }

    // The end of the run of units from `from` that stand for themselves in a string.
    qsizetype plain_run_end(qsizetype from) const {
        qsizetype end = from;
        while (end < size_) {
            const char16_t c = text_[end];
            if (c < 0x20 || c == u'"' || c == u'\\') break;
            ++end;
        }
        return end;
    }

    // Reads after the opening quote (at `start`) up to and including the closing one.
    QString parse_string_body(qsizetype start) {
        // The usual string has no escape: it is made at once, at its size.
        qsizetype end = plain_run_end(pos_);
        // Anything else that ended the run (an escape, a control character, the end of the text)
        // goes to the loop below, which starts again from pos_, still just after the opening
        // quote.
        if (end < size_ && text_[end] == u'"') {
            QString out;  // "" stays a null text, as a string built up from nothing is
            if (end > pos_) out = QString(reinterpret_cast<const QChar*>(text_ + pos_), end - pos_);
            pos_ = end + 1;
            return out;
        }
        QString out;
        for (;;) {
            // Reported at the opening quote, because the end of the text says little about which
            // string was left open.
            if (pos_ >= size_) fail(QStringLiteral("Unterminated string starting at"), start);
            const char16_t c = text_[pos_];
            if (c == u'"') {
                ++pos_;
                return out;
            }
            if (c < 0x20) fail(QStringLiteral("Invalid control character at"), pos_);
            if (c != u'\\') {
                // A run of units that stand for themselves (surrogate pairs included) goes in at once.
                end = plain_run_end(pos_);
                out.append(reinterpret_cast<const QChar*>(text_ + pos_), end - pos_);
                pos_ = end;
                continue;
            }
            // Kept because pos_ moves on to the letter, while an unknown escape is reported at its
            // backslash.
            const qsizetype esc = pos_;
            ++pos_;
            if (pos_ >= size_) fail(QStringLiteral("Unterminated string starting at"), start);
            const char16_t e = text_[pos_];
            switch (e) {
            case u'"': out.append(u'"'); ++pos_; break;
            case u'\\': out.append(u'\\'); ++pos_; break;
            case u'/': out.append(u'/'); ++pos_; break;
            case u'b': out.append(u'\b'); ++pos_; break;
            case u'f': out.append(u'\f'); ++pos_; break;
            case u'n': out.append(u'\n'); ++pos_; break;
            case u'r': out.append(u'\r'); ++pos_; break;
            case u't': out.append(u'\t'); ++pos_; break;
            case u'u': {
                const int u = hex4(pos_ + 1);
                if (u < 0) fail(QStringLiteral("Invalid \\uXXXX escape"), esc + 1);
                // Passes the u and its four digits, so pos_ is now where a second escape would
                // start.
                pos_ += 5;
                if (u >= 0xD800 && u <= 0xDBFF && at(pos_) == u'\\' && at(pos_ + 1) == u'u') {
                    const int low = hex4(pos_ + 2);
                    if (low < 0) fail(QStringLiteral("Invalid \\uXXXX escape"), pos_ + 1);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        out.append(QChar(static_cast<char16_t>(u)));
                        out.append(QChar(static_cast<char16_t>(low)));
                        pos_ += 6;
                        break;
                    }
                }
                out.append(QChar(static_cast<char16_t>(u)));
                break;
            }
            default:
                fail(QStringLiteral("Invalid \\escape"), esc);
            }
        }
    }

    Value parse_object(int depth) {
        // Tested before any member is read, so the recursion stops at the limit and the error
        // points at the opening brace.
        if (depth > kMaxDepth) fail(QStringLiteral("Nesting too deep"), pos_);
        ++pos_;  // '{'
        Object members;
        // Maps each key to its index in members, so finding a repeated key does not need a scan of
        // the whole list for each member.
        QHash<QString, qsizetype> position_of_key;
        skip_ws();
        if (at(pos_) == u'}' && pos_ < size_) {
            ++pos_;
            return Value::object(std::move(members));
        }
        for (;;) {
            // Also reached after a comma, so a trailing comma is refused: {"a":1,} fails at the
            // closing brace, char 7.
            if (at(pos_) != u'"' || pos_ >= size_)
                fail(QStringLiteral("Expecting property name enclosed in double quotes"), pos_);
            const qsizetype start = pos_;
            ++pos_;
            QString key = parse_string_body(start);
            skip_ws();
            if (at(pos_) != u':' || pos_ >= size_) fail(QStringLiteral("Expecting ':' delimiter"), pos_);
            ++pos_;
            skip_ws();
            Value v = parse_value(depth);
            const auto found = position_of_key.constFind(key);
            if (found != position_of_key.constEnd()) {
                // Only the value is replaced: {"a":1,"b":2,"a":3} gives a = 3 and then b = 2.
                members[*found].second = std::move(v);
            } else {
                // Must come before the append: size() is then the index the new member will get,
                // and key still has its text, which the next line moves away.
                position_of_key.insert(key, members.size());
                members.append(Member(std::move(key), std::move(v)));
            }
            skip_ws();
            if (pos_ < size_ && text_[pos_] == u'}') {
                ++pos_;
                return Value::object(std::move(members));
            }
            if (pos_ >= size_ || text_[pos_] != u',') fail(QStringLiteral("Expecting ',' delimiter"), pos_);
            ++pos_;
            skip_ws();
        }
    }

    Value parse_array(int depth) {
        if (depth > kMaxDepth) fail(QStringLiteral("Nesting too deep"), pos_);
        ++pos_;  // '['
        Array elements;
        skip_ws();
        if (pos_ < size_ && text_[pos_] == u']') {
            ++pos_;
            return Value::array(std::move(elements));
        }
        for (;;) {
            // After a comma a value must follow, so [1,] fails here with "Expecting value" at the
            // bracket, char 3.
            elements.append(parse_value(depth));
            skip_ws();
            if (pos_ < size_ && text_[pos_] == u']') {
                ++pos_;
                return Value::array(std::move(elements));
            }
            if (pos_ >= size_ || text_[pos_] != u',') fail(QStringLiteral("Expecting ',' delimiter"), pos_);
            ++pos_;
            skip_ws();
        }
    }

    const char16_t* text_;
    qsizetype size_;
    // The next unit to read. Each reader leaves it just after what it consumed and does not skip
    // the white space that follows; the callers do that.
    qsizetype pos_ = 0;
};

// Where strict UTF-8 decoding failed, with the reason, in the usual codec wording.
QString utf8_error_text(const QByteArray& bytes, const text::Utf8Error& error) {
    const char* reason = "invalid start byte";
    if (error.reason == text::Utf8Error::Reason::UnexpectedEnd) reason = "unexpected end of data";
    if (error.reason == text::Utf8Error::Reason::InvalidContinuation) reason = "invalid continuation byte";
    // error.position is a byte index into bytes and must lie inside it. Unlike the parser's
    // positions, the one shown here counts bytes, not characters.
    const auto byte = static_cast<unsigned char>(bytes.at(error.position));
    return QStringLiteral("'utf-8' codec can't decode byte 0x%1 in position %2: %3")
        .arg(QString::number(byte, 16).rightJustified(2, QLatin1Char('0')), QString::number(error.position),
             QLatin1String(reason));
}

}  // namespace

std::optional<Value> parse(const QByteArray& utf8, QString* error) {
    // Checked on the raw bytes to give the mark a message of its own; the parser does not count it
    // as white space.
    if (utf8.startsWith("\xEF\xBB\xBF")) {
        if (error) *error = QStringLiteral("Unexpected UTF-8 BOM (decode using utf-8-sig): line 1 column 1 (char 0)");
        return std::nullopt;
    }
    QString doc;
    text::Utf8Error utf8_error;
    if (!text::decode_utf8_strict(utf8, &doc, &utf8_error)) {
        if (error) *error = utf8_error_text(utf8, utf8_error);
        return std::nullopt;
    }
    // doc is declared outside the try block, so it is still there when the handler calls where().
    Parser parser(doc);
    try {
        return parser.parse_document();
    } catch (const ParseError& e) {
        // The position is turned into line and column only now, so a document that parses pays
        // nothing for it. *error is written on failure only; a success leaves its old content.
        if (error) *error = e.message + QStringLiteral(": ") + parser.where(e.pos);
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// Writers

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void append_hex4(QByteArray& out, unsigned v) {
    const char* digits = kHexDigits;
    out.append("\\u");
    out.append(digits[(v >> 12) & 0xF]);
    out.append(digits[(v >> 8) & 0xF]);
    out.append(digits[(v >> 4) & 0xF]);
    out.append(digits[v & 0xF]);
}

// The letter of a character's two-character escape ("\\n" and the like), or 0 when it has none.
char short_escape(char16_t c) {
    // The slash is missing on purpose of the format: JSON lets it stand unescaped, so \/ is read
    // as / and written back without the backslash.
    switch (c) {
    case u'"': return '"';
    case u'\\': return '\\';
    case u'\n': return 'n';
    case u'\r': return 'r';
    case u'\t': return 't';
    case u'\b': return 'b';
    case u'\f': return 'f';
    default: return 0;
    }
}

// Returns false with nothing appended when the character has no short form, so the caller can go
// on to its other cases.
bool append_short_escape(QByteArray& out, char16_t c) {
    const char letter = short_escape(c);
    if (!letter) return false;
    out.append('\\');
    out.append(letter);
    return true;
}

// Non-ASCII as UTF-8; a lone surrogate, which UTF-8 cannot carry, as its escape.
void write_string_raw(QByteArray& out, const QString& s) {
    out.append('"');
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        // Comes first because the quote and the backslash are printable ASCII, and the branch for
        // units below 0x80 would write them bare and break the string.
        if (append_short_escape(out, c)) continue;
        if (c < 0x20) {
            append_hex4(out, c);
        } else if (c < 0x80) {
            out.append(char(c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s.at(i + 1).unicode())) {
            // The two halves must be converted together; only as a pair do they make one four-byte
            // UTF-8 sequence. The extra ++i passes the second half.
            out.append(QString(s.constData() + i, 2).toUtf8());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            append_hex4(out, c);
        } else {
            out.append(QString(QChar(c)).toUtf8());
        }
    }
    out.append('"');
}

void write_string_ascii(QByteArray& out, const QString& s) {
    const char* digits = kHexDigits;
    const char16_t* text = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    // Room for the longest form (six bytes a unit, and the quotes) at once; cut to size after.
    const qsizetype start = out.size();
    out.resize(start + 6 * n + 2);
    // Taken after the resize, which may move the buffer. Nothing may append to out until the final
    // resize, or p would point into the old storage.
    char* const begin = out.data();
    char* p = begin + start;
    *p++ = '"';
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i];
        // Unlike the raw writer, this one also escapes 0x7F, which is ASCII but not printable.
        if (c >= 0x20 && c <= 0x7E && c != u'"' && c != u'\\') {
            *p++ = char(c);
            continue;
        }
        const char escape = short_escape(c);
        *p++ = '\\';
        if (escape) {
            *p++ = escape;
            continue;
        }
        // Above U+FFFF a character is already its surrogate pair: each unit is escaped.
        *p++ = 'u';
        *p++ = digits[(c >> 12) & 0xF];
        *p++ = digits[(c >> 8) & 0xF];
        *p++ = digits[(c >> 4) & 0xF];
        *p++ = digits[c & 0xF];
    }
    *p++ = '"';
    // Cuts off the unused reserve. The length is measured from the start of the buffer, so what
    // out held before the string is kept.
    out.resize(p - begin);
}

// The two layouts of the files: indented by 2 with CR LF and raw text, or one line
// with ", " between items and every non-printable or non-ASCII character escaped.
struct Layout {
    bool indented;
    // How strings and keys are written; write_value calls it for both, so one tree walk serves the
    // two layouts.
    void (*write_string)(QByteArray&, const QString&);
};
constexpr Layout kIndented{true, write_string_raw};
constexpr Layout kCompactAscii{false, write_string_ascii};

// Opens an item of a container: the separator after the previous item, then the indent.
void begin_item(QByteArray& out, const Layout& layout, qsizetype index, int level) {
    if (layout.indented) {
        // The line break goes before each item and not after it, so no comma or blank line is left
        // after the last one.
        out.append(index == 0 ? "\r\n" : ",\r\n");
        // level is that of the container, and its items stand one step deeper: items of the
        // outermost container get 2 spaces, those of a container inside it 4.
        out.append(QByteArray(2 * (level + 1), ' '));
    } else if (index > 0) {
        out.append(", ");
    }
}

void close_container(QByteArray& out, const Layout& layout, int level, char bracket) {
    // Puts the bracket on its own line, aligned with the start of the line that opened the
    // container. The compact layout adds the bracket alone.
    if (layout.indented) {
        out.append("\r\n");
        out.append(QByteArray(2 * level, ' '));
    }
    out.append(bracket);
}

// Appends v at the current place in out and never indents its own first line: begin_item or the
// key has already placed it. level matters only for the items and the closing bracket. {"a":[1,2]}
// in the compact layout comes out as {"a": [1, 2]}.
void write_value(QByteArray& out, const Value& v, const Layout& layout, int level) {
    switch (v.kind()) {
    case Value::Kind::Null:
        out.append("null");
        return;
    case Value::Kind::Bool:
        out.append(v.as_bool() ? "true" : "false");
        return;
    case Value::Kind::Number:
        out.append(v.number_text().toUtf8());
        return;
    case Value::Kind::String:
        layout.write_string(out, v.as_string());
        return;
    case Value::Kind::Array: {
        const Array& a = v.elements();
        // Without this case the indented layout would put a line break between the two brackets of
        // an empty array.
        if (a.isEmpty()) {
            out.append("[]");
            return;
        }
        out.append('[');
        for (qsizetype i = 0; i < a.size(); ++i) {
            begin_item(out, layout, i, level);
            write_value(out, a.at(i), layout, level + 1);
        }
        close_container(out, layout, level, ']');
        return;
    }
    case Value::Kind::Object: {
        const Object& o = v.members();
        if (o.isEmpty()) {
            out.append("{}");
            return;
        }
        out.append('{');
        for (qsizetype i = 0; i < o.size(); ++i) {
            begin_item(out, layout, i, level);
            layout.write_string(out, o.at(i).first);
            out.append(": ");
            // The value starts on its key's line, which stands at level + 1, so a nested container
            // closes under its key.
            write_value(out, o.at(i).second, layout, level + 1);
        }
        close_container(out, layout, level, '}');
        return;
    }
    }
}

}  // namespace

QByteArray write_indented(const Value& value) {
    // Starting at level 0 puts the outermost closing bracket at the start of its line, and nothing
    // is added after it.
    QByteArray out;
    write_value(out, value, kIndented, 0);
    return out;
}

QByteArray write_compact_ascii(const Value& value) {
    QByteArray out;
    write_value(out, value, kCompactAscii, 0);
    return out;
}

}  // namespace keelgate::json
