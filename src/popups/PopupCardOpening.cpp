// The card opening: the box dialog turned into a card screen once the owner has charged, drawn,
// granted and saved. Face-down cards are dealt into a row; each tap on next turns the front one over
// and shows the face of the matching drawn card; a tap after the last one closes through the owner.
// The screen changes nothing of the player state, so closing it early loses nothing.
//
// The owner is found through ownerScene. Without one, or when the owner's list holds fewer cards
// than the row (it changed behind the screen), the screen closes instead of reading past the list.
#include <array>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/RefPtr.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/NodeParts.h"
#include "model/items/Item.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"

namespace {

constexpr std::array<const char*, 4> kSheets = {"ui/battleScene.plist", "ui/talvineTicket.plist",
                                                "ui/unitCard.plist", "ui/itemSprite.plist"};
// Indexed by the tag of the box picture that the dialog was showing.
constexpr std::array<const char*, 3> kOpenedBoxes = {"inApp_box1_d.png", "inApp_box2_d.png", "inApp_box3_d.png"};
constexpr const char* kCardBack = "card_back.png";
constexpr const char* kCardBlank = "card_blank.png";
constexpr const char* kParticle = "particle/levelUp.plist";
constexpr const char* kClickSound = "sound/se_click1.wav";
constexpr const char* kRevealSound = "sound/equip_acce.wav";
constexpr int kCounterText = 10060;
constexpr int kGoldText = 10113;
constexpr int kOrbsText = 10112;
constexpr int kClassCard = 7;
constexpr int kItemCard = 3;
constexpr int kBurstCards = 6;
constexpr float kParticleLife = 1.4f;
constexpr float kFirstLock = 0.5f;
constexpr float kRevealLock = 0.25f;

const engine::Vec2 kBoxPoint(256, 280);
const engine::Vec2 kShownCardPoint(164, 364);
const engine::Size kShadow(2, -2);
const engine::Color4B kCounterDim(50, 50, 50, 255);
const engine::Color4B kCounterLit(251, 209, 0, 255);

void loadSheets() {
  for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

// Silent when the player has switched sound effects off.
void playEffect(const char* sound) {
  if (DataManager::getInstance()->seOn) engine::Audio::instance().playEffect(sound);
}

// Slot i of the dealt row: 30 points apart, a quarter point lower per card.
engine::Vec2 deckSlot(int i) { return engine::Vec2(198 + 30.f * i, 360 - 0.25f * i); }

// Null both when there is no owner and when the owner does not implement the interface; the
// callers then close the screen themselves.
CardOpeningOwner* ownerOf(engine::Node* owner) { return dynamic_cast<CardOpeningOwner*>(owner); }

}  // namespace

// Acts only on a direct child of the panel, so null or a node already taken off is ignored. The
// true argument also stops the node's actions.
void PopupLayer::removeSpr(engine::Node* node) {
  if (node && panel && node->getParent() == panel) panel->removeChild(node, true);
}

void PopupLayer::startParticle(engine::Vec2 point, int depth) {
  engine::ParticleSystem* particle = engine::ParticleSystem::create(kParticle);
  if (!particle) return;
  particle->setPosition(point);
  panel->addChild(particle, depth);
  // The callback holds its own reference, so the particle still exists when the delay ends, even
  // if it has left the panel by then. The timer runs on the panel and not on the particle.
  engine::RefPtr<engine::Node> held(particle);
  panel->runAction(engine::Sequence::create({engine::DelayTime::create(kParticleLife),
                                             engine::CallFunc::create([held] { stopParticle(held.get()); })}));
}

void PopupLayer::setCounter(int32_t shown) {
  if (!messageLabel) return;
  // Room enough for any two int32 values: four fixed characters, twice eleven for the numbers and
  // the closing zero make 27.
  char counts[40];
  std::snprintf(counts, sizeof counts, " (%d/%d)", shown, cardCount);
  messageLabel->setString(DataManager::getInstance()->getLocalStringData(kCounterText) + counts);
}

// The next button dead for a while, its counter dimmed; then alive and lit again, unless the dialog
// has begun to close meanwhile.
void PopupLayer::lockNextButton(float seconds) {
  if (!nextCardButton) return;
  // Drops the timer of an earlier lock, which could otherwise wake the button before this lock has
  // run out.
  nextCardButton->stopAllActions();
  nextCardButton->setEnabled(false);
  if (messageLabel) messageLabel->setTextColor(kCounterDim);
  nextCardButton->runAction(engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create([this] {
                                                        if (isClosing()) return;
                                                        nextCardButton->setEnabled(true);
                                                        if (messageLabel) messageLabel->setTextColor(kCounterLit);
                                                      })}));
}

