#pragma once
// How the game server's replies are read: every value travels as a string. A number converts as C's
// atoi would (leading blanks, a sign, the digits up to the first other character; none gives 0), but
// saturates at the int32 range instead of overflowing. A member or position that is absent or holds
// anything but a string reads as the empty string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/Json.h"

int32_t replyNumber(std::string_view text);
// True for a text that is wholly a number: an optional sign and at least one digit, nothing else. A
// reply whose number fields are not is a bad reply (" 42abc" or "1e9" would read as 42 and 1).
bool isWholeNumber(std::string_view text);
// True when the member is absent (it reads as 0) or a string that is wholly a number.
bool isWholeNumberMember(const engine::json::Value& reply, const char* name);
// True when the position is absent or holds a string that is wholly a number.
bool isWholeNumberAt(const engine::json::Value& element, size_t position);
// The string at a position of a list element; "" when the element is no array or has no string there.
std::string replyText(const engine::json::Value& element, size_t position);
int32_t replyNumber(const engine::json::Value& element, size_t position);
// The string member of a reply object; "" when absent or not a string.
std::string replyMember(const engine::json::Value& reply, const char* name);
int32_t replyMemberNumber(const engine::json::Value& reply, const char* name);
