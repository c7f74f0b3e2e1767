#pragma once
// The opponent's units (lobby page 4): a grid of 32 numbered slots, five a row, one preview unit per
// unit record of the player state's arenaOpponent. A tap on a unit opens the main screen's unit
// detail panel on it, read-only.
#include <cstdint>

#include "arena/ArenaListLayer.h"
#include "engine/base/RefVector.h"

class ScrollMenu;
class Unit;

namespace engine {
class MenuItemSprite;
class Ref;
}  // namespace engine

class UserDetailsLayer : public ArenaListLayer {
 public:
  static constexpr int kSlotCount = 32;
  static constexpr int kColumns = 5;
  // Slot i stands at ((i mod 5) * kColumnWidth + kFirstColumnX, -(i div 5) * kRowHeight + kFirstRowY)
  // in the menu, which stands at (0, H).
  static constexpr float kColumnWidth = 128.f;
  static constexpr float kRowHeight = 168.f;
  static constexpr float kFirstColumnX = -250.f;
  static constexpr float kFirstRowY = -400.f;
  static constexpr int32_t kMaxScroll = 700;

  // Out of line: the rows are complete types only there.
  UserDetailsLayer();
  ~UserDetailsLayer() override;
  using ArenaListLayer::init;
  bool init() override;

  // Clears, then builds the opponent's units and the 32 slots.
  void reloadUnitInfoList();
  // Removes the slot menu and lets go of the slots and the units.
  void clearUnitInfoList();
  // A slot's button: opens the detail panel on the slot's unit unless something covers the lobby.
  void showUnitDetailInfoCallback(engine::Ref* sender);
  // The content of one slot: the unit standing, its level, name, grade and rebirths.
  void addUnitInfoToBtn(Unit* unit, engine::MenuItemSprite* button);

  engine::RefVector<engine::MenuItemSprite> unitButtons;
  ScrollMenu* unitMenu = nullptr;  // a child of the list; null when cleared
  engine::RefVector<Unit> opponentUnits;  // in record order
};
