/*
 * Shows one shop offer, a reward box or an exchange of orbs for gold, with its price and buy
 * button. init makes the empty frame, then addShopBox looks the offer up by index and builds the
 * parts on it. After that, writeTexts supplies the wording, updateCostCheck sets colours and
 * enables the button by the player's funds, and buyItemCallback answers the tap. isCostChecked
 * marks a built box: texts, countdown and purchase do nothing before it is set.
 */
#include "menus/shop/ShopItemLayer.h"

#include <array>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "game/shop/GoldExchange.h"
#include "menus/TabListScreen.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/data/TextPlaces.h"
#include "model/items/RewardBoxPrices.h"
#include "model/player/UserData.h"
#include "popups/ScrollMenu.h"

namespace {

constexpr const char* kSheet = "ui/battleScene.plist";
constexpr const char* kFont = "fonts/NotoSansCJKkr-Regular.otf";
constexpr const char* kClickSound = "sound/se_click1.wav";
constexpr const char* kAlarmSound = "sound/se_type4.wav";
constexpr int kExchangeCaptionText = 10020;
constexpr int kExchangeDoneText = 10074;
constexpr float kExchangeMessageSeconds = 0.5f;
const engine::Color3B kExchangeMessageColour(107, 218, 255);

// One shop offer as fixed data. The numbers ending in Text are ids for getLocalStringData.
struct Offer {
  // The offer's own number, not its position in kOffers: boxes are 0 to 2, exchanges 9 to 11.
  int index;
  int costKind;
  double cost;
  double gold;  // what an exchange gives
  const char* picture;
  int titleText;
  int descriptionText;        // 0: the fixed description below
  const char* description;
  const char* costIcon;       // null: none
  // The price's colour from building until updateCostCheck first recolours it.
  engine::Color3B buildColour;
};

const engine::Color3B kYellow(251, 209, 0);
const engine::Color3B kSkyBlue(0, 191, 255);
const engine::Color3B kOrange(255, 100, 0);

// Costs come from the shared price tables, but the exchange descriptions are written out by hand.
// "+20,000" at 20 gold an orb means 1,000 orbs, so a change in kGoldExchanges must be repeated in
// these texts.
const std::array<Offer, 6> kOffers = {{
    {0, ShopItemLayer::kPaidWithFreeBoxes, 1, 0, "inApp_box1_n.png", 10054, 10057, nullptr, nullptr, kYellow},
    {1, ShopItemLayer::kPaidWithCrystals, rewardBoxPrice(1), 0, "inApp_box2_n.png", 10055, 10058, nullptr,
     "add_crystal.png", kSkyBlue},
    {2, ShopItemLayer::kPaidWithCrystals, rewardBoxPrice(2), 0, "inApp_box3_n.png", 10056, 10059, nullptr,
     "add_crystal.png", kSkyBlue},
    {9, ShopItemLayer::kPaidWithOrbs, game::kGoldExchanges[0].orbs, game::kGoldExchanges[0].gold, "inApp_gold.png",
     10107, 0, "+20,000\nOrbs 1 = Gold 20", "add_orbs.png", kOrange},
    {10, ShopItemLayer::kPaidWithOrbs, game::kGoldExchanges[1].orbs, game::kGoldExchanges[1].gold, "inApp_gold.png",
     10108, 0, "+2,250,000\nOrbs 1 = Gold 22.5", "add_orbs.png", kOrange},
    {11, ShopItemLayer::kPaidWithOrbs, game::kGoldExchanges[2].orbs, game::kGoldExchanges[2].gold, "inApp_gold.png",
     10109, 0, "+245,000,000\nOrbs 1 = Gold 24.5", "add_orbs.png", kOrange},
}};

// Null for an index with no offer; the callers then leave the box as it is.
const Offer* findOffer(int index) {
  for (const Offer& offer : kOffers) {
    if (offer.index == index) return &offer;
  }
  return nullptr;
}

// Paying with orbs is what marks an exchange; the layout, the caption and the purchase all branch
// on this.
bool isExchange(const Offer& offer) { return offer.costKind == ShopItemLayer::kPaidWithOrbs; }

// The looks of the buy button, its price and what sits on it, by whether the player can pay.
struct CostLook {
  // Also tints the cost icon.
  engine::Color3B caption;
  engine::Color3B button;
  engine::Color3B price;
};
// The two looks of one way to pay; updateCostCheck picks between them.
struct CostLooks {
  int costKind;
  CostLook canPay;
  CostLook cannotPay;
};
// Found by costKind, not by position. A new way to pay needs a row here, or updateCostCheck
// returns without changing the button.
const std::array<CostLooks, 3> kCostLooks = {{
    {ShopItemLayer::kPaidWithFreeBoxes, {engine::Color3B::WHITE, engine::Color3B::WHITE, kSkyBlue},
     {engine::Color3B(100, 100, 100), engine::Color3B(150, 150, 150), engine::Color3B(26, 99, 123)}},
    {ShopItemLayer::kPaidWithCrystals, {engine::Color3B::WHITE, engine::Color3B::WHITE, kSkyBlue},
     {engine::Color3B(100, 100, 100), engine::Color3B(150, 150, 150), engine::Color3B(26, 99, 123)}},
    {ShopItemLayer::kPaidWithOrbs, {engine::Color3B::WHITE, engine::Color3B::WHITE, kOrange},
     {engine::Color3B(100, 100, 100), engine::Color3B(150, 150, 150), engine::Color3B(99, 52, 21)}},
}};

// Label text colours carry an alpha, while the tables hold plain RGB.
engine::Color4B opaque(const engine::Color3B& c) { return engine::Color4B(c.r, c.g, c.b, 255); }

// Starts with an empty text, which writeTexts or the caller fills in. Null when the font cannot be
// loaded.
engine::Label* makeLabel(float size, const engine::Size& shadow, int blur) {
  engine::Label* label = engine::Label::createWithTTF("", kFont, size);
  if (label) label->enableShadow(engine::Color4B::BLACK, shadow, blur);
  return label;
}

}  // namespace

