#pragma once
// One reply of the test game server: an HTTP status and a JSON object whose members keep their order,
// each value held as JSON text, so that the fault switches can bend it before it is written.
#include <string>
#include <utility>
#include <vector>

namespace arena_peer {

enum class Fault {
  None,
  Delay,            // answers after the switch's delay
  Drop,             // cuts the connection before the body
  Http500,          // status 500 with the normal body
  NonJson,          // a body that is no JSON
  TrailingData,     // the object followed by a second value
  TopLevelArray,    // the object inside an array
  MissingMembers,   // "{}"
  NonStringMembers, // every value a JSON number
  HugeNumbers,      // every number text far past the int32 range
  NegativeNumbers,  // every number text negated
  BadServerAddress, // a server_addr that is not http(s)
};

// The fault of a name as the command line and the README write it ("drop", "http500", ...).
bool faultFromName(const std::string& name, Fault& fault);

struct PeerReply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> members;  // name, JSON text of the value

  PeerReply& text(const std::string& name, const std::string& value);
  PeerReply& number(const std::string& name, long long value);  // as a decimal string, as the protocol does
  PeerReply& raw(const std::string& name, std::string json);

  // The body with the fault applied (Delay and Drop leave the body alone).
  std::string body(Fault fault = Fault::None) const;
};

// A JSON array of rows, each an array of strings.
std::string rowsJson(const std::vector<std::vector<std::string>>& rows);

}  // namespace arena_peer
