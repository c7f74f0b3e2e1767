#pragma once
// What the game asks of the host it runs in: game services (sign-in, achievements, leaderboards),
// the device's country code, the mail composer and analytics events. A phone build puts its own
// host behind this; the desktop host answers with no-ops. Every call returns at once.
#include <cstdint>
#include <string>

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  virtual bool isSignedIn() = 0;
  virtual void signIn() = 0;
  virtual void submitScore(const std::string& leaderboardId, int64_t score) = 0;
  virtual void unlockAchievement(const std::string& achievementId) = 0;
  virtual void stepAchievement(const std::string& achievementId, int steps) = 0;
  virtual void showAchievements() = 0;
  virtual void showLeaderboards() = 0;
  virtual void showLeaderboard(const std::string& leaderboardId) = 0;
  // "" when the host cannot tell.
  virtual std::string getCountryCode() = 0;
  virtual void sendEmail(const std::string& address) = 0;
  virtual void sendAdbrixRetention(const std::string& eventName) = 0;
};