ShopItemLayer::~ShopItemLayer() { removeAllChildren(); }

bool ShopItemLayer::init() {
  if (!Layer::init()) return false;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPictureSheet);
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  frame = engine::Sprite::createWithSpriteFrameName("shopBox.png");
  // Every other part is placed on the frame, so without it the layer fails to initialise.
  if (!frame) return false;
  frame->setPosition(0, 0);
  addChild(frame, 1);
  ownerScene = nullptr;
  isCostChecked = false;
  costKind = 0;
  // Marks a box that has no offer yet; addShopBox replaces it with the real cost.
  cost = kUnbuilt;
  return true;
}

// 0 when the index is not an exchange, as for the reward boxes.
double ShopItemLayer::exchangeGold(int index) {
  const game::GoldExchangeOffer* offer = game::findGoldExchange(index);
  return offer ? offer->gold : 0;
}

// Adds new parts to the frame on each call without removing earlier ones, so call it once per
// layer. An unknown index changes nothing. It leaves the button's state to updateCostCheck, which
// the caller must run afterwards.
void ShopItemLayer::addShopBox(int index) {
  const Offer* offer = findOffer(index);
  if (!offer || !frame) return;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kPictureSheet);
  offerIndex = index;
  costKind = offer->costKind;
  cost = offer->cost;
  // Must be set before writeTexts at the end, which otherwise returns without writing.
  isCostChecked = true;

  const engine::Size size = frame->getContentSize();
  const bool exchange = isExchange(*offer);
  // Exchanges sit lower than boxes. The description hangs from 6 above this point, so its top is
  // at 136 for an exchange and 170 for a box.
  const engine::Vec2 titlePoint(size.width / 2, exchange ? 130.f : 164.f);
  if ((picture = engine::Sprite::createWithSpriteFrameName(offer->picture))) {
    picture->setPosition(size.width / 2, exchange ? 180.f : 200.f);
    frame->addChild(picture, 2);
  }
  if ((titleLabel = makeLabel(22, engine::Size(2, -2), 0))) {
    titleLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
    titleLabel->setPosition(titlePoint);
    frame->addChild(titleLabel, 3);
  }
  descriptionLabel = engine::Label::createWithTTF("", kFont, 13, engine::Size(190, 100), engine::TextHAlignment::CENTER,
                                                  engine::TextVAlignment::TOP);
  if (descriptionLabel) {
    descriptionLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2), 0);
    descriptionLabel->setTextColor(opaque(kSkyBlue));
    descriptionLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    descriptionLabel->setPosition(titlePoint.x, titlePoint.y + 6);
    frame->addChild(descriptionLabel, 3);
  }
  if ((badge = engine::Sprite::createWithSpriteFrameName("alarmIcon.png"))) {
    badge->setPosition(50, 250);
    // Hidden until updateAlarmIcon gets a count of at least 1.
    badge->setVisible(false);
    frame->addChild(badge, 5);
    if ((badgeLabel = makeLabel(18, engine::Size(2, -2), 0))) {
      badgeLabel->setString("1");
      const engine::Size badgeSize = badge->getContentSize();
      badgeLabel->setPosition(badgeSize.width / 2, badgeSize.height / 2 + 5);
      badge->addChild(badgeLabel, 2);
    }
  }

  auto* normal = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
  auto* pressed = engine::Sprite::createWithSpriteFrameName("btn_normal_s.png");
  // Same picture as the normal state; the disabled look comes from the tint in updateCostCheck.
  auto* disabled = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
  if (!normal || !pressed || !disabled) return;
  buyButton = engine::MenuItemSprite::create(normal, pressed, disabled, [this](engine::Ref* s) { buyItemCallback(s); });
  if (!buyButton) return;
  const engine::Size buttonSize = buyButton->getContentSize();
  if ((priceLabel = makeLabel(26, engine::Size(1, -1), 2))) {
    priceLabel->setTextColor(opaque(offer->buildColour));
    // With an icon the price ends at x 170, so longer numbers grow to the left. Without one, as on
    // the free box, the text is centred.
    if (offer->costIcon) {
      priceLabel->setAnchorPoint(engine::Vec2(1, 0));
      priceLabel->setPosition(170, 28);
    } else {
      priceLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
      priceLabel->setPosition(buttonSize.width / 2, 28);
    }
    buyButton->addChild(priceLabel, 1);
  }
  if (offer->costIcon && (costIcon = engine::Sprite::createWithSpriteFrameName(offer->costIcon))) {
    costIcon->setPosition(buttonSize.width / 2, buttonSize.height / 2);
    buyButton->addChild(costIcon, 2);
  }
  if ((captionLabel = makeLabel(14, engine::Size(1, -1), 2))) {
    captionLabel->setAnchorPoint(engine::Vec2(0.5f, 0));
    captionLabel->setPosition(buttonSize.width / 2, 8);
    buyButton->addChild(captionLabel, 1);
  }
  if (ScrollMenu* menu = ScrollMenu::create(buyButton, nullptr)) {
    menu->setPosition(size.width / 2, 50);
    frame->addChild(menu, 6);
  }
  writeTexts();
}

