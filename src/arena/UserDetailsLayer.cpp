// The opponent's unit grid: one preview unit per unit record, 32 numbered slots, a tap opening the
// detail panel read-only.
#include "arena/UserDetailsLayer.h"

#include <algorithm>
#include <cstdio>

#include "arena/ArenaLobbyHost.h"
#include "arena/ArenaPanelParts.h"
#include "arena/ArenaScene.h"
#include "arena/ArenaUnitPanelHost.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "model/player/UserData.h"
#include "model/units/Unit.h"
#include "popups/ScrollMenu.h"

using engine::Vec2;

namespace {

constexpr const char* kSlotFrame = "unitSelectShadow_Blue.png";
const Vec2 kFacePoint(-100, -100);
constexpr float kNumberY = 135.f;

}  // namespace

UserDetailsLayer::UserDetailsLayer() = default;

UserDetailsLayer::~UserDetailsLayer() {
  removeAllChildren();
  unitButtons.clear();
  opponentUnits.clear();
}

bool UserDetailsLayer::init() {
  if (!ArenaListLayer::init()) return false;
  unitButtons.clear();
  opponentUnits.clear();
  unitMenu = nullptr;
  return true;
}

void UserDetailsLayer::reloadUnitInfoList() {
  // Without this a second reload would put another menu over the first and append to the old
  // units.
  clearUnitInfoList();
  arena_parts::loadSheet(arena_parts::kArenaSheet);
  if (userData->arenaOpponent) {
    // The decoder keeps at most a roster's worth; the grid has no slot for more either way.
    const std::vector<UnitDataInfo>& records = userData->arenaOpponent->units;
    const size_t shown = std::min(records.size(), static_cast<size_t>(kSlotCount));
    for (size_t i = 0; i < shown; ++i) {
      const UnitDataInfo& record = records[i];
      auto* unit = new Unit();
      // A record whose unit cannot be set up is left out, and the units after it move up one slot.
      if (unit->init(record.classId, 1, record.unitId, Vec2(0, 0), record.level, true)) {
        unit->setUnitDataInfo(record);
        unit->playStartAni(kFacePoint);
        unit->isOnBoard = true;
        opponentUnits.pushBack(unit);
      }
      // Gives up the reference that came with new. A unit in opponentUnits lives on through the
      // vector's own reference; one whose init failed is freed here.
      unit->release();
    }
  }

  std::vector<engine::MenuItem*> items;
  for (int i = 0; i < kSlotCount; ++i) {
    engine::MenuItemSprite* button = arena_parts::barButton(kSlotFrame, kSlotFrame, "");
    // A slot without a picture is skipped, but the others keep their numbers, since tag, place and
    // caption all come from i.
    if (!button) continue;
    button->setCallback([this](engine::Ref* sender) { showUnitDetailInfoCallback(sender); });
    // Slot 7, for example, is column 2 of row 1: x = 2 * 128 - 250 = 6 and y = -168 - 400 = -568.
    // The menu stands at the top edge of the screen, so rows further down have lower y.
    button->setPosition((i % kColumns) * kColumnWidth + kFirstColumnX, -(i / kColumns) * kRowHeight + kFirstRowY);
    // The tag is the index into opponentUnits by which the tap callback finds the unit.
    button->setTag(i);
    unitButtons.pushBack(button);
    items.push_back(button);
    char caption[16];
    std::snprintf(caption, sizeof caption, "No. %02d", i + 1);
    arena_parts::addLabel(*button, caption, arena_parts::kNumberFont, 16, arena_parts::kBlue,
                          Vec2(button->getContentSize().width / 2, kNumberY), Vec2(0.5f, 0.5f), 10);
    if (static_cast<size_t>(i) < opponentUnits.size()) {
      addUnitInfoToBtn(opponentUnits.at(static_cast<size_t>(i)), button);
    } else {
      // Slots past the last unit keep their number but take no taps.
      button->setEnabled(false);
    }
  }

  unitMenu = ScrollMenu::createWithArray(items);
  if (unitMenu) {
    unitMenu->setPosition(0, designSize().height);
    addChild(unitMenu, 10);
  }
  maxScroll = kMaxScroll;
}

void UserDetailsLayer::clearUnitInfoList() {
  // The pointer is not an owning one, so it is set to null as soon as the menu has left the tree.
  if (unitMenu) removeChild(unitMenu, true);
  unitMenu = nullptr;
  unitButtons.clear();
  opponentUnits.clear();
}

void UserDetailsLayer::showUnitDetailInfoCallback(engine::Ref* sender) {
  if (!lobby || lobby->coveredByPanel) return;
  playSound(kClickSound);
  auto* button = dynamic_cast<engine::Node*>(sender);
  // Tags at or past the number of units belong to empty slots and have nothing to open.
  if (!button || button->getTag() < 0 || static_cast<size_t>(button->getTag()) >= opponentUnits.size()) return;
  // A cast across to another interface: a main screen that does not offer the unit panel gives
  // null, and the tap ends here.
  auto* host = dynamic_cast<ArenaUnitPanelHost*>(lobby->mainScreen);
  if (!host) return;
  const int index = button->getTag();
  // The lobby is marked as covered only once the panel has really opened. Marking it after a
  // refusal would make the test at the top turn away later taps with no panel there to close.
  if (!host->showArenaUnitDetail(opponentUnits.at(static_cast<size_t>(index)), index)) return;
  lobby->coveredByPanel = true;
  lobby->mainScreen->setTabMenuShown(true);
}
