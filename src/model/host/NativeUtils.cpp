/*
 * Forwards static calls to a single installed host, which is owned here. Each call tests for a
 * host first and falls back to doing nothing or to an empty answer, so callers need no check of
 * their own. Text arguments pass through a helper, because building a std::string from a null
 * pointer is undefined.
 */
#include "model/host/NativeUtils.h"

#include <algorithm>

namespace {

std::unique_ptr<HostBridge> installedHost;

// A null text reaches the host as the empty text.
std::string text(const char* value) { return value ? value : ""; }

}  // namespace

// Taking the new host destroys the previous one, so a pointer got earlier from getHostBridge()
// must not be used afterwards.
void NativeUtils::setHostBridge(std::unique_ptr<HostBridge> host) { installedHost = std::move(host); }

// The pointer is only lent; ownership stays here, and it is null while no host is installed.
HostBridge* NativeUtils::getHostBridge() { return installedHost.get(); }

bool NativeUtils::isSignedIn() { return installedHost && installedHost->isSignedIn(); }

void NativeUtils::signIn() {
  if (installedHost) installedHost->signIn();
}

void NativeUtils::submitScore(const char* leaderboardId, int64_t score) {
  if (installedHost) installedHost->submitScore(text(leaderboardId), score);
}

void NativeUtils::unlockAchievement(const char* achievementId) {
  if (installedHost) installedHost->unlockAchievement(text(achievementId));
}

void NativeUtils::stepAchievement(const char* achievementId, int count, int target) {
  // A count of 250 with a target of 100 is sent as 100; lower counts go through unchanged.
  if (installedHost) installedHost->stepAchievement(text(achievementId), std::min(count, target));
}

void NativeUtils::showAchievements() {
  if (installedHost) installedHost->showAchievements();
}

void NativeUtils::showLeaderboards() {
  if (installedHost) installedHost->showLeaderboards();
}

void NativeUtils::showLeaderboard(const char* leaderboardId) {
  if (installedHost) installedHost->showLeaderboard(text(leaderboardId));
}

std::string NativeUtils::getCountryCode() { return installedHost ? installedHost->getCountryCode() : std::string(); }

void NativeUtils::sendEmail(const char* address) {
  if (installedHost) installedHost->sendEmail(text(address));
}

void NativeUtils::sendAdbrixRetention(const char* eventName) {
  if (installedHost) installedHost->sendAdbrixRetention(text(eventName));
}
