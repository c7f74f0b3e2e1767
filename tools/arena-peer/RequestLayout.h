#pragma once
// The layout of every game-server request, member by member, as the client must send it: a one-line
// JSON object with the members in a fixed order, each value a JSON string, a fixed separator ("," or
// ", ") and no blank anywhere else. Nicknames and comments travel percent-encoded (letters, digits
// and "-._~" as they are, every other byte "%" and two lowercase hex digits); numbers in decimal;
// the snapshot texts as integers between single blanks. The server list's body is empty.
#include <string>

namespace arena_peer {

// Empty when the body is laid out as the request on the path must be; otherwise one line that says
// what is wrong (an unknown path included).
std::string layoutFault(const std::string& path, const std::string& body);

}  // namespace arena_peer
