#pragma once
// Country codes come from other players' snapshots, through the game server, unchecked. A code names
// a flag picture only when it is two lowercase letters whose frame the loaded sheets hold; any other
// code shows the default flag.
#include <string>

inline constexpr const char* kDefaultFlagFrame = "kr.png";

// The flag frame for a country code: "<code>.png", or kDefaultFlagFrame.
std::string countryFlagFrame(const std::string& countryCode);
