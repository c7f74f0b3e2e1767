/*
 * Relays each request to the peer behind it over a second local connection and spoils the answer
 * on its way back. Damage to the text happens in spoil(), which has write() rebuild the JSON where
 * single values change; damage to the transfer happens in the request handler, through the status
 * and the way the body is sent. The hostility is atomic because it can be changed while requests
 * run, and the count of answers has a mutex so that a test can wait on it.
 */
#include "HostilePeer.h"

#include <httplib.h>

#include "engine/io/Json.h"

namespace hostile_peer {

namespace {

namespace json = engine::json;

constexpr size_t kOversizedBytes = 5u << 20;
// The oversized body goes out in pieces of this size, a little over 80 of them.
constexpr size_t kChunkBytes = 64u << 10;
// A list of this many rows of short texts stays below the client's 4 MiB body limit, as a real
// ladder page gone wrong would; a text outside the lists takes this many bytes.
constexpr size_t kHugeRows = 100000;
constexpr size_t kHugeTextBytes = 512u << 10;
// Twenty digits, above the largest unsigned 64-bit value of about 1.8e19, so that a 64-bit integer
// cannot hold it.
const char* const kHugeNumber = "99999999999999999999";
// A stray continuation byte, an overlong slash, a byte never valid, and an unpaired surrogate.
const char* const kIllFormed = "\x80\xc0\xaf\xff\\ud800";

// Accepts digits with at most one sign in front: "-12" is a number, while "", "-" and "1.5" are
// not.
bool isNumberText(const std::string& text) {
  size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// Rebuilds a value as JSON text with the hostility applied to its members and elements; inList for
// what lies inside a list (huge lists hold short texts).
void write(const json::Value& value, Hostility hostility, bool isError, std::string& out, bool inList = false) {
  if (value.IsObject()) {
    out += '{';
    bool first = true;
    for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
      if (!first) out += ',';
      first = false;
      const std::string name(it->name.GetString(), it->name.GetStringLength());
      out += json::quote(name) + ':';
      // The mark for an error text reaches only the direct value of a member with that name;
      // members of an object below it are judged by their own names.
      write(it->value, hostility, name == "error", out, inList);
    }
    out += '}';
  } else if (value.IsArray()) {
    out += '[';
    // A reply's lists grow; the rows inside them keep their length.
    const size_t rows = hostility == Hostility::HugeCounts && !inList && !value.Empty() ? kHugeRows : value.Size();
    for (size_t i = 0; i < rows; ++i) {
      if (i) out += ',';
      // The real rows repeat in turn: a list of three fills rows 0, 1 and 2, and row 3 is the
      // first one again.
      const json::Value& element = value[static_cast<rapidjson::SizeType>(i % value.Size())];
      if (hostility == Hostility::WrongTypes) {
        // The whole element is replaced, so nothing inside it is visited.
        out += "{}";
      } else {
        write(element, hostility, false, out, true);
      }
    }
    out += ']';
  } else if (value.IsString()) {
    const std::string text(value.GetString(), value.GetStringLength());
    // Error texts stay as they are under the hostilities that rebuild the JSON.
    if (isError) {
      out += json::quote(text);
    } else if (hostility == Hostility::WrongTypes) {
      // The replacement is of another type than either reading of the text: "12" becomes an empty
      // list, and "abc" becomes the number 7.
      out += isNumberText(text) ? "[]" : "7";
    } else if (hostility == Hostility::HugeCounts && inList) {
      out += isNumberText(text) ? "\"1\"" : "\"A\"";
    } else if (hostility == Hostility::HugeCounts) {
      out += isNumberText(text) ? json::quote(kHugeNumber) : json::quote(std::string(kHugeTextBytes, 'x'));
    } else if (hostility == Hostility::InvalidUtf8) {
      const std::string quoted = json::quote(text);
      // The closing quote is cut off and put back after the bad bytes, so they lie inside the
      // string. They are added after quoting because quoting would escape the backslash of the
      // surrogate.
      out += quoted.substr(0, quoted.size() - 1) + kIllFormed + '"';
    } else {
      out += json::quote(text);
    }
  } else if (value.IsBool()) {
    out += value.GetBool() ? "true" : "false";
  } else if (value.IsNull()) {
    out += "null";
  } else {
    out += std::to_string(value.GetDouble());
  }
}

}  // namespace

// These names are also what a POST to "/hostility" carries, and hostilityNamed() looks them up
// here, so the two directions cannot drift apart.
const char* hostilityName(Hostility hostility) {
  switch (hostility) {
    case Hostility::None: return "none";
    case Hostility::Truncated: return "truncated";
    case Hostility::Oversized: return "oversized";
    case Hostility::Dripping: return "dripping";
    case Hostility::Reset: return "reset";
    case Hostility::Http500: return "http 500";
    case Hostility::WrongTypes: return "wrong types";
    case Hostility::HugeCounts: return "huge counts";
    case Hostility::InvalidUtf8: return "invalid UTF-8";
  }
  return "?";
}

Hostility hostilityNamed(const std::string& name) {
  for (const Hostility hostility : kHostilities) {
    if (name == hostilityName(hostility)) return hostility;
  }
  return Hostility::None;
}

std::string spoil(const std::string& reply, Hostility hostility) {
  switch (hostility) {
    // The half is rounded down: 7 bytes leave 3.
    case Hostility::Truncated: return reply.substr(0, reply.size() / 2);
    case Hostility::Oversized:
      // The padding comes first, so a client has to take it in before it meets a real member. The
      // new text opens the object itself, so the reply's own brace is dropped: {"a":1} continues
      // after the padding as "a":1}.
      return "{\"padding\":\"" + std::string(kOversizedBytes, ' ') + "\"," + (reply.size() > 1 ? reply.substr(1) : "}");
    case Hostility::WrongTypes:
    case Hostility::HugeCounts:
    case Hostility::InvalidUtf8: {
      json::Document doc;
      // A reply that is not JSON cannot be rebuilt and passes unchanged.
      if (!json::parse(reply, doc)) return reply;
      std::string out;
      write(doc, hostility, false, out);
      return out;
    }
    default: return reply;
  }
}

// The inner peer gets port 0 and so a free port of its own. The handlers keep a pointer to this
// object, which stays valid because it can be neither copied nor moved.
HostilePeer::HostilePeer(int port, int generatedPlayers) : peer_(0, generatedPlayers) {
  server_ = std::make_unique<httplib::Server>();
  auto forward = [this](const httplib::Request& req, httplib::Response& res) {
    // The server runs handlers on several threads, so each request gets a client of its own
    // instead of sharing one.
    httplib::Client inner("127.0.0.1", peer_.port());
    const httplib::Result answer = req.method == "GET" ? inner.Get(req.target.c_str())
                                                       : inner.Post(req.path.c_str(), req.body, "application/json");
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Counted once the inner peer has answered or failed, before the spoiled reply is sent. A
      // waiter can therefore wake before the game has received anything.
      ++answered_;
    }
    changed_.notify_all();
    std::string body = answer ? answer->body : std::string();
    // The server list names the peer: later requests must come here too.
    const std::string peerUrl = peer_.baseUrl();
    // The address is replaced before the spoiling, while the text is still whole. The position
    // moves past each replacement, so the new address is not searched again.
    for (size_t at = body.find(peerUrl); at != std::string::npos; at = body.find(peerUrl, at)) {
      body.replace(at, peerUrl.size(), baseUrl());
      at += baseUrl().size();
    }
    // Read once, so that a change during the request cannot mix the body of one hostility with the
    // transfer of another.
    const Hostility hostility = hostility_;
    // Without an answer from the inner peer the status is 502, unless the hostility asks for 500
    // anyway.
    res.status = hostility == Hostility::Http500 ? 500 : answer ? answer->status : 502;
    // The providers below run after this handler has returned, when its locals are gone; the
    // shared pointer keeps the body alive for them.
    auto shared = std::make_shared<std::string>(spoil(body, hostility));
    if (hostility == Hostility::Reset) {
      // The full length is announced in the header, then the provider fails at its first call,
      // which makes the library drop the connection.
      res.set_content_provider(shared->size(), "application/json",
                               [](size_t, size_t, httplib::DataSink&) { return false; });
    } else if (hostility == Hostility::Dripping || hostility == Hostility::Oversized) {
      const size_t step = hostility == Hostility::Dripping ? 1 : kChunkBytes;
      res.set_chunked_content_provider("application/json", [shared, step](size_t offset, httplib::DataSink& sink) {
        // The library calls again with the offset reached so far, until the end is signalled here.
        // An empty body ends at the first call.
        if (offset >= shared->size()) {
          sink.done();
          return true;
        }
        return sink.write(shared->data() + offset, std::min(step, shared->size() - offset));
      });
    } else {
      res.set_content(*shared, "application/json");
    }
  };
  // Registered before the catch-all patterns, because the library takes the first handler that
  // matches. These requests are neither forwarded nor counted.
  server_->Post("/hostility", [this](const httplib::Request& req, httplib::Response& res) {
    hostility_ = hostilityNamed(req.body);
    res.set_content(hostilityName(hostility_), "text/plain");
  });
  server_->Post(R"(/.*)", forward);
  server_->Get(R"(/.*)", forward);
  // The port is bound here and not in the thread, so baseUrl() is right as soon as the constructor
  // returns. A failed bind leaves a port that is not positive, and no thread starts.
  port_ = port > 0 ? (server_->bind_to_port("127.0.0.1", port) ? port : -1) : server_->bind_to_any_port("127.0.0.1");
  if (port_ > 0) thread_ = std::thread([this] { server_->listen_after_bind(); });
}

HostilePeer::~HostilePeer() {
  // Stopping makes the listening call return, without which the join would wait forever. After a
  // failed bind there is no thread to join.
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

uint64_t HostilePeer::answered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return answered_;
}

// The count is a total since the start, not from this call: to wait for two more requests, read
// answered() beforehand and add 2.
bool HostilePeer::waitAnswered(uint64_t count, std::chrono::seconds bound) {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, bound, [&] { return answered_ >= count; });
}

std::string HostilePeer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace hostile_peer