// Used both for the first texts and after a language change. It uses the stored offerIndex, so no
// offer has to be passed in.
void ShopItemLayer::writeTexts() {
  const Offer* offer = findOffer(offerIndex);
  if (!offer || !isCostChecked) return;
  if (titleLabel) titleLabel->setString(dataManager->getLocalStringData(offer->titleText));
  if (descriptionLabel) {
    // An id of 0 selects the fixed description, which must then not be null, since a string is
    // made from it.
    descriptionLabel->setString(offer->descriptionText ? dataManager->getLocalStringData(offer->descriptionText)
                                                       : std::string(offer->description));
  }
  // The free box has no price; its label is left blank for setCountdown. The others show the cost
  // with a minus, so 50 reads "-50". A language change also blanks the countdown until it is next
  // set.
  if (priceLabel) priceLabel->setString(offer->index == 0 ? std::string() : "-" + DataManager::convertNumber(cost));
  if (captionLabel) {
    captionLabel->setString(dataManager->getLocalStringData(isExchange(*offer) ? kExchangeCaptionText : text_id::kOpenBox));
  }
}

void ShopItemLayer::changeLocalString() { writeTexts(); }

void ShopItemLayer::setCountdown(const std::string& text) {
  // Only the free box shows a countdown; on other offers this would overwrite the price.
  if (offerIndex == 0 && isCostChecked && priceLabel) priceLabel->setString(text);
}

