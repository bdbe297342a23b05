#include "utils/json.h"

#include "utils/text.h"

#include <QHash>

#include <algorithm>

namespace keelgate::json {

// ---------------------------------------------------------------------------
// Value

Value::Value() = default;

Value Value::null() { return Value(); }

Value Value::boolean(bool b) {
    Value v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
}

Value Value::number(const QString& spelling) {
    Value v;
    v.kind_ = Kind::Number;
    v.text_ = spelling;
    return v;
}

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
    v.array_ = std::make_shared<Array>(std::move(elements));
    return v;
}

Value Value::object(Object members) {
    Value v;
    v.kind_ = Kind::Object;
    v.object_ = std::make_shared<Object>(std::move(members));
    return v;
}

bool Value::is_integer() const {
    if (kind_ != Kind::Number || text_.isEmpty()) return false;
    qsizetype i = text_.startsWith(u'-') ? 1 : 0;
    if (i >= text_.size()) return false;
    for (; i < text_.size(); ++i) {
        if (text_.at(i) < u'0' || text_.at(i) > u'9') return false;
    }
    return true;
}

namespace {
const Array& empty_array() {
    static const Array a;
    return a;
}
const Object& empty_object() {
    static const Object o;
    return o;
}
}  // namespace

const Array& Value::elements() const { return array_ ? *array_ : empty_array(); }
const Object& Value::members() const { return object_ ? *object_ : empty_object(); }

// Copies of a value share their containers until one of them is changed.
Array& Value::elements() {
    if (!array_)
        array_ = std::make_shared<Array>();
    else if (array_.use_count() > 1)
        array_ = std::make_shared<Array>(*array_);
    return *array_;
}

Object& Value::members() {
    if (!object_)
        object_ = std::make_shared<Object>();
    else if (object_.use_count() > 1)
        object_ = std::make_shared<Object>(*object_);
    return *object_;
}

const Value* Value::find(const QString& key) const {
    if (kind_ != Kind::Object || !object_) return nullptr;
    for (const Member& m : *object_) {
        if (m.first == key) return &m.second;
    }
    return nullptr;
}

// Same kind and same content; numbers by spelling; object members in order.
bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
    case Kind::Null:
        return true;
    case Kind::Bool:
        return bool_ == other.bool_;
    case Kind::Number:
    case Kind::String:
        return text_ == other.text_;
    case Kind::Array:
        return elements() == other.elements();
    case Kind::Object:
        return members() == other.members();
    }
    return false;
}

QString text_of(const Value& value) {
    if (value.is_string()) return value.as_string();
    if (value.is_number()) return value.number_text();
    return QString::fromUtf8(write_compact_ascii(value));
}

