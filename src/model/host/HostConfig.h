#pragma once
// Configuration of the host build: the game-services identifiers of the achievements and
// leaderboards, the support mail address and the store links. A release build sets its own values.

namespace host::config {

inline constexpr const char* SUPPORT_MAIL = "support@pellucor.example";
// The game's own store page, and the studio's other games.
inline constexpr const char* STORE_PAGE_URL = "https://store.example/apps/talvine-quest-kestor";
inline constexpr const char* STORE_SEARCH_URL = "https://store.example/developer/pellucor";

namespace leaderboard {
inline constexpr const char* TEAM_DAMAGE = "leaderboard_team_damage";
inline constexpr const char* DUNGEON_FLOOR = "leaderboard_dungeon_floor";
}  // namespace leaderboard

namespace achievement {
inline constexpr const char* STAGE_PROGRESS = "achievement_stage_progress";
// Waves cleared, stepped toward 100, 1000 and 10000.
inline constexpr const char* WAVES_100 = "achievement_waves_100";
inline constexpr const char* WAVES_1000 = "achievement_waves_1000";
inline constexpr const char* WAVES_10000 = "achievement_waves_10000";
inline constexpr const char* ALL_GLOBAL_SKILLS = "achievement_all_global_skills";
inline constexpr const char* FIRST_BOX = "achievement_first_box";
inline constexpr const char* BOXES_1000 = "achievement_boxes_1000";
inline constexpr const char* FIRST_REBIRTH = "achievement_first_rebirth";
inline constexpr const char* REBIRTHS_1000 = "achievement_rebirths_1000";
// Quest rewards taken, stepped toward 10, 100 and 1000.
inline constexpr const char* QUEST_REWARDS_10 = "achievement_quest_rewards_10";
inline constexpr const char* QUEST_REWARDS_100 = "achievement_quest_rewards_100";
inline constexpr const char* QUEST_REWARDS_1000 = "achievement_quest_rewards_1000";
}  // namespace achievement

}  // namespace host::config
