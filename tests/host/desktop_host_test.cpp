/*
 * Checks how the desktop host derives a country code, first from locale strings passed in directly
 * and then from the environment, and that its game-service calls leave the player signed out. The
 * environment belongs to the whole process, so the fixture clears the locale variables before its
 * test and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "DesktopHost.h"

namespace {

TEST(DesktopHostTest, TheCountryIsTheLocalesTerritoryInLowerCase) {
  struct Case {
    const char* locale;
    const char* country;
  };
  // The codeset after the dot and the modifier after the at sign are dropped. The territory must
  // be two letters, so es_419, en_USA and x_1a give an empty code.
  const Case cases[] = {
      {"ko_KR.UTF-8", "kr"}, {"ja_JP", "jp"},   {"en_us.utf8", "us"}, {"de_DE@euro", "de"},
      {"sr_RS.UTF-8@latin", "rs"}, {"C", ""},   {"POSIX", ""},        {"C.UTF-8", ""},
      {"en", ""},            {"es_419", ""},    {"en_", ""},          {"en_USA.UTF-8", ""},
      {"", ""},              {"x_1a", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(host::DesktopHost::countryOfLocale(c.locale), c.country) << c.locale;
}

class DesktopHostEnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
      unsetenv(kNames[i]);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // No value means the variable was unset; a set but empty one is kept as an empty string, so
  // TearDown can restore either state.
  std::optional<std::string> saved_[3];
};

TEST_F(DesktopHostEnvTest, TheFirstLocaleVariableThatIsSetDecides) {
  host::DesktopHost desktop;
  EXPECT_EQ(desktop.getCountryCode(), "");
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(desktop.getCountryCode(), "fr");
  setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
  EXPECT_EQ(desktop.getCountryCode(), "kr");
  setenv("LC_ALL", "", 1);  // set but empty: passed over
  EXPECT_EQ(desktop.getCountryCode(), "kr");
  // C is not empty, so it decides and yields no country, though LC_MESSAGES still holds ko_KR.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(desktop.getCountryCode(), "");
}

TEST(DesktopHostTest, GameServicesAreNeverSignedInAndTheCallsDoNothing) {
  host::DesktopHost desktop;
  desktop.signIn();
  desktop.submitScore("damage", 1);
  desktop.unlockAchievement("stage");
  desktop.stepAchievement("boxes", 3);
  desktop.showAchievements();
  desktop.showLeaderboards();
  desktop.showLeaderboard("dungeon");
  desktop.sendEmail("help@example.org");
  desktop.sendAdbrixRetention("EnterWorld");
  EXPECT_FALSE(desktop.isSignedIn());
}

}  // namespace
