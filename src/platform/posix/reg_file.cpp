// The reader of a `reg export` file for the Linux stand-in's registry.

#include "platform/posix/reg_file.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace keelgate::platform {

namespace {

bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

// The first unit of s[from..] that is `a` or `b`, or s.size().
std::size_t find_either(std::u16string_view s, std::size_t from, char16_t a, char16_t b) {
    while (from < s.size() && s[from] != a && s[from] != b) ++from;
    return from;
}

std::u16string_view trim(std::u16string_view s) {
    while (!s.empty() && (is_blank(s.front()) || s.front() == u'\r')) s.remove_prefix(1);
    while (!s.empty() && (is_blank(s.back()) || s.back() == u'\r')) s.remove_suffix(1);
    return s;
}

// Whether `s` starts with `prefix` (ASCII, lower case) in any letter case.
bool starts_with_ascii_nocase(std::u16string_view s, std::u16string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = s[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
        if (c != prefix[i]) return false;
    }
    return true;
}

// Whether a line (trimmed) goes on in the next one: a value line of hex data ending in a
// backslash.
bool continues(std::u16string_view tail) {
    return !tail.empty() && tail.back() == u'\\' && tail.front() != u'[' && tail.find(u'=') != std::u16string_view::npos &&
           tail.find(u"=hex") != std::u16string_view::npos;
}

// The logical lines of a text, one after another: physical lines (ended by CR LF, CR or
// LF) joined where one ends with a backslash (long hex lists are wrapped that way, the
// next line indented). A line is valid until the next call.
class LineReader {
public:
    explicit LineReader(std::u16string_view text) : text_(text) {}

    bool next(std::u16string_view* line) {
        if (pos_ >= text_.size()) return false;
        const std::u16string_view first = physical();
        const std::u16string_view tail = trim(first);
        if (!continues(tail)) {
            *line = first;
            return true;
        }
        // A wrapped value: the pieces trimmed and joined, each backslash at a line's end
        // dropped. Once a line goes on, only its end decides whether it goes on again.
        joined_.assign(tail.substr(0, tail.size() - 1));
        while (pos_ < text_.size()) {
            joined_.append(trim(physical()));
            while (!joined_.empty() && (is_blank(joined_.back()) || joined_.back() == u'\r')) joined_.pop_back();
            if (joined_.empty() || joined_.back() != u'\\') break;
            joined_.pop_back();
        }
        *line = joined_;
        return true;
    }

private:
    // The next physical line, without its end.
    std::u16string_view physical() {
        std::size_t end = find_either(text_, pos_, u'\r', u'\n');
        const std::u16string_view line = text_.substr(pos_, end - pos_);
        if (end + 1 < text_.size() && text_[end] == u'\r' && text_[end + 1] == u'\n') ++end;
        pos_ = end + 1;
        return line;
    }

