#pragma once
// The length a new arena nickname is cut to before the account is asked for: counted in UTF-16
// units, 12 when the name begins with a CJK character and 16 otherwise.
#include <cstddef>
#include <string>

namespace arena_nickname {

inline constexpr size_t kCjkUnits = 12;
inline constexpr size_t kOtherUnits = 16;

// True for a UTF-16 unit in one of the CJK blocks the cut counts as wide.
bool isCjkUnit(char16_t unit);

// The typed name cut to its length; empty when nothing is left. The cut never splits a surrogate
// pair, and ill-formed UTF-8 comes out as U+FFFD, so the result is always valid UTF-8.
std::string cut(const std::string& typed);

}  // namespace arena_nickname
