/*
 * A constant table, indexed by the numeric value of the dialog kind, holds the blocker, panel and
 * ready settings, and the one accessor hands out references into it. The lookup trusts a row's
 * position and does not look at the row's own kind, so the rows must follow the enum's order; a
 * compile-time check enforces that. PopupLayer::buildFrame fetches its row here and passes it on
 * to the steps that build the blocker and the panel.
 */
#include "popups/PopupFrameSettings.h"

#include <array>
#include <cstddef>

namespace {

using K = PopupKind;
using T = BlockerTap;

// Sprite frame names, not file paths: addPanel looks them up after buildFrame has loaded the
// sheet. A name that yields no sprite makes the whole build fail.
constexpr const char* kNoticeBox = "notice_pop_box.png";
constexpr const char* kNoticeBox2 = "notice_pop_box2.png";
constexpr const char* kNoticeBox3 = "notice_pop_box3.png";
constexpr const char* kSkillBox = "skillLearnPop.png";
constexpr const char* kAddUnitBox = "addUnitPop.png";
constexpr const char* kInfoBox = "info_pop_box.png";

// kind, creator, blocker, scale x, scale y, tap, start opacity, dim, panel, depth, opacity, ready
constexpr std::array<PopupFrameSettings, kPopupKindCount> kRows = {{
    {K::Toast, "showNotiPopLayer", false, 0, 0, T::Blank, 0, 0, kNoticeBox3, 2, 220, false},
    {K::TimedMessage, "showPopLayer", false, 0, 0, T::Blank, 0, 0, kNoticeBox2, 2, 220, false},
    {K::OneButtonMessage, "showPopLayer", true, 20, 20, T::Blank, 0, 120, kNoticeBox, 2, 255, true},
    {K::TwoButtonConfirm, "showPopLayer", true, 20, 20, T::Blank, 0, 180, kNoticeBox, 2, 255, true},
    {K::DimmedBackground, "showBlankPop", true, 10, 10, T::Blank, 0, 180, nullptr, 0, 0, false},
    {K::LanguagePicker, "showChangeLocal", true, 20, 20, T::Blank, 120, 180, kNoticeBox, 2, 255, true},
    {K::LeagueChannelPicker, "showChangeLeagueChannel", true, 20, 20, T::Blank, 120, 180, kNoticeBox, 2, 255, true},
    {K::SkillLearning, "showLearnSkillPop", true, 10, 10, T::ThirdAction, 0, 180, kSkillBox, 3, 220, false},
    {K::QuestInfo, "showQuestInfoPop", true, 10, 10, T::Blank, 0, 180, kSkillBox, 3, 220, false},
    {K::AddUnit, "showAddNewClassPop", true, 10, 10, T::NoAction, 0, 180, kAddUnitBox, 3, 255, false},
    {K::Exchange, "showExchangePop", true, 20, 20, T::Blank, 0, 180, kNoticeBox, 2, 255, true},
    {K::UnitName, "showEditNamePop", true, 10, 8, T::Blank, 0, 120, kNoticeBox2, 2, 255, true},
    {K::ArenaComment, "showEditCommentPop", true, 10, 8, T::Blank, 0, 120, kNoticeBox, 2, 255, true},
    {K::ArenaGreeting, "showEditGreetingPop", true, 10, 8, T::Blank, 0, 120, kNoticeBox, 2, 255, true},
    {K::ArenaNickname, "showArenaNicknamePop", true, 10, 8, T::Blank, 0, 120, kNoticeBox, 2, 255, true},
    {K::ClassChange, "showClassChangePop", true, 10, 10, T::NoAction, 0, 180, kAddUnitBox, 3, 255, false},
    {K::DischargeRebirth, "showDiscahrgeUnitPop", true, 10, 10, T::NoAction, 0, 180, kInfoBox, 3, 255, false},
    {K::RewardBox, "showOpenBoxPop", true, 10, 10, T::NoAction, 0, 255, kInfoBox, 5, 100, false},
    {K::BoxCount, "showAddBoxCountPop", true, 10, 10, T::Blank, 0, 180, kNoticeBox, 3, 220, false},
    {K::NewQuests, "showAddQuestListPop", true, 10, 10, T::Blank, 0, 180, kSkillBox, 3, 220, false},
    {K::DungeonExplanation, "showDeepDarkExpPop", true, 10, 10, T::NoAction, 0, 180, kAddUnitBox, 3, 255, false},
    {K::DungeonEntry, "showtDeepDarkEnterPop", true, 10, 10, T::NoAction, 0, 180, kInfoBox, 3, 255, false},
    {K::SubQuestEntry, "showSubQuestEnterPop", true, 10, 10, T::NoAction, 0, 180, kAddUnitBox, 3, 255, false},
    {K::SubEventEntry, "showSubEventEnterPop", true, 10, 10, T::NoAction, 0, 180, kAddUnitBox, 3, 255, false},
    {K::CardUpgrade, "showCardUpgradePop", true, 10, 10, T::Blank, 0, 180, kSkillBox, 3, 220, false},
    {K::ArenaNotice, "showArenaNotice", true, 10, 10, T::Blank, 0, 180, kSkillBox, 3, 220, false},
    {K::ArenaLeagueChange, "showArenaChangeLeague", true, 10, 10, T::Blank, 0, 180, kSkillBox, 3, 220, false},
}};

// Compares each row's kind with its index. With SkillLearning (7) and QuestInfo (8) swapped, index
// 7 would find 8 and return false. A row left out also fails, because the array fills its tail
// with zeroed rows whose kind reads as Toast (0).
constexpr bool rowsInKindOrder() {
  for (int i = 0; i < kPopupKindCount; ++i) {
    if (static_cast<int>(kRows[i].kind) != i) return false;
  }
  return true;
}
// The count is derived from ArenaLeagueChange, so a kind appended after it escapes this check
// until kPopupKindCount names the new last kind.
static_assert(rowsInKindOrder(), "one row per kind, in the order of PopupKind");

}  // namespace

// There is no range check, so the argument must be a real enumerator. The reference points to
// static storage and stays valid for the whole run.
const PopupFrameSettings& popupFrameSettings(PopupKind kind) { return kRows[static_cast<size_t>(kind)]; }
