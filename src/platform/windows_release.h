#pragma once
// The release name of a Windows version ("10", "11", "2022Server", ...), from the true
// version numbers and whether the system is a server. Standard C++ only.

#include <cstdint>
#include <string>

namespace keelgate::platform {

// The name of the newest release not newer than major.minor.build; "" for older systems.
std::string windows_release_name(std::uint32_t major, std::uint32_t minor, std::uint32_t build, bool server);

}  // namespace keelgate::platform
