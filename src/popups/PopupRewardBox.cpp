// The reward box dialog: the closed box of a level over two turning magic circles, its name and
// description, the price of one box (or of as many crystal boxes as the open-ten switch opens),
// cancel, open and the switch. The switch is the one thing the dialog stores itself.
#include <algorithm>
#include <array>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/io/Settings.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/items/RewardBoxPrices.h"
#include "model/player/UserData.h"
#include "popups/PopupLayer.h"

namespace {

constexpr const char* kTicketSheet = "ui/talvineTicket.plist";
constexpr const char* kMagicCircle = "magicCircleSpr2.png";

// One entry per box level, with the level as index. It holds text ids and not strings, so the
// texts are looked up in DataManager when the dialog is built.
struct BoxLook {
  const char* closedPicture;
  int nameText;
  int descriptionText;
};
constexpr std::array<BoxLook, 3> kBoxLooks = {{
    {"inApp_box1_n.png", 10054, 10057},
    {"inApp_box2_n.png", 10055, 10058},
    {"inApp_box3_n.png", 10056, 10059},
}};

constexpr int kHeadingText = 10053;
constexpr int kOpenTenText = 10204;

const engine::Vec2 kBoxPoint(256, 280);
const engine::Size kShadow(2, -2);
const engine::Size kButtonShadow(1, -1);
const engine::Color4B kCrystalBlue(0, 191, 255, 255);
constexpr float kCircleTurnSeconds = 10.f;
constexpr float kCirclePulseSeconds = 3.f;

// A magic circle that turns one way for ever and breathes between opacity 180 and 120.
engine::Sprite* magicCircle(float scale, float turn) {
  engine::Sprite* circle = engine::Sprite::createWithSpriteFrameName(kMagicCircle);
  if (!circle) return nullptr;
  // Additive blending adds the circle's light to what lies behind it, so the two overlapping
  // circles brighten each other instead of one covering the other.
  circle->setBlendFunc(engine::BlendFunc::ADDITIVE);
  circle->setOpacity(180);
  circle->setScale(scale);
  circle->runAction(engine::RepeatForever::create(engine::RotateBy::create(kCircleTurnSeconds, turn)));
  // The pulse is an action of its own and runs beside the rotation. Down to 120 and back takes 3 +
  // 3 = 6 seconds, and since the circle starts at 180, where each cycle ends, the loop repeats
  // without a jump.
  circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::FadeTo::create(kCirclePulseSeconds, 120), engine::FadeTo::create(kCirclePulseSeconds, 180)})));
  return circle;
}

}  // namespace

PopupLayer* PopupLayer::showOpenBoxPop(int32_t level, const ButtonAction& cancel, const ButtonAction& open) {
  return build([&](PopupLayer& p) { return p.initOpenBoxPop(level, cancel, open); });
}

// Tells how many boxes of a level the crystals pay for, up to kMostBoxesAtOnce. A price or balance
// of zero or less gives 0, which also keeps the division away from a zero price.
int32_t PopupLayer::affordableBoxes(int32_t level, double crystals) {
  const int32_t price = rewardBoxPrice(level);
  if (price <= 0 || crystals <= 0) return 0;
  // The limit is applied while the value is still a double, so a huge balance cannot overflow the
  // conversion to int32_t. The cast drops the fraction: 100 crystals at a price of 30 give 3.33
  // and so 3 boxes, and 20 crystals give 0.
  return static_cast<int32_t>(std::min(crystals / price, static_cast<double>(kMostBoxesAtOnce)));
}

