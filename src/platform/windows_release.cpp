// The release name of a Windows version.

#include "platform/windows_release.h"

namespace keelgate::platform {

namespace {

// Turns version numbers into a release name by walking a client or a server table from the newest
// entry down and taking the first one that is not newer.
struct Release {
    std::uint32_t major, minor, build;
    const char* name;
};

// Newest first. Windows 11 kept the version 10.0 and is told apart by its build.
constexpr Release kClientReleases[] = {
    {10, 1, 0, "post11"}, {10, 0, 22000, "11"}, {6, 4, 0, "10"},      {6, 3, 0, "8.1"},
    {6, 2, 0, "8"},       {6, 1, 0, "7"},       {6, 0, 0, "Vista"},   {5, 2, 3790, "XP64"},
    {5, 2, 0, "XPMedia"}, {5, 1, 0, "XP"},      {5, 0, 0, "2000"},
};
// Keep as many entries here as in kClientReleases: the ?: in the loop below needs two arrays of
// the same type.
constexpr Release kServerReleases[] = {
    {10, 1, 0, "post2025Server"}, {10, 0, 26100, "2025Server"}, {10, 0, 20348, "2022Server"},
    {10, 0, 17763, "2019Server"}, {6, 4, 0, "2016Server"},      {6, 3, 0, "2012ServerR2"},
    {6, 2, 0, "2012Server"},      {6, 1, 0, "2008ServerR2"},    {6, 0, 0, "2008Server"},
    {5, 2, 0, "2003Server"},      {5, 0, 0, "2000Server"},
};

}  // namespace

std::string windows_release_name(std::uint32_t major, std::uint32_t minor, std::uint32_t build, bool server) {
    for (const Release& r : server ? kServerReleases : kClientReleases) {
        // Minor and build count only when the numbers before them are equal: client 10.0.19045
        // fails build 22000, then passes 6.4 on major alone, giving "10".
        if (major > r.major || (major == r.major && (minor > r.minor || (minor == r.minor && build >= r.build))))
            return r.name;
    }
    return {};
}

}  // namespace keelgate::platform