// Rebuilds the dialog in place: the closed box gives way to the opened one, the old menu to a next
// and a close button, and then the cards are dealt. It only shows the count; the cards themselves
// are read from the owner at each tap.
void PopupLayer::startOpenCardEvent(int32_t count) {
  if (!panel || isClosing()) return;
  loadSheets();
  // With no cards the deck stays empty, and the first tap on next closes the screen.
  if (count < 0) count = 0;
  int level = 0;
  if (featuredNode) {
    // The tag is read before the node leaves the panel, since the removal may free it. The field
    // is then emptied because the first tap takes a featured node for a card already turned over.
    level = featuredNode->getTag();
    removeSpr(featuredNode);
    featuredNode = nullptr;
  }
  // A tag outside 0 to 2 falls back to the first box and keeps the index inside the table.
  if (level < 0 || level >= static_cast<int>(kOpenedBoxes.size())) level = 0;
  if (engine::Sprite* opened = engine::Sprite::createWithSpriteFrameName(kOpenedBoxes[static_cast<size_t>(level)])) {
    opened->setPosition(kBoxPoint);
    panel->addChild(opened, 5);
  }
  // Set before setCounter(0), which prints it as the total: three cards start at (0/3).
  cardCount = count;
  if (panelMenu) {
    panel->removeChild(panelMenu, true);
    panelMenu = nullptr;
  }
  // These pointed into the menu that was just removed, so they are emptied with it.
  dialogButtons.clear();
  previewLabel = nullptr;

  const DataManager& dm = *DataManager::getInstance();
  nextCardButton = makeButton("btn_optionBar1_n.png", "btn_optionBar1_s.png", std::string(),
                              [this](engine::Ref* item) { nextOpenCardCallback(item); }, kShadow, 0);
  engine::MenuItemSprite* closeButton = makeButton("btn_pop_n.png", "btn_pop_s.png", std::string(),
                                                   [this](engine::Ref* item) { closeCallback(item); }, kShadow, 0);
  if (nextCardButton) {
    nextCardButton->setPosition(0, 0);
    const engine::Size size = nextCardButton->getContentSize();
    // The counter is a child of the button and is stored in messageLabel, where setCounter and
    // lockNextButton find it; both do nothing to the text if it could not be made.
    messageLabel = makeLabel(std::string(), 24, engine::Size(), engine::TextHAlignment::CENTER, kShadow, 0);
    if (messageLabel) {
      messageLabel->setPosition(size.width / 2, size.height / 2);
      nextCardButton->addChild(messageLabel, 2);
    }
    setCounter(0);
    // The button starts locked for half a second while the cards fly in. A long row may still be
    // landing when it wakes; the next tap copes with that by stopping each card before moving it.
    lockNextButton(kFirstLock);
  }
  if (closeButton) {
    closeButton->setOpacity(180);
    closeButton->setPosition(170, 580);
    const engine::Size size = closeButton->getContentSize();
    if (engine::Label* caption = makeLabel(dm.getLocalStringData(text_id::kClose), 24, engine::Size(),
                                           engine::TextHAlignment::CENTER, engine::Size(), 0)) {
      caption->disableShadow();
      caption->setTextColor(engine::Color4B(166, 166, 166, 255));
      caption->setPosition(size.width / 2, size.height / 2);
      closeButton->addChild(caption, 2);
    }
  }
  panelMenu = engine::Menu::create(nextCardButton, closeButton, nullptr);
  if (panelMenu) {
    panelMenu->setPosition(256, 58);
    panel->addChild(panelMenu, 3);
  }
  startParticle(kBoxPoint, 12);
  cardDeck.clear();

  // A burst of small backs flying out of the box, then the deal: the last card lands first.
  for (int k = 0; k < kBurstCards; ++k) {
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(kCardBack);
    // The burst is decoration, so a missing picture just ends it. The deal below does not give up
    // in that case.
    if (!back) break;
    back->setPosition(256, 350);
    back->setScale(0.25f);
    // The last back starts first: k = 5 waits 0.025 seconds and k = 0 waits 0.15. Each one removes
    // itself at the top.
    back->runAction(engine::Sequence::create({
        engine::DelayTime::create((kBurstCards - k) * 0.025f),
        engine::MoveTo::create(0.25f, engine::Vec2(198 + 30.f * k, 1480)),
        engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
    }));
    panel->addChild(back, 100 - k);
  }
  dealCards(count);
}

