#pragma once
// The desktop's answers to the game's host calls: there are no game services, no mail composer and
// no analytics here, so those calls do nothing; the country comes from the locale.
#include <string>
#include <string_view>

#include "model/host/HostBridge.h"

namespace host {

class DesktopHost : public HostBridge {
 public:
  bool isSignedIn() override { return false; }
  void signIn() override {}
  void submitScore(const std::string&, int64_t) override {}
  void unlockAchievement(const std::string&) override {}
  void stepAchievement(const std::string&, int) override {}
  void showAchievements() override {}
  void showLeaderboards() override {}
  void showLeaderboard(const std::string&) override {}
  // The territory of the first of LC_ALL, LC_MESSAGES and LANG that is set.
  std::string getCountryCode() override;
  void sendEmail(const std::string&) override {}
  void sendAdbrixRetention(const std::string&) override {}

  // The territory of a locale name ("ko_KR.UTF-8" -> "kr") in lower case; "" when it has none of
  // two letters ("C", "POSIX", "en", "es_419").
  static std::string countryOfLocale(std::string_view locale);
};

}  // namespace host