    std::u16string_view text_;
    std::size_t pos_ = 0;
    std::u16string joined_;  // the last wrapped line
};

// A quoted text starting at s[pos] == '"', with \" and \\ escapes, into *out; pos ends
// after the closing quote. False when the quote is not closed.
bool quoted(std::u16string_view s, std::size_t* pos, std::u16string* out) {
    const std::size_t begin = *pos + 1;
    // Most texts have no escapes: up to the first quote or backslash in one piece.
    std::size_t i = find_either(s, begin, u'"', u'\\');
    out->assign(s.substr(begin, i - begin));
    while (i < s.size()) {
        const char16_t c = s[i];
        if (c == u'\\' && i + 1 < s.size()) {
            const char16_t next = s[i + 1];
            if (next == u'\\' || next == u'"') {
                out->push_back(next);
            } else if (next == u'n') {
                out->push_back(u'\n');
            } else if (next == u'r') {
                out->push_back(u'\r');
            } else if (next == u'0') {
                out->push_back(u'\0');
            } else {
                out->push_back(c);
                out->push_back(next);
            }
            i += 2;
        } else if (c == u'"') {
            *pos = i + 1;
            return true;
        } else {
            out->push_back(c);
            ++i;
        }
    }
    return false;
}

int hex_digit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// "01,02,ab" -> bytes into *out; false when a byte is not one or two hex digits.
bool hex_bytes(std::u16string_view s, std::vector<std::uint8_t>* out) {
    out->clear();
    s = trim(s);
    if (s.empty()) return true;
    out->reserve(s.size() / 3 + 1);
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = s.find(u',', start);
        std::u16string_view item = trim(s.substr(start, comma == std::u16string_view::npos ? s.npos : comma - start));
        if (item.empty()) {
            if (comma == std::u16string_view::npos) break;  // a trailing comma
            return false;
        }
        if (item.size() > 2) return false;
        int value = 0;
        for (char16_t c : item) {
            const int d = hex_digit(c);
            if (d < 0) return false;
            value = value * 16 + d;
        }
        out->push_back(static_cast<std::uint8_t>(value));
        if (comma == std::u16string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

// A value as the registry keeps it: its type and raw data.
struct RawValue {
    std::uint32_t type = REG_TYPE_NONE;
    std::span<const std::uint8_t> bytes;
};

// The data after "=": absent when it cannot be read, or when it deletes the value. The
// bytes lie in `text` (room for a quoted text) or `bytes`, until the next call.
std::optional<RawValue> parse_data(std::u16string_view data, std::u16string* text, std::vector<std::uint8_t>* bytes) {
    data = trim(data);
    if (data.empty()) return std::nullopt;
    if (data.front() == u'"') {
        std::size_t pos = 0;
        if (!quoted(data, &pos, text) || !trim(data.substr(pos)).empty()) return std::nullopt;
        // REG_SZ data: the text in UTF-16LE with its terminating null.
        bytes->resize(text->size() * 2 + 2);
        for (std::size_t i = 0; i <= text->size(); ++i) {
            const char16_t c = (*text)[i];
            (*bytes)[2 * i] = static_cast<std::uint8_t>(c & 0xFF);
            (*bytes)[2 * i + 1] = static_cast<std::uint8_t>(c >> 8);
        }
        return RawValue{REG_TYPE_SZ, *bytes};
    }
    // Only the type's prefix is compared without regard to case.
    if (starts_with_ascii_nocase(data, u"dword:")) {
        std::u16string_view digits = trim(data.substr(6));
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        std::uint32_t n = 0;
        for (char16_t c : digits) {
            const int d = hex_digit(c);
            if (d < 0) return std::nullopt;
            n = n * 16 + static_cast<std::uint32_t>(d);
        }
        bytes->resize(4);
        for (int i = 0; i < 4; ++i) (*bytes)[i] = static_cast<std::uint8_t>(n >> (8 * i));
        return RawValue{REG_TYPE_DWORD, *bytes};
    }
    if (starts_with_ascii_nocase(data, u"hex:")) {
        if (!hex_bytes(data.substr(4), bytes)) return std::nullopt;
        return RawValue{REG_TYPE_BINARY, *bytes};
    }
    if (starts_with_ascii_nocase(data, u"hex(")) {
        const std::size_t close = data.find(u"):");
        if (close == std::u16string_view::npos || close == 4) return std::nullopt;
        std::uint32_t type = 0;
        for (std::size_t i = 4; i < close; ++i) {
            const int d = hex_digit(data[i]);
            if (d < 0 || type > 0x0FFFFFFF) return std::nullopt;
            type = type * 16 + static_cast<std::uint32_t>(d);
        }
        if (!hex_bytes(data.substr(close + 2), bytes)) return std::nullopt;
        return RawValue{type, *bytes};
    }
    return std::nullopt;  // "-" (a deletion) and anything unknown
}

RegFileResult load_lines(LineReader& lines, MemoryRegistry* registry) {
    RegFileResult result;
    std::u16string_view line;
    bool found = false;
    while ((found = lines.next(&line)) && trim(line).empty()) {
    }
    if (!found) {
        result.error = "empty file";
        return result;
    }
    const std::u16string_view header = trim(line);
    if (header != u"Windows Registry Editor Version 5.00" && header != u"REGEDIT4") {
        result.error = "missing the header \"Windows Registry Editor Version 5.00\"";
        return result;
    }
    result.ok = true;

    MemoryRegistry::Filler filler(registry);
    bool in_key = false;  // values below belong to a key that is read
    std::u16string name_room;
    std::u16string text_room;
    std::vector<std::uint8_t> byte_room;
    while (lines.next(&line)) {
        line = trim(line);
        if (line.empty() || line.front() == u';') continue;
        if (line.front() == u'[') {
            in_key = false;
            const std::size_t close = line.rfind(u']');
            if (close == std::u16string_view::npos) {
                ++result.skipped;
                continue;
            }
            std::u16string_view full = line.substr(1, close - 1);
            if (!full.empty() && full.front() == u'-') continue;  // a deletion: not part of the contents
            const std::size_t slash = full.find(u'\\');
            const std::u16string_view hive = full.substr(0, slash);
            RegRoot root = RegRoot::LocalMachine;
            if (reg_names_equal(hive, u"HKEY_LOCAL_MACHINE") || reg_names_equal(hive, u"HKLM")) {
                root = RegRoot::LocalMachine;
            } else if (reg_names_equal(hive, u"HKEY_CURRENT_USER") || reg_names_equal(hive, u"HKCU")) {
                root = RegRoot::CurrentUser;
            } else {
                continue;  // other roots are not read
            }
            filler.open_key(root, slash == std::u16string_view::npos ? std::u16string_view() : full.substr(slash + 1));
            in_key = true;
            continue;
        }
        if (!in_key) continue;
        std::u16string_view name;  // "@": the default value, whose name is empty
        std::size_t pos = 0;
        if (line.front() == u'@') {
            pos = 1;
        } else if (line.front() == u'"') {
            if (!quoted(line, &pos, &name_room)) {
                ++result.skipped;
                continue;
            }
            name = name_room;
        } else {
            ++result.skipped;
            continue;
        }
        while (pos < line.size() && is_blank(line[pos])) ++pos;
        if (pos >= line.size() || line[pos] != u'=') {
            ++result.skipped;
            continue;
        }
        const std::u16string_view data = trim(line.substr(pos + 1));
        if (data == u"-") continue;  // deletes a value: not part of the contents
        const std::optional<RawValue> value = parse_data(data, &text_room, &byte_room);
        if (!value) {
            ++result.skipped;
            continue;
        }
        filler.set_value(name, value->type, value->bytes);
    }
    return result;
}

}  // namespace

RegFileResult load_reg_file_bytes(const std::vector<std::uint8_t>& bytes, MemoryRegistry* registry) {
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        // UTF-16LE, each unit taken as it is (an odd last byte is no unit).
        std::u16string text((bytes.size() - 2) / 2, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        return load_reg_file_text(text, registry);
    }
    const bool bom = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
    const std::size_t start = bom ? 3 : 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data() + start), static_cast<qsizetype>(bytes.size() - start));
    return load_reg_file_text(text.toStdU16String(), registry);
}

RegFileResult load_reg_file_text(const std::u16string& text, MemoryRegistry* registry) {
    LineReader lines(text);
    return load_lines(lines, registry);
}

}  // namespace keelgate::platform