void PopupLayer::dealCards(int32_t count) {
  for (int i = 0; i < count; ++i) {
    // A missing picture still deals a card, so that the row always holds one per drawn card.
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(kCardBack);
    if (!back) back = engine::Sprite::create();
    back->setPosition(164 + 38.f * i, 1500);
    const engine::Vec2 slot = deckSlot(i);
    // The wait shrinks along the row. Of three cards, the third waits 0.275 seconds and the first
    // 0.325. Each drops 20 points below its slot and then snaps up into it, which gives a small
    // bounce.
    back->runAction(engine::Sequence::create({
        engine::DelayTime::create((count - i) * 0.025f + 0.25f),
        engine::MoveTo::create(0.25f, engine::Vec2(slot.x, slot.y - 20)),
        engine::MoveTo::create(0.01f, slot),
    }));
    // The deck order is the order of turning over, and the falling depth puts the front card on
    // top of the row.
    cardDeck.pushBack(back);
    panel->addChild(back, 100 - i);
  }
}

void PopupLayer::nextOpenCardCallback(engine::Ref*) {
  if (!panel || isClosing()) return;
  CardOpeningOwner* owner = ownerOf(ownerScene);
  if (!owner) {
    // Nobody to read the cards from or to close the slot: the screen closes itself.
    playEffect(kClickSound);
    removePopLayer();
    return;
  }
  loadSheets();
  // Nothing has been turned over before the first tap, so it shows card 1. Later taps read the
  // number from the face on display.
  int32_t reveal = 1;
  // The shown card slides away only if another follows. After the last one it stays in place while
  // the screen closes.
  if (featuredNode && !cardDeck.empty()) {
    reveal = featuredNode->getTag();
    featuredNode->runAction(engine::Sequence::create({
        engine::MoveBy::create(0.5f, engine::Vec2(-500, 0)),
        engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
    }));
    featuredNode = nullptr;
  }
  lockNextButton(kRevealLock);

  const std::vector<OpenBoxDataInfo>& cards = owner->openedBoxCards();
  // An empty deck is the normal end: after three cards, the fourth tap arrives here. The test for
  // values below 1 comes before the cast, where a negative number would turn into a huge one.
  if (cardDeck.empty() || reveal < 1 || static_cast<size_t>(reveal) > cards.size()) {
    owner->removePop();
    playEffect(kClickSound);
    return;
  }

  // The card leaves both the panel and the deck. The deck's size then tells whether this was the
  // last one.
  engine::Sprite* front = cardDeck.front();
  removeSpr(front);
  cardDeck.erase(0);
  startParticle(engine::Vec2(136, 340), 200);
  if (cardDeck.empty()) {
    // The next button now reads as a close button, which is what its next tap does.
    if (messageLabel) messageLabel->setString(DataManager::getInstance()->getLocalStringData(text_id::kClose));
  } else {
    for (size_t i = 0; i < cardDeck.size(); ++i) {
      engine::Sprite* card = cardDeck.at(i);
      // A card may still be falling from the deal; without the stop, two moves would pull at it.
      // Each card then shifts one place to the left, the second from x = 228 to 198.
      card->stopAllActions();
      card->runAction(engine::MoveTo::create(0.1f, deckSlot(static_cast<int>(i))));
    }
    setCounter(reveal);
  }

  if (engine::Sprite* flip = engine::Sprite::createWithSpriteFrameName(kCardBack)) {
    flip->setPosition(kShownCardPoint);
    // The back narrows to nothing in 0.25 seconds at depth 120, in front of the new face at 110.
    // The face waits 0.125 seconds and widens in another 0.125, so both end together and look like
    // one card turning.
    flip->runAction(engine::Sequence::create({
        engine::ScaleTo::create(0.25f, 0, 1),
        engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
    }));
    panel->addChild(flip, 120);
  }
  // Reveals count from 1 and the list from 0; the check above has already shown that the entry
  // exists.
  showCardFace(cards[static_cast<size_t>(reveal - 1)], reveal);
  playEffect(kRevealSound);
}

