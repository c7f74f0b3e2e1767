// The game-server reply intake on arbitrary bodies, tag by tag: the first byte picks the tag (its top
// bit whether a main screen with the arena lobby is there), the rest is the body. Nothing may crash,
// no orb may appear or vanish, no crystal may be taken, and no stored amount may go below 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "arena/server/ArenaReplyScreen.h"
#include "arena/server/GameServerReplies.h"
#include "arena/server/GameServerRequests.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/Files.h"
#include "model/player/BattleSceneServices.h"
#include "model/player/UserData.h"

namespace {

struct LobbyScreen : BattleSceneServices, ArenaReplyScreen {
  void setRemainTime() override {}
  void updateQuestGoalValue(int, double) override {}
  bool hasArenaLobby() const override { return true; }
  bool hasOpponentInfoPanel() const override { return true; }
};

const char* const kTags[] = {
    gameserver::kServerInfoTag,    gameserver::kAccountCreateTag, gameserver::kMyInfoTag,
    gameserver::kMyLeagueInfoTag,  gameserver::kBestRanksTag,     gameserver::kRankPageTag,
    gameserver::kBattleHistoryTag, gameserver::kCommentListTag,   gameserver::kPlayerInfoTag,
    gameserver::kReportTag,        gameserver::kCommentModifyTag, gameserver::kBattleStartTag,
    gameserver::kBattleEndTag,     gameserver::kMyInfoModifyTag,  gameserver::kMyAwayInfoModifyTag,
};

UserData& player() {
  // Saves go to a folder of this run, never next to the binary.
  static UserData* user = [] {
    const auto dir = std::filesystem::temp_directory_path() / "kestor-fuzz-replies";
    std::filesystem::create_directories(dir);
    engine::Files::instance().setWritablePath(dir.string() + "/");
    return new UserData();
  }();
  return *user;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static LobbyScreen screen;
  UserData& user = player();
  const std::string tag = kTags[(data[0] & 0x7f) % (sizeof kTags / sizeof kTags[0])];
  user.setBattleScene((data[0] & 0x80) ? &screen : nullptr);
  const double orbs = user.getOrbs();
  const double crystals = user.getCrystal();
  gameserver::handleReplyBody(user, tag, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (user.getOrbs() != orbs || user.getCrystal() < crystals) std::abort();
  if (user.league_enterCost < 0 || user.gain_reward < 0 || user.away_gain_winReward < 0 ||
      user.league_winReward < 0 || user.league_away_winReward < 0) {
    std::abort();
  }
  if (user.arenaRankList.size() > 100000) user.arenaRankList.clear();
  if (user.arenaCommentList.size() > 100000) user.arenaCommentList.clear();
  user.setBattleScene(nullptr);
  // No frame loop runs here: what the intake autoreleased (items of a new game, decoded units) goes now.
  engine::AutoreleasePool::instance().drain();
  return 0;
}
