/*
 * Keeps the two server addresses in one object, built on first use. Addresses from the environment
 * and from the setters pass the same baseAddress check, so one that is accepted can take a request
 * name directly.
 */
#include "model/server/ServerConfig.h"

#include <cstdlib>
#include <memory>

#include "engine/net/HttpUrl.h"

namespace {
std::unique_ptr<ServerConfig> current;
}  // namespace

ServerConfig& ServerConfig::instance() {
  if (!current) current.reset(new ServerConfig());
  return *current;
}

// Destroys the object, so a reference obtained earlier from instance() must not be used
// afterwards.
void ServerConfig::reset() { current.reset(); }

ServerConfig::ServerConfig()
    : timeServer_(fromEnvironment(TIME_SERVER_ENV, DEFAULT_TIME_SERVER)),
      gameServer_(fromEnvironment(GAME_SERVER_ENV, DEFAULT_GAME_SERVER)) {}

std::optional<std::string> ServerConfig::baseAddress(std::string_view url) {
  std::string base(url);
  std::string whyNot;
  // Request names and their queries are appended, so the base must end where a path does.
  if (base.find_first_of("?#") != std::string::npos || !engine::isHttpUrl(base, &whyNot)) return std::nullopt;
  if (base.back() != '/') base += '/';
  return base;
}

bool ServerConfig::setTimeServer(std::string_view url) {
  auto base = baseAddress(url);
  if (base) timeServer_ = *base;
  return base.has_value();
}

bool ServerConfig::setGameServer(std::string_view url) {
  auto base = baseAddress(url);
  if (base) gameServer_ = *base;
  return base.has_value();
}

std::string ServerConfig::fromEnvironment(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (!value) return fallback;
  if (auto base = baseAddress(value)) return *base;
  // Names are parted by a space. The time server is read first, so two unusable variables give
  // "KESTOR_TIME_SERVER KESTOR_GAME_SERVER".
  if (!ignoredEnvironment_.empty()) ignoredEnvironment_ += ' ';
  ignoredEnvironment_ += variable;
  return fallback;
}
