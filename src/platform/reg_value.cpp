// How raw registry value data reads as text, numbers or string lists, and how names compare.

#include "platform/reg_value.h"

#include <algorithm>

namespace keelgate::platform {

namespace {

// Reads at most width bytes, lowest first, and stops early when the data is shorter, so the
// missing high bytes count as 0: the bytes 01 02 give 0x0201. The cast to 64 bits comes before the
// shift because a plain int could not be shifted by 32 or more.
std::uint64_t little_endian(const std::uint8_t* data, std::size_t size, std::size_t width) {
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < width && i < size; ++i) n |= static_cast<std::uint64_t>(data[i]) << (8 * i);
    return n;
}

std::vector<std::uint8_t> utf16le_bytes(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

// Two zero bytes make one UTF-16 null, so an empty text still yields two bytes.
std::vector<std::uint8_t> text_with_null(std::u16string_view text) {
    std::vector<std::uint8_t> bytes = utf16le_bytes(text);
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

}  // namespace

// Copies the raw range into a vector and lets the other overload do the work; a null pointer is
// acceptable only with size 0.
RegValue decode_reg_value(std::uint32_t type, const std::uint8_t* data, std::size_t size) {
    return decode_reg_value(type, std::vector<std::uint8_t>(data, data + size));
}

RegValue decode_reg_value(std::uint32_t type, std::vector<std::uint8_t> data) {
    RegValue value;
    value.type = type;
    // Whole UTF-16 units only: an odd last byte takes no part in the text but stays in the raw
    // bytes.
    const std::size_t units = data.size() / 2;
    auto unit = [&](std::size_t i) { return static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8)); };
    switch (type) {
    case REG_TYPE_SZ:
    case REG_TYPE_EXPAND_SZ:
    case REG_TYPE_LINK: {
        std::size_t length = 0;
        while (length < units && unit(length) != 0) ++length;
        value.text.resize(length);
        for (std::size_t i = 0; i < length; ++i) value.text[i] = unit(i);
        break;
    }
    case REG_TYPE_MULTI_SZ: {
        std::u16string current;
        bool open = false;  // a string has started and has not met its null yet
        for (std::size_t i = 0; i < units; ++i) {
            const char16_t c = unit(i);
            if (c == 0) {
                // This leaves the loop, not the switch; open is false here, so the check after the
                // loop adds nothing.
                if (!open) break;  // an empty string ends the list
                value.strings.push_back(std::move(current));
                // A moved-from string has unspecified content, so it is emptied before the next
                // string is gathered.
                current.clear();
                open = false;
            } else {
                current.push_back(c);
                open = true;
            }
        }
        if (open) value.strings.push_back(std::move(current));  // the last string lacks its null
        break;
    }
    case REG_TYPE_DWORD:
        // The width of 4 makes longer data harmless to the number: bytes after the fourth are
        // ignored.
        value.number = little_endian(data.data(), data.size(), 4);
        break;
    case REG_TYPE_DWORD_BIG_ENDIAN:
        // Missing bytes count as 0 in their own place, here the low end: the data 12 34 reads as
        // 0x12340000.
        for (std::size_t i = 0; i < 4; ++i) value.number = (value.number << 8) | (i < data.size() ? data[i] : 0);
        break;
    case REG_TYPE_QWORD:
        value.number = little_endian(data.data(), data.size(), 8);
        break;
    default:
        break;
    }
    // The move comes last because the unit lambda and the number readers above still use data.
    value.bytes = std::move(data);
    return value;
}

// The builders make raw bytes and pass them through decode_reg_value, so a built value has the
// same fields as one read from the registry.
RegValue reg_sz(std::u16string_view text) { return decode_reg_value(REG_TYPE_SZ, text_with_null(text)); }
RegValue reg_expand_sz(std::u16string_view text) { return decode_reg_value(REG_TYPE_EXPAND_SZ, text_with_null(text)); }

