#pragma once
// The check helper of the Windows test programs run under Wine: one line per check,
// "ok" or "FAILED", and the counts for the closing line. Plain C++.

#include <cstdio>
#include <string>

namespace win_check {

inline int passed = 0;
inline int failed = 0;

inline void check(bool ok, const std::string& what, const std::string& detail = {}) {
    if (ok) {
        ++passed;
        std::printf("ok     %s\n", what.c_str());
    } else {
        ++failed;
        std::printf("FAILED %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
    }
    std::fflush(stdout);
}

}  // namespace win_check
