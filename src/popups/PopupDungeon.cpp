// The deep-dark dungeon's two dialogs: the one-time explanation and the entry with resume, restart
// and close. Neither is ever ready, so the back key leaves them up.
#include "engine/io/Settings.h"
#include "engine/sheets/Sprite.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/FrameNames.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"

namespace {

constexpr const char* kBanner = "deepDarkForestBanner.png";
// The last stage of state 14, and the waves cleared on it that open the dungeon.
constexpr size_t kLastMapStageIndex = 84;
constexpr int32_t kDungeonOpeningWaves = 100;
const engine::Color4B kExplanationColour(99, 205, 255, 255);
const engine::Size kShadow(2, -2);

// The banner centred on the panel at the height.
bool addBanner(engine::Sprite& panel, float y) {
  engine::Sprite* banner = engine::Sprite::createWithSpriteFrameName(kBanner);
  // A missing banner is reported to the caller, and both dialogs here then give up instead of
  // opening without it.
  if (!banner) return false;
  banner->setPosition(panel.getContentSize().width / 2, y);
  panel.addChild(banner, 4);
  return true;
}

}  // namespace

// Asks and claims in one step: the first call after the dungeon opens returns true and later ones
// false, as long as the setting is kept. Call it only when the explanation is about to be shown,
// because the turn is used up by asking.
bool PopupLayer::claimDeepDarkExpTurn() {
  // The waves are checked first, so a player with 99 waves gets false and keeps the turn for
  // later; 100 is enough.
  if (UserData::getInstance()->stageClearWaves[kLastMapStageIndex] < kDungeonOpeningWaves) return false;
  engine::Settings& settings = engine::Settings::instance();
  // The default of true means that a setting never written counts as a turn still open.
  if (!settings.getBool(DataManager::KEY_LAST_DUNGEON_POP, true)) return false;
  // The turn is marked as used before any dialog exists, so an explanation that then fails to
  // build is not offered again.
  settings.setBool(DataManager::KEY_LAST_DUNGEON_POP, false);
  return true;
}

PopupLayer* PopupLayer::showDeepDarkExpPop(const ButtonAction& ok) {
  return build([&](PopupLayer& p) { return p.initDeepDarkExpPop(ok); });
}

PopupLayer* PopupLayer::showtDeepDarkEnterPop(const ButtonAction& close, const ButtonAction& resume,
                                              const ButtonAction& restart) {
  return build([&](PopupLayer& p) { return p.initDeepDarkEnterPop(close, resume, restart); });
}

// Every part is required here, the text included: if one cannot be made, the result is false.
bool PopupLayer::initDeepDarkExpPop(const ButtonAction& ok) {
  if (!init() || !buildFrame(PopupKind::DungeonExplanation, true)) return false;
  if (!addBanner(*panel, 420)) return false;
  const DataManager& dm = *DataManager::getInstance();
  messageLabel = makeLabel(dm.getLocalStringData(10117), 18, engine::Size(584, 238), engine::TextHAlignment::LEFT,
                           kShadow, 0);
  if (!messageLabel) return false;
  messageLabel->setVerticalAlignment(engine::TextVAlignment::TOP);
  messageLabel->setTextColor(kExplanationColour);
  // The text hangs from its upper left corner. Its box is 238 high, so from y 288 it reaches down
  // to 50, and the button is drawn above it (3 against 2).
  messageLabel->setAnchorPoint(engine::Vec2(0, 1));
  messageLabel->setPosition(28, 288);
  panel->addChild(messageLabel, 2);
  engine::MenuItemSprite* button =
      makeButton("btn_normal_n.png", "btn_normal_s.png", dm.getLocalStringData(text_id::kOk), ok, kShadow, 0);
  // A missing button leads to a null menu, so the one check below covers both failures.
  panelMenu = button ? engine::Menu::create(button, nullptr) : nullptr;
  if (!panelMenu) return false;
  panelMenu->setPosition(panel->getContentSize().width / 2, 54);
  panel->addChild(panelMenu, 3);
  return true;
}

bool PopupLayer::initDeepDarkEnterPop(const ButtonAction& close, const ButtonAction& resume,
                                      const ButtonAction& restart) {
  if (!init() || !buildFrame(PopupKind::DungeonEntry, true)) return false;
  if (!addBanner(*panel, 365)) return false;
  const DataManager& dm = *DataManager::getInstance();

  // The close button shows one picture, pressed 2 points lower.
  auto* closeNormal = engine::Sprite::createWithSpriteFrameName("btn_closeBox_n.png");
  // The same frame is used twice, but each state of a button needs its own sprite, as a node has
  // only one parent.
  auto* closePressed = engine::Sprite::createWithSpriteFrameName("btn_closeBox_n.png");
  if (!closeNormal || !closePressed) return false;
  closePressed->setPosition(0, -2);
  engine::MenuItemSprite* closeButton = engine::MenuItemSprite::create(closeNormal, closePressed, close);

  // The stored count is turned into a floor by dungeonResumeFloor. The floor is used for the
  // caption only; the resume action is not given it.
  const int32_t floor = dungeonResumeFloor(UserData::getInstance()->getLastDungeonCount());
  // The localized text serves as the format, so each translation must hold one integer place for
  // the floor and no other.
  engine::MenuItemSprite* resumeButton =
      makeButton("btn_optionBar1_n.png", "btn_optionBar1_s.png",
                 formatName(dm.getLocalStringData(10201).c_str(), floor), resume, kShadow, 0);
  engine::MenuItemSprite* restartButton = makeButton("btn_optionBar1_n.png", "btn_optionBar1_s.png",
                                                     dm.getLocalStringData(10200), restart, kShadow, 0);
  if (!closeButton || !resumeButton || !restartButton) return false;
  // The three places count from the menu, which stands 4 points left of the panel's centre: the
  // close button ends up 216 to the right of the centre, the other two 4 to its left.
  closeButton->setPosition(220, 227);
  resumeButton->setPosition(0, -98);
  restartButton->setPosition(0, -196);
  panelMenu = engine::Menu::create(closeButton, resumeButton, restartButton, nullptr);
  if (!panelMenu) return false;
  const engine::Size size = panel->getContentSize();
  panelMenu->setPosition(size.width / 2 - 4, size.height / 2);
  panel->addChild(panelMenu, 3);
  return true;
}