bool is_falsy(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Null: return true;
    case Value::Kind::Bool: return !value.as_bool();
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

constexpr int kMaxDepth = 900;

struct ParseError {
    QString message;
    qsizetype pos;
};

class Parser {
public:
    explicit Parser(const QString& doc) : cps_(doc.toUcs4()) {}

    Value parse_document() {
        skip_ws();
        Value v = parse_value(0);
        skip_ws();
        if (pos_ != size()) fail(QStringLiteral("Extra data"), pos_);
        return v;
    }

    QString where(qsizetype pos) const {
        int line = 1;
        qsizetype last_nl = -1;
        for (qsizetype i = 0; i < pos && i < size(); ++i) {
            if (cps_[i] == U'\n') {
                ++line;
                last_nl = i;
            }
        }
        return QStringLiteral("line %1 column %2 (char %3)").arg(line).arg(pos - last_nl).arg(pos);
    }

private:
    qsizetype size() const { return cps_.size(); }
    char32_t at(qsizetype i) const { return i < size() ? cps_[i] : 0; }

    [[noreturn]] void fail(const QString& message, qsizetype pos) const { throw ParseError{message, pos}; }

    void skip_ws() {
        while (pos_ < size()) {
            const char32_t c = cps_[pos_];
            if (c != U' ' && c != U'\t' && c != U'\n' && c != U'\r') break;
            ++pos_;
        }
    }

    bool match(const char* word) {
        qsizetype i = pos_;
        for (const char* p = word; *p; ++p, ++i) {
            if (at(i) != char32_t(static_cast<unsigned char>(*p)) || i >= size()) return false;
        }
        pos_ = i;
        return true;
    }

    Value parse_value(int depth) {
        if (pos_ >= size()) fail(QStringLiteral("Expecting value"), pos_);
        const char32_t c = cps_[pos_];
        switch (c) {
        case U'"': {
            const qsizetype start = pos_;
            ++pos_;
            return Value::string(parse_string_body(start));
        }
        case U'{':
            return parse_object(depth + 1);
        case U'[':
            return parse_array(depth + 1);
        case U'n':
            if (match("null")) return Value::null();
            break;
        case U't':
            if (match("true")) return Value::boolean(true);
            break;
        case U'f':
            if (match("false")) return Value::boolean(false);
            break;
        case U'N':
            if (match("NaN")) return Value::number(QStringLiteral("NaN"));
            break;
        case U'I':
            if (match("Infinity")) return Value::number(QStringLiteral("Infinity"));
            break;
        case U'-':
            if (match("-Infinity")) return Value::number(QStringLiteral("-Infinity"));
            [[fallthrough]];
        default:
            if (c == U'-' || (c >= U'0' && c <= U'9')) {
                if (auto n = parse_number()) return *n;
            }
            break;
        }
        fail(QStringLiteral("Expecting value"), pos_);
    }

    static bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?
    std::optional<Value> parse_number() {
        qsizetype i = pos_;
        if (at(i) == U'-') ++i;
        if (i >= size() || !is_digit(at(i))) return std::nullopt;
        if (at(i) == U'0') {
            ++i;
        } else {
            while (i < size() && is_digit(at(i))) ++i;
        }
        if (at(i) == U'.' && i + 1 < size() && is_digit(at(i + 1))) {
            i += 2;
            while (i < size() && is_digit(at(i))) ++i;
        }
        if ((at(i) == U'e' || at(i) == U'E') && i < size()) {
            qsizetype j = i + 1;
            if (at(j) == U'+' || at(j) == U'-') ++j;
            if (j < size() && is_digit(at(j))) {
                while (j < size() && is_digit(at(j))) ++j;
                i = j;
            }
        }
        QString spelling;
        spelling.reserve(i - pos_);
        for (qsizetype k = pos_; k < i; ++k) spelling.append(QChar(static_cast<char16_t>(cps_[k])));
        pos_ = i;
        return Value::number(spelling);
    }

    int hex4(qsizetype i) const {
        if (i + 4 > size()) return -1;
        int v = 0;
        for (qsizetype k = i; k < i + 4; ++k) {
            const char32_t c = cps_[k];
            int d;
            if (c >= U'0' && c <= U'9')
                d = int(c - U'0');
            else if (c >= U'a' && c <= U'f')
                d = int(c - U'a') + 10;
            else if (c >= U'A' && c <= U'F')
                d = int(c - U'A') + 10;
            else
                return -1;
            v = v * 16 + d;
        }
        return v;
    }

    // Reads after the opening quote (at `start`) up to and including the closing one.
    QString parse_string_body(qsizetype start) {
        QString out;
        for (;;) {
            if (pos_ >= size()) fail(QStringLiteral("Unterminated string starting at"), start);
            const char32_t c = cps_[pos_];
            if (c == U'"') {
                ++pos_;
                return out;
            }
            if (c < 0x20) fail(QStringLiteral("Invalid control character at"), pos_);
            if (c != U'\\') {
                // A run of characters that stand for themselves goes in at once.
                qsizetype end = pos_;
                while (end < size() && cps_[end] >= 0x20 && cps_[end] <= 0xFFFF && cps_[end] != U'"' && cps_[end] != U'\\') ++end;
                if (end > pos_) {
                    const qsizetype at = out.size();
                    out.resize(at + (end - pos_));
                    char16_t* data = reinterpret_cast<char16_t*>(out.data()) + at;
                    for (qsizetype i = pos_; i < end; ++i) *data++ = static_cast<char16_t>(cps_[i]);
                    pos_ = end;
                    continue;
                }
                if (c > 0xFFFF) {
                    out.append(QChar(QChar::highSurrogate(c)));
                    out.append(QChar(QChar::lowSurrogate(c)));
                } else {
                    out.append(QChar(static_cast<char16_t>(c)));
                }
                ++pos_;
                continue;
            }
            const qsizetype esc = pos_;
            ++pos_;
            if (pos_ >= size()) fail(QStringLiteral("Unterminated string starting at"), start);
            const char32_t e = cps_[pos_];
            switch (e) {
            case U'"': out.append(u'"'); ++pos_; break;
            case U'\\': out.append(u'\\'); ++pos_; break;
            case U'/': out.append(u'/'); ++pos_; break;
            case U'b': out.append(u'\b'); ++pos_; break;
            case U'f': out.append(u'\f'); ++pos_; break;
            case U'n': out.append(u'\n'); ++pos_; break;
            case U'r': out.append(u'\r'); ++pos_; break;
            case U't': out.append(u'\t'); ++pos_; break;
            case U'u': {
                const int u = hex4(pos_ + 1);
                if (u < 0) fail(QStringLiteral("Invalid \\uXXXX escape"), esc + 1);
                pos_ += 5;
                if (u >= 0xD800 && u <= 0xDBFF && at(pos_) == U'\\' && at(pos_ + 1) == U'u') {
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
        if (depth > kMaxDepth) fail(QStringLiteral("Nesting too deep"), pos_);
        ++pos_;  // '{'
        Object members;
        QHash<QString, qsizetype> index;
        skip_ws();
        if (at(pos_) == U'}' && pos_ < size()) {
            ++pos_;
            return Value::object(std::move(members));
        }
        for (;;) {
            if (at(pos_) != U'"' || pos_ >= size())
                fail(QStringLiteral("Expecting property name enclosed in double quotes"), pos_);
            const qsizetype start = pos_;
            ++pos_;
            QString key = parse_string_body(start);
            skip_ws();
            if (at(pos_) != U':' || pos_ >= size()) fail(QStringLiteral("Expecting ':' delimiter"), pos_);
            ++pos_;
            skip_ws();
            Value v = parse_value(depth);
            const auto found = index.constFind(key);
            if (found != index.constEnd()) {
                members[*found].second = std::move(v);
            } else {
                index.insert(key, members.size());
                members.append(Member(std::move(key), std::move(v)));
            }
            skip_ws();
            if (pos_ < size() && cps_[pos_] == U'}') {
                ++pos_;
                return Value::object(std::move(members));
            }
            if (pos_ >= size() || cps_[pos_] != U',') fail(QStringLiteral("Expecting ',' delimiter"), pos_);
            ++pos_;
            skip_ws();
        }
    }

    Value parse_array(int depth) {
        if (depth > kMaxDepth) fail(QStringLiteral("Nesting too deep"), pos_);
        ++pos_;  // '['
        Array elements;
        skip_ws();
        if (pos_ < size() && cps_[pos_] == U']') {
            ++pos_;
            return Value::array(std::move(elements));
        }
        for (;;) {
            elements.append(parse_value(depth));
            skip_ws();
            if (pos_ < size() && cps_[pos_] == U']') {
                ++pos_;
                return Value::array(std::move(elements));
            }
            if (pos_ >= size() || cps_[pos_] != U',') fail(QStringLiteral("Expecting ',' delimiter"), pos_);
            ++pos_;
            skip_ws();
        }
    }

    QList<uint> cps_;
    qsizetype pos_ = 0;
};

// Where strict UTF-8 decoding failed, with the reason, in the usual codec wording.
QString utf8_error_text(const QByteArray& bytes, const text::Utf8Error& error) {
    const char* reason = "invalid start byte";
    if (error.reason == text::Utf8Error::Reason::UnexpectedEnd) reason = "unexpected end of data";
    if (error.reason == text::Utf8Error::Reason::InvalidContinuation) reason = "invalid continuation byte";
    const auto byte = static_cast<unsigned char>(bytes.at(error.position));
    return QStringLiteral("'utf-8' codec can't decode byte 0x%1 in position %2: %3")
        .arg(QString::number(byte, 16).rightJustified(2, QLatin1Char('0')), QString::number(error.position),
             QLatin1String(reason));
}

}  // namespace

std::optional<Value> parse(const QByteArray& utf8, QString* error) {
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
    Parser parser(doc);
    try {
        return parser.parse_document();
    } catch (const ParseError& e) {
        if (error) *error = e.message + QStringLiteral(": ") + parser.where(e.pos);
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------
// Writers

namespace {

void append_hex4(QByteArray& out, unsigned v) {
    static const char digits[] = "0123456789abcdef";
    out.append("\\u");
    out.append(digits[(v >> 12) & 0xF]);
    out.append(digits[(v >> 8) & 0xF]);
    out.append(digits[(v >> 4) & 0xF]);
    out.append(digits[v & 0xF]);
}

bool append_short_escape(QByteArray& out, char16_t c) {
    switch (c) {
    case u'"': out.append("\\\""); return true;
    case u'\\': out.append("\\\\"); return true;
    case u'\n': out.append("\\n"); return true;
    case u'\r': out.append("\\r"); return true;
    case u'\t': out.append("\\t"); return true;
    case u'\b': out.append("\\b"); return true;
    case u'\f': out.append("\\f"); return true;
    default: return false;
    }
}

// Non-ASCII as UTF-8; a lone surrogate, which UTF-8 cannot carry, as its escape.
void write_string_raw(QByteArray& out, const QString& s) {
    out.append('"');
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (append_short_escape(out, c)) continue;
        if (c < 0x20) {
            append_hex4(out, c);
        } else if (c < 0x80) {
            out.append(char(c));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s.at(i + 1).unicode())) {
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
    out.append('"');
    const char16_t* text = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        // A run of printable ASCII that needs no escape goes in as it is, at once.
        qsizetype end = i;
        while (end < n && text[end] >= 0x20 && text[end] <= 0x7E && text[end] != u'"' && text[end] != u'\\') ++end;
        if (end > i) {
            const qsizetype at = out.size();
            out.resize(at + (end - i));
            std::copy(text + i, text + end, out.data() + at);
            i = end;
            continue;
        }
        const char16_t c = text[i++];
        if (!append_short_escape(out, c)) append_hex4(out, c);  // above U+FFFF: already its surrogate pair
    }
    out.append('"');
}

// The two layouts of the files: indented by 2 with CR LF and raw text, or one line
// with ", " between items and every non-printable or non-ASCII character escaped.
struct Layout {
    bool indented;
    void (*write_string)(QByteArray&, const QString&);
};
constexpr Layout kIndented{true, write_string_raw};
constexpr Layout kCompactAscii{false, write_string_ascii};

// Opens an item of a container: the separator after the previous item, then the indent.
void begin_item(QByteArray& out, const Layout& layout, qsizetype index, int level) {
    if (layout.indented) {
        out.append(index == 0 ? "\r\n" : ",\r\n");
        out.append(QByteArray(2 * (level + 1), ' '));
    } else if (index > 0) {
        out.append(", ");
    }
}

void close_container(QByteArray& out, const Layout& layout, int level, char bracket) {
    if (layout.indented) {
        out.append("\r\n");
        out.append(QByteArray(2 * level, ' '));
    }
    out.append(bracket);
}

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
            write_value(out, o.at(i).second, layout, level + 1);
        }
        close_container(out, layout, level, '}');
        return;
    }
    }
}

}  // namespace

QByteArray write_indented(const Value& value) {
    QByteArray out;
    write_value(out, value, kIndented, 0);
    return out;
}

QByteArray write_compact_ascii(const Value& value) {
    QByteArray out;
    write_value(out, value, kCompactAscii, 0);
    return out;
}

void append_string_ascii(QByteArray& out, const QString& s) { write_string_ascii(out, s); }

}  // namespace keelgate::json
