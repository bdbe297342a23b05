#pragma once
// The registry cases that the Linux stand-in (tst_registry) and the Win32 layer under
// Wine (tests/platform/win) must answer alike. Standard C++ only: the Windows test
// program is built without Qt.
//
// A case file (tests/data/platform/registry_cases.txt) holds one case a line, fields
// separated by tabs, the expected answer last; '#' starts a comment line:
//   open      KEY               answer
//   keys      KEY               answer   every subkey name until the first failure
//   values    KEY               answer   every value name until the first failure
//   key_at    KEY  INDEX        answer
//   value_at  KEY  INDEX        answer
//   query     KEY  NAME         answer   NAME "@" is the default (unnamed) value
//   subkey    KEY  PATH         answer   PATH opened from the open KEY (which is closed
//                                        then): every value, name and data, until the
//                                        first failure
// KEY is HKLM, HKLM:64, HKLM:32, HKCU or HKCU:32, a backslash and the path below it.
// \uXXXX in KEY or NAME stands for that UTF-16 unit. Answers are ASCII: an error
// number alone ("2") or "0" and what was read, as render_value() writes it.

#include "platform/platform.h"
#include "platform/reg_value.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keelgate::registry_cases {

struct Case {
    int line = 0;
    std::string op;
    std::string key;       // as written
    std::string argument;  // index or value name, as written
    std::string expected;
};

inline std::string describe(const Case& c) {
    std::string text = "line " + std::to_string(c.line) + ": " + c.op + " " + c.key;
    if (!c.argument.empty()) text += " " + c.argument;
    return text;
}

inline std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string current;
    for (char ch : line) {
        if (ch == '\t') {
            fields.push_back(current);
            current.clear();
        } else {
            current.push_back(ch);
        }
    }
    fields.push_back(current);
    return fields;
}

// Reads the case file's text; bad lines are returned in *errors.
inline std::vector<Case> parse_cases(const std::string& text, std::vector<std::string>* errors) {
    std::vector<Case> cases;
    std::size_t start = 0;
    int number = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        const std::vector<std::string> fields = split_tabs(line);
        Case c;
        c.line = number;
        c.op = fields[0];
        const bool with_argument = c.op == "key_at" || c.op == "value_at" || c.op == "query" || c.op == "subkey";
        const bool known = with_argument || c.op == "open" || c.op == "keys" || c.op == "values";
        const std::size_t wanted = with_argument ? 4 : 3;
        if (!known || fields.size() != wanted) {
            if (errors) errors->push_back("line " + std::to_string(number) + ": cannot read \"" + line + "\"");
        } else {
            c.key = fields[1];
            if (with_argument) c.argument = fields[2];
            c.expected = fields.back();
            cases.push_back(c);
        }
        if (end == text.size()) break;
    }
    return cases;
}

// UTF-8 of the case file (ASCII with \uXXXX escapes) to UTF-16.
inline std::u16string unescape(const std::string& s) {
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 5 < s.size() && s[i + 1] == 'u' && hex(s[i + 2]) >= 0 && hex(s[i + 3]) >= 0 &&
            hex(s[i + 4]) >= 0 && hex(s[i + 5]) >= 0) {
            out.push_back(static_cast<char16_t>((hex(s[i + 2]) << 12) | (hex(s[i + 3]) << 8) | (hex(s[i + 4]) << 4) |
                                                hex(s[i + 5])));
            i += 5;
        } else {
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(s[i])));
        }
    }
    return out;
}

// Text in the answers: printable ASCII as is, '"' and '\' escaped, the rest \uXXXX.
inline std::string escape(const std::u16string& s) {
    std::string out;
    for (char16_t ch : s) {
        if (ch == u'"' || ch == u'\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(ch));
        } else if (ch >= 0x20 && ch < 0x7F) {
            out.push_back(static_cast<char>(ch));
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(ch));
            out += buffer;
        }
    }
    return out;
}

