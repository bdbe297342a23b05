// The parts of the launch layer that are the same on every system.

#include "platform/shell_launch.h"

namespace keelgate::platform {

std::u16string join_command_line(const std::vector<std::u16string>& argv) {
    std::u16string line;
    for (const std::u16string& arg : argv) {
        if (!line.empty()) line += u' ';
        const bool quote = arg.empty() || arg.find_first_of(u" \t") != std::u16string::npos;
        if (quote) line += u'"';
        std::size_t backslashes = 0;
        for (const char16_t c : arg) {
            if (c == u'\\') {
                ++backslashes;
            } else if (c == u'"') {
                line.append(backslashes * 2 + 1, u'\\');
                line += u'"';
                backslashes = 0;
            } else {
                line.append(backslashes, u'\\');
                line += c;
                backslashes = 0;
            }
        }
        line.append(backslashes, u'\\');
        if (quote) {
            // Backslashes before the closing quote are doubled so it stays a quote.
            line.append(backslashes, u'\\');
            line += u'"';
        }
    }
    return line;
}

}  // namespace keelgate::platform
