#pragma once
// Identity of the program, fixed at build time.

namespace keelgate {

inline constexpr char APP_NAME[] = "Tarvello Keelgate";
inline constexpr char APP_VERSION[] = "0.9.0";
inline constexpr int APP_BUILD = 0;
inline constexpr char APP_AUTHOR[] = "Tarvello";
inline constexpr char APP_ID[] = "Tarvello.Keelgate";
inline constexpr char USER_AGENT[] = "Tarvello.Keelgate/0.9.0";

}  // namespace keelgate
