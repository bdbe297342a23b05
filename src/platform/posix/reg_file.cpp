#include "platform/posix/reg_file.h"

#include <QString>

#include <algorithm>
#include <deque>
#include <optional>

namespace keelgate::platform {

namespace {

bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view trim(std::u16string_view s) {
    while (!s.empty() && (is_blank(s.front()) || s.front() == u'\r')) s.remove_prefix(1);
    while (!s.empty() && (is_blank(s.back()) || s.back() == u'\r')) s.remove_suffix(1);
    return s;
}

std::u16string upper(std::u16string_view s) {
    std::u16string out(s);
    for (auto& c : out) c = reg_upcase(c);
    return out;
}

// Whether a line (trimmed) goes on in the next one: a value line of hex data ending in a
// backslash.
bool continues(std::u16string_view tail) {
    return !tail.empty() && tail.back() == u'\\' && tail.front() != u'[' && tail.find(u'=') != std::u16string_view::npos &&
           tail.find(u"=hex") != std::u16string_view::npos;
}

// The logical lines of the file: physical lines joined where one ends with a backslash
// (long hex lists are wrapped that way, the next line indented). The lines are views of
// the text, or of `joined_store` for a joined line (a deque: its elements stay put).
std::vector<std::u16string_view> logical_lines(std::u16string_view text, std::deque<std::u16string>* joined_store) {
    std::vector<std::u16string_view> lines;
    std::u16string joined;
    bool continuing = false;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = i;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        const std::u16string_view line = text.substr(i, end - i);
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ++end;
        i = end + 1;

        if (!continuing) {
            const std::u16string_view tail = trim(line);
            if (!continues(tail)) {
                lines.push_back(line);
                continue;
            }
            joined.assign(tail.substr(0, tail.size() - 1));
            continuing = true;
            continue;
        }
        joined.append(trim(line));
        const std::u16string_view tail = trim(joined);
        if (continues(tail)) {
            joined.assign(std::u16string(tail.substr(0, tail.size() - 1)));
            continue;
        }
        joined_store->push_back(std::move(joined));
        joined.clear();
        lines.push_back(joined_store->back());
        continuing = false;
    }
    if (continuing) {
        joined_store->push_back(std::move(joined));
        lines.push_back(joined_store->back());
    }
    return lines;
}

// A quoted text starting at s[pos] == '"', with \" and \\ escapes; pos ends after the
// closing quote. Absent when the quote is not closed.
std::optional<std::u16string> quoted(std::u16string_view s, std::size_t* pos) {
    std::u16string out;
    std::size_t i = *pos + 1;
    while (i < s.size()) {
        const char16_t c = s[i];
        if (c == u'\\' && i + 1 < s.size()) {
            const char16_t next = s[i + 1];
            if (next == u'\\' || next == u'"') {
                out.push_back(next);
            } else if (next == u'n') {
                out.push_back(u'\n');
            } else if (next == u'r') {
                out.push_back(u'\r');
            } else if (next == u'0') {
                out.push_back(u'\0');
            } else {
                out.push_back(c);
                out.push_back(next);
            }
            i += 2;
        } else if (c == u'"') {
            *pos = i + 1;
            return out;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    return std::nullopt;
}

int hex_digit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// "01,02,ab" -> bytes; absent when a byte is not one or two hex digits.
std::optional<std::vector<std::uint8_t>> hex_bytes(std::u16string_view s) {
    std::vector<std::uint8_t> bytes;
    s = trim(s);
    if (s.empty()) return bytes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = s.find(u',', start);
        std::u16string_view item = trim(s.substr(start, comma == std::u16string_view::npos ? s.npos : comma - start));
        if (item.empty()) {
            if (comma == std::u16string_view::npos) break;  // a trailing comma
            return std::nullopt;
        }
        if (item.size() > 2) return std::nullopt;
        int value = 0;
        for (char16_t c : item) {
            const int d = hex_digit(c);
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
        if (comma == std::u16string_view::npos) break;
        start = comma + 1;
    }
    return bytes;
}

std::vector<std::uint8_t> utf16le(std::u16string_view text, bool with_null) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2 + 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    if (with_null) {
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

// The data after "=": absent when it cannot be read, or when it deletes the value.
std::optional<RegValue> parse_data(std::u16string_view data) {
    data = trim(data);
    if (data.empty()) return std::nullopt;
    if (data.front() == u'"') {
        std::size_t pos = 0;
        const auto text = quoted(data, &pos);
        if (!text || !trim(data.substr(pos)).empty()) return std::nullopt;
        return decode_reg_value(REG_TYPE_SZ, utf16le(*text, true));
    }
    // Only the type's prefix is compared without regard to case.
    const std::u16string lowered = [&] {
        std::u16string out(data.substr(0, std::min<std::size_t>(data.size(), 16)));
        for (auto& c : out)
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
        return out;
    }();
    if (lowered.rfind(u"dword:", 0) == 0) {
        std::u16string_view digits = trim(data.substr(6));
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        std::uint32_t n = 0;
        for (char16_t c : digits) {
            const int d = hex_digit(c);
            if (d < 0) return std::nullopt;
            n = n * 16 + static_cast<std::uint32_t>(d);
        }
        return reg_dword(n);
    }
    if (lowered.rfind(u"hex:", 0) == 0) {
        auto bytes = hex_bytes(data.substr(4));
        if (!bytes) return std::nullopt;
        return decode_reg_value(REG_TYPE_BINARY, std::move(*bytes));
    }
    if (lowered.rfind(u"hex(", 0) == 0) {
        const std::size_t close = data.find(u"):");
        if (close == std::u16string_view::npos || close == 4) return std::nullopt;
        std::uint32_t type = 0;
        for (std::size_t i = 4; i < close; ++i) {
            const int d = hex_digit(data[i]);
            if (d < 0 || type > 0x0FFFFFFF) return std::nullopt;
            type = type * 16 + static_cast<std::uint32_t>(d);
        }
        auto bytes = hex_bytes(data.substr(close + 2));
        if (!bytes) return std::nullopt;
        return decode_reg_value(type, std::move(*bytes));
    }
    return std::nullopt;  // "-" (a deletion) and anything unknown
}

std::u16string decode_utf8(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).toStdU16String();
}

}  // namespace

RegFileResult load_reg_file_bytes(const std::vector<std::uint8_t>& bytes, MemoryRegistry* registry) {
    std::u16string text;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        text.reserve(bytes.size() / 2);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    } else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        text = decode_utf8(bytes.data() + 3, bytes.size() - 3);
    } else {
        text = decode_utf8(bytes.data(), bytes.size());
    }
    return load_reg_file_text(text, registry);
}