// Shows how many are waiting. The alarm sounds on every call with a count of 1 or more, not only
// when the count grows, so call it on changes rather than every frame.
void ShopItemLayer::updateAlarmIcon(int count) {
  if (count >= 1) {
    if (dataManager->seOn) engine::Audio::instance().playEffect(kAlarmSound);
    if (badge) badge->setVisible(true);
  } else {
    // A negative count is stored and written as 0.
    count = 0;
    if (badge) badge->setVisible(false);
  }
  badgeCount = count;
  if (badgeLabel) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", count);
    badgeLabel->setString(text);
  }
}

// Compares the cost with the funds as they are now and applies the matching look. It has to run
// again whenever the player's boxes, crystals or orbs change.
void ShopItemLayer::updateCostCheck() {
  const CostLooks* looks = nullptr;
  for (const CostLooks& row : kCostLooks) {
    if (row.costKind == costKind) looks = &row;
  }
  if (!looks) return;
  double funds = 0;
  switch (costKind) {
    case kPaidWithFreeBoxes:
      funds = userData->getOpenboxCount();
      break;
    case kPaidWithCrystals:
      funds = userData->getCrystal();
      break;
    // Orbs: the search above has already turned away kinds that have no row in kCostLooks.
    default:
      funds = userData->getOrbs();
      break;
  }
  // Having exactly the cost is enough: a free box costs 1, so a count of 1 enables the button and
  // 0 disables it.
  const bool canPay = cost <= funds;
  const CostLook& look = canPay ? looks->canPay : looks->cannotPay;
  if (captionLabel) captionLabel->setTextColor(opaque(look.caption));
  if (costIcon) costIcon->setColor(look.caption);
  if (buyButton) {
    buyButton->setEnabled(canPay);
    buyButton->setColor(look.button);
  }
  if (priceLabel) priceLabel->setTextColor(opaque(look.price));
}

// Boxes and exchanges part here. A box only asks the owner scene to start its opening event, and
// nothing is charged in this method; an exchange is carried out at once.
void ShopItemLayer::buyItemCallback(engine::Ref*) {
  if (dataManager->seOn) engine::Audio::instance().playEffect(kClickSound);
  const Offer* offer = findOffer(offerIndex);
  if (!offer || !isCostChecked) return;
  if (!isExchange(*offer)) {
    if (ownerScene) ownerScene->showOpenBoxEvent(offerIndex);
    return;
  }
  const game::GoldExchange exchange = game::exchangeOrbsForGold(*userData, offerIndex);
  // The message appears only when the exchange went through. Without an owner scene the exchange
  // still happens, but silently.
  if (exchange.done() && ownerScene) {
    ownerScene->showSimplePop(
        fillTextPlaces(dataManager->getLocalStringData(kExchangeDoneText), {DataManager::convertNumber(exchange.goldGot)}),
        kExchangeMessageSeconds, kExchangeMessageColour);
  }
}