RegValue reg_multi_sz(std::initializer_list<std::u16string_view> strings) {
    std::vector<std::uint8_t> bytes;
    for (std::u16string_view s : strings) {
        const std::vector<std::uint8_t> part = text_with_null(s);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    // The extra null after the last string's own null closes the list. With no strings it is the
    // only content, and decoding gives an empty list.
    bytes.push_back(0);
    bytes.push_back(0);
    return decode_reg_value(REG_TYPE_MULTI_SZ, std::move(bytes));
}

RegValue reg_multi_sz(const std::vector<std::u16string>& strings) {
    std::vector<std::uint8_t> bytes;
    for (const std::u16string& s : strings) {
        const std::vector<std::uint8_t> part = text_with_null(s);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return decode_reg_value(REG_TYPE_MULTI_SZ, std::move(bytes));
}

RegValue reg_dword(std::uint32_t number) {
    std::vector<std::uint8_t> bytes(4);
    // Lowest byte first, the mirror of little_endian: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
    return decode_reg_value(REG_TYPE_DWORD, std::move(bytes));
}

RegValue reg_qword(std::uint64_t number) {
    std::vector<std::uint8_t> bytes(8);
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
    return decode_reg_value(REG_TYPE_QWORD, std::move(bytes));
}

RegValue reg_binary(std::vector<std::uint8_t> bytes) { return decode_reg_value(REG_TYPE_BINARY, std::move(bytes)); }

RegValue reg_raw(std::uint32_t type, std::vector<std::uint8_t> bytes) { return decode_reg_value(type, std::move(bytes)); }

char16_t reg_upcase(char16_t c) {
    if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
    // Small letters lie 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7 is the division
    // sign, not a letter.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
    // The capital of this letter lies outside Latin-1, so no fixed distance applies.
    if (c == 0xFF) return 0x178;
    // Mostly the even code is the capital and the odd one after it the small letter. In the two
    // shifted ranges the capital is odd: 0x13A becomes 0x139, while 0x101 becomes 0x100.
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A: pairs of capital and small letters, with two shifts in the pairing.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? static_cast<char16_t>(c - 1) : c;
        // These have no partner next to them. Without this line the odd ones would turn into a
        // neighbouring letter, as 0x131 into 0x130.
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 1) ? static_cast<char16_t>(c - 1) : c;
    }
    // The final sigma 0x3C2 shares its capital with 0x3C3; subtracting 0x20 would give 0x3A2,
    // which is no letter.
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? char16_t(0x3A3) : static_cast<char16_t>(c - 0x20);
    if (c >= 0x3AC && c <= 0x3CE) {
        switch (c) {
        case 0x3AC: return 0x386;
        case 0x3AD: return 0x388;
        case 0x3AE: return 0x389;
        case 0x3AF: return 0x38A;
        case 0x3CC: return 0x38C;
        case 0x3CD: return 0x38E;
        case 0x3CE: return 0x38F;
        default: return c;
        }
    }
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
    // This block lies 0x50 above its capitals, not 0x20: 0x451 becomes 0x401.
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<char16_t>(c - 0x20);  // fullwidth letters
    return c;
}

bool reg_names_equal(std::u16string_view a, std::u16string_view b) {
    // Upper-casing keeps the length: names of different lengths never match.
    return a.size() == b.size() && reg_compare_names(a, b) == 0;
}

int reg_compare_names(std::u16string_view a, std::u16string_view b) {
    // Only the common length is compared unit by unit; if it matches, the shorter name comes
    // first, so "AB" sorts before "abc".
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t p = a[i];
        const char16_t q = b[i];
        if (p == q) continue;
        const char16_t x = reg_upcase(p);
        const char16_t y = reg_upcase(q);
        // The order follows the upper-cased units, which matters for signs between the two cases:
        // "a" counts as 0x41 and sorts before "_" (0x5F), though the small letter's own code is
        // higher.
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string reg_type_name(std::uint32_t type) {
    switch (type) {
    case REG_TYPE_NONE: return "REG_NONE";
    case REG_TYPE_SZ: return "REG_SZ";
    case REG_TYPE_EXPAND_SZ: return "REG_EXPAND_SZ";
    case REG_TYPE_BINARY: return "REG_BINARY";
    case REG_TYPE_DWORD: return "REG_DWORD";
    case REG_TYPE_DWORD_BIG_ENDIAN: return "REG_DWORD_BIG_ENDIAN";
    case REG_TYPE_LINK: return "REG_LINK";
    case REG_TYPE_MULTI_SZ: return "REG_MULTI_SZ";
    case REG_TYPE_QWORD: return "REG_QWORD";
    default: return "REG_TYPE_" + std::to_string(type);
    }
}

}  // namespace keelgate::platform
