#pragma once
// What every dialog kind's frame looks like: the dark blocker behind the panel (its size, what a tap
// on it does, how far it dims), the panel picture with its depth and opacity, and whether the
// slide-in marks the dialog ready for the back key. One row per kind, in the order of PopupKind.
#include <cstdint>

enum class PopupKind {
  Toast,
  TimedMessage,
  OneButtonMessage,
  TwoButtonConfirm,
  DimmedBackground,
  LanguagePicker,
  LeagueChannelPicker,
  SkillLearning,
  QuestInfo,
  AddUnit,
  Exchange,
  UnitName,
  ArenaComment,
  ArenaGreeting,
  ArenaNickname,
  ClassChange,
  DischargeRebirth,
  RewardBox,
  BoxCount,
  NewQuests,
  DungeonExplanation,
  DungeonEntry,
  SubQuestEntry,
  SubEventEntry,
  CardUpgrade,
  ArenaNotice,
  ArenaLeagueChange,
};

inline constexpr int kPopupKindCount = static_cast<int>(PopupKind::ArenaLeagueChange) + 1;

// What a tap on the blocker does: nothing through blankCallBack, nothing at all (an item without an
// action), or the creator's third button action.
enum class BlockerTap { Blank, NoAction, ThirdAction };

struct PopupFrameSettings {
  PopupKind kind;
  const char* creator;
  bool hasBlocker;
  float blockerScaleX;
  float blockerScaleY;
  BlockerTap blockerTap;
  uint8_t blockerStartOpacity;
  uint8_t dimLevel;          // the opacity the blocker fades to in 0.4 s (where the kind dims)
  const char* panelFrame;    // null: no panel
  int panelDepth;
  uint8_t panelOpacity;
  bool setsReady;            // the slide-in's end sets isReady
};

const PopupFrameSettings& popupFrameSettings(PopupKind kind);