inline std::uint32_t fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t h = 2166136261u;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 16777619u;
    }
    return h;
}

inline std::string type_name(std::uint32_t type) {
    switch (type) {
    case platform::REG_TYPE_NONE: return "REG_NONE";
    case platform::REG_TYPE_SZ: return "REG_SZ";
    case platform::REG_TYPE_EXPAND_SZ: return "REG_EXPAND_SZ";
    case platform::REG_TYPE_BINARY: return "REG_BINARY";
    case platform::REG_TYPE_DWORD: return "REG_DWORD";
    case platform::REG_TYPE_DWORD_BIG_ENDIAN: return "REG_DWORD_BIG_ENDIAN";
    case platform::REG_TYPE_LINK: return "REG_LINK";
    case platform::REG_TYPE_MULTI_SZ: return "REG_MULTI_SZ";
    case platform::REG_TYPE_QWORD: return "REG_QWORD";
    default: return "REG_TYPE_" + std::to_string(type);
    }
}

inline std::string quoted_text(const std::u16string& s) {
    if (s.size() <= 64) return "\"" + escape(s) + "\"";
    return "\"" + escape(s.substr(0, 24)) + "\"... [" + std::to_string(s.size()) + " units]";
}

// A value as the answers show it: its type, what it reads as, and its raw data
// (the byte count, or the bytes themselves for the other types; long data by its
// first bytes, size and FNV-1a hash).
inline std::string render_value(const platform::RegValue& v) {
    std::string out = type_name(v.type) + " ";
    const std::string size = std::to_string(v.bytes.size()) + " bytes";
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", static_cast<unsigned>(fnv1a(v.bytes)));
    switch (v.type) {
    case platform::REG_TYPE_SZ:
    case platform::REG_TYPE_EXPAND_SZ:
    case platform::REG_TYPE_LINK:
        return out + quoted_text(v.text) + " (" + size + (v.bytes.size() > 128 ? std::string(", fnv ") + hash : "") + ")";
    case platform::REG_TYPE_MULTI_SZ: {
        out += "[";
        for (std::size_t i = 0; i < v.strings.size(); ++i) out += (i ? ", " : "") + quoted_text(v.strings[i]);
        return out + "] (" + size + ")";
    }
    case platform::REG_TYPE_DWORD:
    case platform::REG_TYPE_DWORD_BIG_ENDIAN:
    case platform::REG_TYPE_QWORD:
        return out + std::to_string(v.number) + " (" + size + ")";
    default: {
        out += "[";
        const std::size_t shown = v.bytes.size() > 32 ? 16 : v.bytes.size();
        for (std::size_t i = 0; i < shown; ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(v.bytes[i]));
            out += (i ? " " : "") + std::string(byte);
        }
        if (shown < v.bytes.size()) out += std::string(" ...] (") + size + ", fnv " + hash + ")";
        else out += "]";
        return out;
    }
    }
}

// Parses "HKLM:32\path"; false when the root is not one of the five forms.
inline bool parse_key(const std::string& text, platform::RegRoot* root, platform::RegView* view, std::u16string* path) {
    const std::size_t slash = text.find('\\');
    const std::string head = text.substr(0, slash);
    *path = slash == std::string::npos ? std::u16string() : unescape(text.substr(slash + 1));
    if (head == "HKLM" || head == "HKLM:64" || head == "HKLM:32") *root = platform::RegRoot::LocalMachine;
    else if (head == "HKCU" || head == "HKCU:64" || head == "HKCU:32") *root = platform::RegRoot::CurrentUser;
    else return false;
    *view = head.size() < 5 ? platform::RegView::Default
          : head.substr(5) == "64" ? platform::RegView::View64 : platform::RegView::View32;
    return true;
}

