// Where the server-time host and the game server are: defaults, the environment, explicit settings.
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/server/ServerConfig.h"

namespace {

// Exercises how ServerConfig settles its two base addresses: loopback defaults, then environment
// values, then explicit setters, with baseAddress() deciding which strings are usable. The single
// instance and the process environment are shared by all the cases, so both variables are unset
// and the instance reset before and after each test. A case that uses the environment sets its
// variables before it first asks for the instance.
class ServerConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    unsetenv(ServerConfig::TIME_SERVER_ENV);
    unsetenv(ServerConfig::GAME_SERVER_ENV);
    ServerConfig::reset();
  }
};

TEST_F(ServerConfigTest, BothServersStayOnThisMachineByDefault) {
  EXPECT_EQ(ServerConfig::instance().timeServer(), "http://127.0.0.1:84/");
  EXPECT_EQ(ServerConfig::instance().gameServer(), "http://127.0.0.1:81/");
  EXPECT_EQ(ServerConfig::instance().ignoredEnvironment(), "");
}

TEST_F(ServerConfigTest, TheEnvironmentSetsThemAndAnUnusableValueIsNamed) {
  setenv(ServerConfig::TIME_SERVER_ENV, "https://time.example.org", 1);
  setenv(ServerConfig::GAME_SERVER_ENV, "file:///etc/passwd", 1);
  ServerConfig& config = ServerConfig::instance();
  EXPECT_EQ(config.timeServer(), "https://time.example.org/");
  // The file: value is refused, so the game server keeps its default while the usable time server
  // still takes effect.
  EXPECT_EQ(config.gameServer(), "http://127.0.0.1:81/");
  EXPECT_EQ(config.ignoredEnvironment(), "KESTOR_GAME_SERVER");
}

TEST_F(ServerConfigTest, ExplicitAddressesOverrideOnlyWhenUsable) {
  ServerConfig& config = ServerConfig::instance();
  EXPECT_TRUE(config.setTimeServer("http://10.0.0.7:8084/game/"));
  EXPECT_TRUE(config.setGameServer("HTTPS://Game.Example.org:443"));
  EXPECT_FALSE(config.setTimeServer("javascript:alert(1)"));
  // The refused javascript: address returned false and left the earlier one in place.
  EXPECT_EQ(config.timeServer(), "http://10.0.0.7:8084/game/");
  EXPECT_EQ(config.gameServer(), "HTTPS://Game.Example.org:443/");
}

TEST_F(ServerConfigTest, BaseAddressesAreHttpUrlsThatRequestNamesCanFollow) {
  struct Case {
    const char* url;
    const char* base;  // null: refused
  };
  // Accepted addresses end in exactly one slash, so "time" can be appended directly. A query or
  // fragment is refused because an appended name would land inside it.
  for (const Case& c : {Case{"http://127.0.0.1:84/", "http://127.0.0.1:84/"}, Case{"http://host", "http://host/"},
                        Case{"https://h.example/a/b", "https://h.example/a/b/"}, Case{"http://[::1]:84", "http://[::1]:84/"},
                        Case{"", nullptr}, Case{"127.0.0.1:84", nullptr}, Case{"//host/", nullptr},
                        Case{"ftp://host/", nullptr}, Case{"http://host/?a=1", nullptr}, Case{"http://host/#x", nullptr},
                        Case{"http://host/a b", nullptr}, Case{"http://host/\n", nullptr}, Case{"http://", nullptr}}) {
    const auto base = ServerConfig::baseAddress(c.url);
    if (c.base) {
      EXPECT_EQ(base, c.base) << c.url;
    } else {
      EXPECT_EQ(base, std::nullopt) << c.url;
    }
  }
}

}  // namespace
