#pragma once
// Where the game's two servers are: the server-time host and the game server's server-list
// address. Both are configuration values: the environment variables below, overridden by the
// command line; by default they stay on this machine, so nothing leaves it unless the player
// configures a server.
#include <optional>
#include <string>
#include <string_view>

class ServerConfig {
 public:
  static constexpr const char* DEFAULT_TIME_SERVER = "http://127.0.0.1:84/";
  static constexpr const char* DEFAULT_GAME_SERVER = "http://127.0.0.1:81/";
  static constexpr const char* TIME_SERVER_ENV = "KESTOR_TIME_SERVER";
  static constexpr const char* GAME_SERVER_ENV = "KESTOR_GAME_SERVER";

  // The addresses in force; the first call reads the environment.
  static ServerConfig& instance();
  // Forgets what was set, so that the next instance() reads the environment again (tests).
  static void reset();

  // A base address as requests are built on it: an http or https URL with a host, no query or
  // fragment, ending in "/" (added when missing); nothing for anything else.
  static std::optional<std::string> baseAddress(std::string_view url);

  // Base addresses that request names are appended to ("time?", "kestor_server_info_get").
  const std::string& timeServer() const { return timeServer_; }
  const std::string& gameServer() const { return gameServer_; }
  // False, changing nothing, for an address baseAddress refuses.
  bool setTimeServer(std::string_view url);
  bool setGameServer(std::string_view url);

  // The environment variables that were set but unusable, and so left the default in force.
  const std::string& ignoredEnvironment() const { return ignoredEnvironment_; }

 private:
  ServerConfig();
  // The variable's base address, or the default when it is unset or unusable.
  std::string fromEnvironment(const char* variable, const char* fallback);

  // First, since reading the environment for the two addresses below writes to it.
  std::string ignoredEnvironment_;
  std::string timeServer_;
  std::string gameServer_;
};
