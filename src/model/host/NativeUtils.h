#pragma once
// The game's door to its host (see HostBridge). Until a host is installed every call does nothing,
// isSignedIn() is false and getCountryCode() is "", as with a host that lacks the services.
#include <cstdint>
#include <memory>
#include <string>

#include "model/host/HostBridge.h"

class NativeUtils {
 public:
  // Installs the host the calls go to; null removes it.
  static void setHostBridge(std::unique_ptr<HostBridge> host);
  static HostBridge* getHostBridge();

  static bool isSignedIn();
  static void signIn();
  static void submitScore(const char* leaderboardId, int64_t score);
  static void unlockAchievement(const char* achievementId);
  // Sends the smaller of count and target, so callers may pass a raw counter.
  static void stepAchievement(const char* achievementId, int count, int target);
  static void showAchievements();
  static void showLeaderboards();
  static void showLeaderboard(const char* leaderboardId);
  static std::string getCountryCode();
  static void sendEmail(const char* address);
  static void sendAdbrixRetention(const char* eventName);
};