RegFileResult load_reg_file_text(const std::u16string& text, MemoryRegistry* registry) {
    RegFileResult result;
    std::deque<std::u16string> joined_lines;
    const std::vector<std::u16string_view> lines = logical_lines(text, &joined_lines);
    std::size_t i = 0;
    while (i < lines.size() && trim(lines[i]).empty()) ++i;
    if (i == lines.size()) {
        result.error = "empty file";
        return result;
    }
    const std::u16string_view header = trim(lines[i]);
    if (header != u"Windows Registry Editor Version 5.00" && header != u"REGEDIT4") {
        result.error = "missing the header \"Windows Registry Editor Version 5.00\"";
        return result;
    }
    result.ok = true;

    bool in_key = false;  // values below belong to a key that is read
    MemoryRegistry::Node* key = nullptr;  // the key being read
    for (++i; i < lines.size(); ++i) {
        const std::u16string_view line = trim(lines[i]);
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
            const std::u16string hive = upper(full.substr(0, slash));
            RegRoot root = RegRoot::LocalMachine;
            if (hive == u"HKEY_LOCAL_MACHINE" || hive == u"HKLM") {
                root = RegRoot::LocalMachine;
            } else if (hive == u"HKEY_CURRENT_USER" || hive == u"HKCU") {
                root = RegRoot::CurrentUser;
            } else {
                continue;  // other roots are not read
            }
            key = registry->make_key(root, slash == std::u16string_view::npos ? std::u16string_view() : full.substr(slash + 1));
            in_key = true;
            continue;
        }
        if (!in_key) continue;
        std::u16string name;
        std::size_t pos = 0;
        if (line.front() == u'@') {
            pos = 1;
        } else if (line.front() == u'"') {
            const auto parsed = quoted(line, &pos);
            if (!parsed) {
                ++result.skipped;
                continue;
            }
            name = *parsed;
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
        auto value = parse_data(data);
        if (!value) {
            ++result.skipped;
            continue;
        }
        MemoryRegistry::set_value(key, name, std::move(*value));
    }
    return result;
}

}  // namespace keelgate::platform