bool PopupLayer::initOpenBoxPop(int32_t level, const ButtonAction& cancel, const ButtonAction& open) {
  // The level indexes kBoxLooks, so anything but 0, 1 or 2 is turned away before a frame is built.
  if (level < 0 || level >= static_cast<int32_t>(kBoxLooks.size())) return false;
  if (!init()) return false;
  // Sprites below are found by frame name in this cache, so the sheet is added before the first of
  // them is created.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kTicketSheet);
  if (!buildFrame(PopupKind::RewardBox, true)) return false;
  const DataManager& dm = *DataManager::getInstance();
  const BoxLook& look = kBoxLooks[static_cast<size_t>(level)];
  const engine::Size panelSize = panel->getContentSize();

  // The larger circle turns by 360 and the smaller by -360, so they run against each other. They
  // are decoration: one that can't be made is left out and the dialog still opens. At depth 3 they
  // stay behind the box at 5.
  for (const auto& [scale, turn] : {std::pair{1.5f, 360.f}, std::pair{1.f, -360.f}}) {
    if (engine::Sprite* circle = magicCircle(scale, turn)) {
      circle->setPosition(panelSize.width / 2, panelSize.height / 2 + 30);
      panel->addChild(circle, 3);
    }
  }

  engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(look.closedPicture);
  if (!box) return false;
  box->setPosition(kBoxPoint);
  box->setTag(level);
  panel->addChild(box, 5);
  featuredNode = box;
  // checkAllBoxOpenProcess later reads the level from selectedValue to find the price, so it has
  // to be set before the call at the end.
  selectedValue = level;
  const engine::Size boxSize = box->getContentSize();
  // Heading, name and description are children of the box, so their positions count from its lower
  // left corner and they move with it. The heading stands 50 above the box's top edge.
  if (engine::Label* heading = makeLabel(dm.getLocalStringData(kHeadingText), 24, engine::Size(400, 400),
                                         engine::TextHAlignment::CENTER, kShadow, 0)) {
    heading->setTextColor(kCrystalBlue);
    heading->setPosition(boxSize.width / 2, boxSize.height + 50);
    box->addChild(heading, 2);
  }
  if (engine::Label* name = makeLabel(dm.getLocalStringData(look.nameText), 22, engine::Size(),
                                      engine::TextHAlignment::CENTER, kShadow, 0)) {
    name->setAnchorPoint(engine::Vec2(0.5f, 0));
    // Name and description share the line y 120. The name is anchored at its bottom and grows
    // upwards, the description at its top and grows downwards, so they don't meet whatever their
    // lengths.
    name->setPosition(boxSize.width / 2, 120);
    box->addChild(name, 3);
  }
  if (engine::Label* description = makeLabel(dm.getLocalStringData(look.descriptionText), 16, engine::Size(190, 200),
                                             engine::TextHAlignment::CENTER, kShadow, 0)) {
    description->setVerticalAlignment(engine::TextVAlignment::TOP);
    description->setTextColor(engine::Color4B(255, 168, 0, 255));
    description->setAnchorPoint(engine::Vec2(0.5f, 1));
    description->setPosition(boxSize.width / 2, 120);
    box->addChild(description, 3);
  }

  engine::MenuItemSprite* cancelButton =
      makeButton("btn_small_n.png", "btn_small_s.png", dm.getLocalStringData(text_id::kCancel), cancel, kShadow, 0);
  // This button gets no caption from makeButton, because its text depends on the level and is
  // added as separate children below.
  engine::MenuItemSprite* openButton =
      makeButton("btn_normal_n.png", "btn_normal_s.png", std::string(), open, kButtonShadow, 2);
  if (!cancelButton || !openButton) return false;
  cancelButton->setPosition(-100, 0);
  openButton->setPosition(80, 0);
  const engine::Size buttonSize = openButton->getContentSize();
  // For level 0 this label is the button's whole caption. For the other levels it is the price and
  // starts out blank, until checkAllBoxOpenProcess fills it in. That function would overwrite the
  // level 0 caption too if rewardBoxPrice(0) were ever above zero.
  previewLabel = makeLabel(level == 0 ? dm.getLocalStringData(text_id::kOpenBox) : std::string(), 26, engine::Size(),
                           engine::TextHAlignment::CENTER, kButtonShadow, 2);
  if (previewLabel) {
    previewLabel->setTextColor(kCrystalBlue);
    if (level == 0) {
      previewLabel->setPosition(buttonSize.width / 2, buttonSize.height / 2 + 4);
    } else {
      // Anchored at its right edge, the price ends at x 170 and a longer number grows to the left.
      previewLabel->setAnchorPoint(engine::Vec2(1, 0));
      previewLabel->setPosition(170, 28);
    }
    openButton->addChild(previewLabel, 1);
  }
  if (level != 0) {
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("add_crystal.png")) {
      icon->setPosition(buttonSize.width / 2, buttonSize.height / 2);
      openButton->addChild(icon, 2);
    }
    if (engine::Label* caption = makeLabel(dm.getLocalStringData(text_id::kOpenBox), 14, engine::Size(),
                                           engine::TextHAlignment::CENTER, kButtonShadow, 2)) {
      caption->setAnchorPoint(engine::Vec2(0.5f, 0));
      caption->setPosition(buttonSize.width / 2, 8);
      openButton->addChild(caption, 1);
    }
  }

  auto* toggleOff = engine::Sprite::createWithSpriteFrameName("btn_checkToggle_n.png");
  auto* toggleOn = engine::Sprite::createWithSpriteFrameName("btn_checkToggle_s.png");
  if (!toggleOff || !toggleOn) return false;
  // The off picture is given first, so index 0 means off and index 1 means on. The
  // setSelectedIndex call below depends on that order.
  engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
      [this](engine::Ref* item) { checkAllBoxOpenToggle(item); }, engine::MenuItemSprite::create(toggleOff, nullptr),
      engine::MenuItemSprite::create(toggleOn, nullptr));
  if (!toggle) return false;
  // The stored choice is read before the toggle is set from it, so the flag and the picture start
  // out equal. With nothing stored the switch is off.
  openTenBoxes = engine::Settings::instance().getBool(DataManager::KEY_OPEN_BOX10, false);
  toggle->setSelectedIndex(openTenBoxes ? 1 : 0);
  toggle->setPosition(0, 70);
  if (engine::Label* caption = makeLabel(dm.getLocalStringData(kOpenTenText), 14, engine::Size(),
                                         engine::TextHAlignment::LEFT, kShadow, 0)) {
    caption->setTextColor(engine::Color4B(251, 209, 0, 255));
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(35, toggle->getContentSize().height / 2);
    toggle->addChild(caption, 10);
  }

  panelMenu = engine::Menu::create(cancelButton, openButton, toggle, nullptr);
  if (!panelMenu) return false;
  // Item positions count from here: cancel stands at x 156 and open at 336, both at y 54, with the
  // switch above them at (256, 124).
  panelMenu->setPosition(256, 54);
  panel->addChild(panelMenu, 3);
  if (engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName(kBlockerFrame)) {
    strip->setScale(3.9f, 0.55f);
    strip->setOpacity(150);
    strip->setPosition(256, 56);
    panel->addChild(strip, 2);
  }
  // Cleared first, so the list holds exactly cancel, open and the switch, in that order.
  dialogButtons.clear();
  dialogButtons.pushBack(cancelButton);
  dialogButtons.pushBack(openButton);
  dialogButtons.pushBack(toggle);
  // Comes last because it needs selectedValue, openTenBoxes and previewLabel, all set above.
  checkAllBoxOpenProcess();
  return true;
}

