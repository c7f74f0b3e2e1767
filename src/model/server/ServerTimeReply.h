#pragma once
// Reading the server-time reply. A reply counts only when it is HTTP 200 and its body is a JSON
// object whose "error" is the integer 0 and whose "msg" is exactly a "%Y-%m-%d %H:%M:%S" time, read
// in the device's time zone, that the player state's 32-bit time stamps can hold: its local day
// begins after their base (2016-07-31 21:20 UTC). Times in the future are trusted, as the server is.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class HttpResponse;
}

// The server time in seconds since the epoch; nothing for a reply that does not count.
std::optional<int64_t> serverTimeFromReply(const engine::HttpResponse* response);
std::optional<int64_t> serverTimeFromBody(std::string_view body);