void PopupLayer::showCardFace(const OpenBoxDataInfo& card, int32_t revealNumber) {
  engine::Sprite* face = getCardImage(card);
  // The face carries the number of the next reveal, so it is shown even without its picture.
  if (!face) face = engine::Sprite::create();
  face->setPosition(kShownCardPoint);
  face->setScale(0, 1);
  // The face of reveal 1 carries tag 2, which the next tap reads as its own number. The tag is
  // thus the screen's only record of how far it has got.
  face->setTag(revealNumber + 1);
  panel->addChild(face, 110);
  featuredNode = face;
  face->runAction(engine::Sequence::create({
      engine::DelayTime::create(0.125f),
      engine::ScaleTo::create(0.125f, 1),
      engine::CallFunc::create([this] {
        // Once the face is fully open, a brightened card back swells to twice its size and fades
        // behind it, at depth 100 against 110, and then removes itself.
        engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(kCardBack);
        if (!flash) return;
        flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
        flash->setPosition(kShownCardPoint);
        flash->runAction(engine::Sequence::create({
            engine::Spawn::create({engine::FadeOut::create(0.25f), engine::ScaleTo::create(0.25f, 2)}),
            engine::CallFuncN::create([this](engine::Node* node) { removeSpr(node); }),
        }));
        panel->addChild(flash, 100);
      }),
  }));
}

// Closing goes through the owner where there is one, so that its dialog slot is emptied too.
void PopupLayer::closeCallback(engine::Ref*) {
  if (isClosing()) return;
  playEffect(kClickSound);
  if (CardOpeningOwner* owner = ownerOf(ownerScene)) {
    owner->removePop();
  } else {
    removePopLayer();
  }
}

// Builds the face from type, index and value. For a class card these are the class and its grade,
// for an item its index and grade, and otherwise the currency and its amount.
engine::Sprite* PopupLayer::getCardImage(const OpenBoxDataInfo& card) {
  loadSheets();
  const DataManager& dm = *DataManager::getInstance();
  if (card.type == kClassCard) {
    engine::Sprite* face =
        engine::Sprite::createWithSpriteFrameName("card_" + Unit::getUnitClassName(card.index) + ".png");
    if (!face) return nullptr;
    const std::string grade = Unit::getRankImageName(card.value);
    // A grade without a picture name leaves the card without a badge.
    if (!grade.empty()) addSpritePart(*face, grade, engine::Vec2(66, 410), 2);
    return face;
  }
  engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(kCardBlank);
  if (!face) return nullptr;
  std::string caption;
  engine::Color3B colour = engine::Color3B::WHITE;
  if (card.type == kItemCard) {
    // If the item cannot be made, the card is still returned, blank and with an empty caption.
    if (Item* item = createWith(&Item::initWithGenIndex, card.index, card.value)) {
      item->setPosition(144, 224);
      face->addChild(item, 2);
      caption = item->itemName;
    }
    colour = Item::getColorByItemGrade(card.value);
  } else if (card.index == 0 || card.index == 1) {
    // Index 0 is gold and 1 is orbs. Any other index skips this branch and leaves a blank card
    // with no caption.
    const bool gold = card.index == 0;
    addSpritePart(*face, gold ? "inApp_gold.png" : "inApp_orbs.png", engine::Vec2(144, 214), 2);
    caption = dm.getLocalStringData(gold ? kGoldText : kOrbsText) + "+" + DataManager::convertNumber(card.value);
    colour = gold ? engine::Color3B(251, 209, 0) : engine::Color3B(255, 100, 0);
  }
  if (engine::Label* label = makeLabel(caption, 24, engine::Size(), engine::TextHAlignment::CENTER, kShadow, 0)) {
    label->setTextColor(engine::Color4B(colour.r, colour.g, colour.b, 255));
    label->setPosition(144, 145);
    face->addChild(label, 2);
  }
  return face;
}
