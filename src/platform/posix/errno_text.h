#pragma once
// The stand-in's wording of a failed C library call, in the usual OS-error form.

#include <string>

namespace keelgate::platform {

// "[Errno N] <strerror>" and, when a path is given, ": '<path>'".
std::u16string errno_text(int errno_value, const std::u16string& path = {});

}  // namespace keelgate::platform
