#pragma once
// Helpers of the file writing shared with its tests only.

#include <functional>

namespace keelgate::file_io {

// Tests: `hook(retry)` runs before each new try of a move (1 for the first retry), on
// the writing thread; an empty function removes it.
void set_replace_retry_hook(std::function<void(int retry)> hook);

}  // namespace keelgate::file_io