// Flips the flag itself instead of asking the toggle for its index. The two agree because they
// start equal and each tap changes both, so changing the index or the flag elsewhere would put
// them out of step. The choice is saved at once and therefore outlasts a cancelled dialog.
void PopupLayer::checkAllBoxOpenToggle(engine::Ref*) {
  openTenBoxes = !openTenBoxes;
  engine::Settings::instance().setBool(DataManager::KEY_OPEN_BOX10, openTenBoxes);
  checkAllBoxOpenProcess();
}

// Writes the cost on the open button. A level without a positive price leaves the label as it is,
// which keeps the level 0 caption.
void PopupLayer::checkAllBoxOpenProcess() {
  const int32_t price = rewardBoxPrice(selectedValue);
  if (price <= 0 || !previewLabel) return;
  // With the switch off it is one box, whether or not the player can pay. With it on, the balance
  // counts: at a price of 30, 100 crystals cover 3 boxes and the amount is 90, while 20 crystals
  // cover none and the amount is 0.
  const int32_t boxes = openTenBoxes ? affordableBoxes(selectedValue, UserData::getInstance()->getCrystal()) : 1;
  // The count is widened to double before the multiplication, so a large price times several boxes
  // cannot overflow a 32-bit integer.
  previewLabel->setString("-" + DataManager::convertNumber(static_cast<double>(boxes) * price));
}