// Runs one case against a registry and returns the answer.
inline std::string run_case(const platform::Registry& registry, const Case& c) {
    platform::RegRoot root{};
    platform::RegView view{};
    std::u16string path;
    if (!parse_key(c.key, &root, &view, &path)) return "bad key";
    std::unique_ptr<platform::RegistryKey> key;
    const long opened = registry.open_key(root, path, view, &key);
    if (opened != platform::ERR_SUCCESS) return std::to_string(opened);
    if (!key) return "no key object";
    if (c.op == "open") return "0";
    if (c.op == "subkey") {
        std::unique_ptr<platform::RegistryKey> below;
        const long rc = key->open_subkey(unescape(c.argument), &below);
        if (rc != platform::ERR_SUCCESS) return std::to_string(rc);
        if (!below) return "no key object";
        key = std::move(below);
        std::string out = "0 ";
        for (std::uint32_t i = 0;; ++i) {
            std::u16string name;
            platform::RegValue value;
            const long rc = key->enum_value(i, &name, &value);
            if (rc != platform::ERR_SUCCESS) return out + "; " + std::to_string(rc);
            if (i >= 10000) return out + "; endless";
            out += (i ? ", \"" : "\"") + escape(name) + "\" " + render_value(value);
        }
    }
    if (c.op == "keys" || c.op == "values") {
        std::string out = "0 ";
        for (std::uint32_t i = 0;; ++i) {
            std::u16string name;
            platform::RegValue value;
            const long rc = c.op == "keys" ? key->enum_key(i, &name) : key->enum_value(i, &name, &value);
            if (rc != platform::ERR_SUCCESS) {
                out += "; " + std::to_string(rc);
                if (c.op == "keys" && rc == platform::ERR_NO_MORE_ITEMS) {
                    // The count agrees with the listing.
                    std::uint32_t count = UINT32_MAX;
                    const long counted = key->count_subkeys(&count);
                    if (counted != platform::ERR_SUCCESS || count != i)
                        return "count_subkeys differs: " + std::to_string(count) + "; " + std::to_string(counted);
                }
                break;
            }
            if (i >= 10000) return out + "; endless";
            out += (i ? ", \"" : "\"") + escape(name) + "\"";
        }
        if (c.op == "values") {
            // The whole key read at once gives the same values, names and data alike.
            std::string by_index;
            for (std::uint32_t i = 0;; ++i) {
                std::u16string name;
                platform::RegValue value;
                if (key->enum_value(i, &name, &value) != platform::ERR_SUCCESS) break;
                by_index += "\"" + escape(name) + "\" " + render_value(value) + "\n";
            }
            std::string visited;
            const long rc = key->visit_values([&visited](std::u16string_view name, std::uint32_t type,
                                                         std::span<const std::uint8_t> data) {
                visited += "\"" + escape(std::u16string(name)) + "\" " +
                           render_value(platform::decode_reg_value(type, data.data(), data.size())) + "\n";
            });
            const std::string end = out.substr(out.rfind("; ") + 2);
            if (visited != by_index || std::to_string(rc == platform::ERR_SUCCESS ? platform::ERR_NO_MORE_ITEMS : rc) != end)
                return "visit_values differs: " + visited + "; " + std::to_string(rc);
        }
        return out;
    }
    if (c.op == "key_at" || c.op == "value_at") {
        const std::uint32_t index = static_cast<std::uint32_t>(std::stoul(c.argument));
        std::u16string name;
        platform::RegValue value;
        const long rc = c.op == "key_at" ? key->enum_key(index, &name) : key->enum_value(index, &name, &value);
        if (rc != platform::ERR_SUCCESS) return std::to_string(rc);
        if (c.op == "key_at") return "0 \"" + escape(name) + "\"";
        return "0 \"" + escape(name) + "\" " + render_value(value);
    }
    if (c.op == "query") {
        platform::RegValue value;
        const long rc = key->query_value(c.argument == "@" ? std::u16string() : unescape(c.argument), &value);
        if (rc != platform::ERR_SUCCESS) return std::to_string(rc);
        return "0 " + render_value(value);
    }
    return "bad operation";
}

}  // namespace keelgate::registry_cases
