#pragma once
// Registry values and names, the same on every platform: how raw value data reads as
// text, numbers or string lists, and how key and value names compare. Standard C++
// only: the Win32 layer, the in-memory registry and the stand-in's file reader share it.

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace keelgate::platform {

// A value read from its type and raw data, as the registry returns them:
// REG_SZ / REG_EXPAND_SZ / REG_LINK: the UTF-16LE text up to the first null (or the end);
// REG_MULTI_SZ: the strings up to the first empty one (the list's double null);
// REG_DWORD / REG_DWORD_BIG_ENDIAN / REG_QWORD: the number (missing bytes read as 0);
// every type keeps its raw bytes.
RegValue decode_reg_value(std::uint32_t type, const std::uint8_t* data, std::size_t size);
RegValue decode_reg_value(std::uint32_t type, std::vector<std::uint8_t> data);

// Values built as the registry stores them (texts with their terminating null).
RegValue reg_sz(std::u16string_view text);
RegValue reg_expand_sz(std::u16string_view text);
RegValue reg_multi_sz(std::initializer_list<std::u16string_view> strings);
RegValue reg_multi_sz(const std::vector<std::u16string>& strings);
RegValue reg_dword(std::uint32_t number);
RegValue reg_qword(std::uint64_t number);
RegValue reg_binary(std::vector<std::uint8_t> bytes);
RegValue reg_raw(std::uint32_t type, std::vector<std::uint8_t> bytes);

// A name's letters in upper case, the way the registry compares names: ASCII and the
// simple case pairs of Latin-1, Latin Extended-A, Greek and Cyrillic.
char16_t reg_upcase(char16_t c);
// Key and value names compare without regard to letter case.
bool reg_names_equal(std::u16string_view a, std::u16string_view b);
// The registry's order of subkeys: by upper-cased UTF-16 unit. <0, 0, >0.
int reg_compare_names(std::u16string_view a, std::u16string_view b);

// The registry's name for a type: "REG_SZ", ..., "REG_QWORD", else "REG_TYPE_<n>".
std::string reg_type_name(std::uint32_t type);

}  // namespace keelgate::platform
