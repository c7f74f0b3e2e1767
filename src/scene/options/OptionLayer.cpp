// The option panel's building, its slide and the pause it owns.
#include "scene/options/OptionLayer.h"

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/player/UserData.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"

using engine::Vec2;
using screen::Shadow;

namespace {

// Depths within the layer: the blocker lies under the panel, and the pause dimmer and caption lie
// above both. kOnPanelDepth is different, as it orders children inside the panel and its buttons.
constexpr int kPanelDepth = 5;
constexpr int kOnPanelDepth = 6;
constexpr int kBlockerDepth = 2;
constexpr int kPauseDimmerDepth = 99;
constexpr int kPauseCaptionDepth = 100;
// Opening takes the long step first and the short settling step second; slideOut uses the same two
// times in reverse, so each way lasts half a second.
constexpr float kSlideInSeconds = 0.4f;
constexpr float kSlideSettleSeconds = 0.1f;
constexpr float kSlideEaseRate = 0.8f;
// The panel overshoots its resting place at x 0 by this much before it settles, and swings to it
// again before leaving.
constexpr float kSlideDipX = -50.f;
constexpr uint8_t kBlockerDim = 180;
constexpr uint8_t kPauseDim = 180;

const engine::Color3B kVersionColour(211, 198, 155);
const engine::Color3B kLanguageColour(211, 180, 106);

// The captions beside the switches: text, position on the panel.
struct RowCaption {
  int text;
  Vec2 at;
};
// The index of a row is also its index in the rowCaptions field, so both need the same length.
constexpr std::array<RowCaption, 4> kRowCaptions = {{
    {12007, {20, 422}},   // music
    {12008, {265, 422}},  // sound effects
    {10081, {20, 372}},   // low effects
    {12009, {20, 322}},   // language
}};

// The captioned buttons: frame, caption text, position in the panel's menu.
struct CaptionedButton {
  // Name stem only; buildPanelMenu adds "_n.png" for the normal and "_s.png" for the pressed
  // picture.
  const char* frame;
  int text;
  Vec2 at;
};
// The order is tied to the actions array in buildPanelMenu: entry i here gets callback i there.
// Moving or inserting a row means changing both.
constexpr std::array<CaptionedButton, 5> kButtons = {{
    {"btn_optionBar2", 12012, {-124, -2}},   // back to the title
    {"btn_optionBar2", 12013, {124, -2}},    // support mail
    {"btn_optionBar2", 12014, {-124, -98}},  // the game's store page
    {"btn_optionBar2", 12015, {124, -98}},   // the studio's other games
    {"btn_optionBar1", 10034, {0, -194}},    // close
}};

// Index 0 shows the "on" picture and index 1 the "off" one, so a set flag selects 0. Returns null
// if the toggle can't be made, and callers must cope with that.
engine::MenuItemToggle* onOffToggle(const char* on, const char* off, const engine::MenuItem::Callback& callback,
                                    bool isOn, Vec2 at) {
  engine::MenuItemToggle* toggle = screen::toggle(on, on, off, off, callback);
  if (!toggle) return nullptr;
  toggle->setSelectedIndex(isOn ? 0 : 1);
  toggle->setPosition(at);
  return toggle;
}

}  // namespace

// Children are removed here, while the layer's own members still exist; left to the base class,
// they would go after those members are destroyed.
OptionLayer::~OptionLayer() { removeAllChildren(); }

// A missing picture does not make this fail: the part is left out and its pointer stays unset,
// which is why later methods test the panel, blocker, caption and dimmer before use. The sheets
// are loaded before the first sprite is requested from them.
bool OptionLayer::init() {
  if (!Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  isPanelOpen = false;
  isPaused = false;
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  frames->addSpriteFramesWithFile(kPanelSheet);

  const float w = dataManager->designSize.width;
  optionPanel = screen::sprite("info_pop_box.png");
  if (optionPanel) {
    // Starts at the same parked place to which slideOut returns it.
    optionPanel->setPosition(w / 2 + kParkedOffset, 0);
    addChild(optionPanel, kPanelDepth);
    buildPanelTexts();
    buildPanelMenu();
  }
  buildPauseCaption();

  engine::Sprite* look = screen::sprite("blackBG.png");
  engine::Sprite* pressed = screen::sprite("blackBG.png");
  if (look && pressed) {
    // The blocker is an invisible menu item behind the panel. While the panel is closed it is
    // moved away as well as made transparent; showOptionPop brings it to the centre to take the
    // taps that miss the panel.
    panelBlocker = engine::MenuItemSprite::create(look, pressed, [this](engine::Ref* s) { blankCallBack(s); });
    panelBlocker->setScale(10, 12);
    panelBlocker->setOpacity(0);
    panelBlocker->setPosition(0, kBlockerParkedY);
    engine::Menu* menu = engine::Menu::create(panelBlocker, nullptr);
    menu->setPosition(0, 0);
    addChild(menu, kBlockerDepth);
  }
  return true;
}

void OptionLayer::buildPanelTexts() {
  if (engine::Label* title = screen::label("Option", screen::kNumberFont, 30, Shadow::A)) {
    title->setAnchorPoint(Vec2(0, 0));
    title->setPosition(15, 468);
    optionPanel->addChild(title, kOnPanelDepth);
  }
  if (engine::Label* version =
          screen::label(std::string("ver ") + kVersion, screen::kNumberFont, 20, Shadow::A, kVersionColour)) {
    // Anchored at its right edge, so a longer version string grows to the left and stays on the
    // panel.
    version->setAnchorPoint(Vec2(1, 0));
    version->setPosition(490, 482);
    optionPanel->addChild(version, kOnPanelDepth);
  }
  if (engine::Sprite* band = screen::sprite("blackBG.png")) {
    // Anchored at its top left corner, so the scale stretches the band right and down from there.
    // Its depth of 1 keeps it behind the captions.
    band->setAnchorPoint(Vec2(0, 1));
    band->setPosition(6, 462);
    band->setOpacity(120);
    band->setScale(3.92f, 1.18f);
    optionPanel->addChild(band, 1);
  }
  for (size_t i = 0; i < kRowCaptions.size(); ++i) {
    engine::Label* caption = screen::label(screen::text(kRowCaptions[i].text), screen::kTextFont, 20, Shadow::A);
    // Stored even when null, so the slot matches its row in either case.
    rowCaptions[i] = caption;
    if (!caption) continue;
    caption->setAnchorPoint(Vec2(0, 0));
    caption->setPosition(kRowCaptions[i].at);
    optionPanel->addChild(caption, kOnPanelDepth);
  }
}

// Gathers whatever switches and buttons could be made into one list and builds a single menu from
// it; a missing one leaves a gap in the panel but does not stop the others.
void OptionLayer::buildPanelMenu() {
  const engine::Size size = optionPanel->getContentSize();
  std::vector<engine::MenuItem*> items;
  musicToggle = onOffToggle("toggle_sound_on.png", "toggle_sound_off.png",
                            [this](engine::Ref* s) { changeBGMCallback(s); }, dataManager->bgmOn, Vec2(-76, 176));
  soundToggle = onOffToggle("toggle_sound_on.png", "toggle_sound_off.png",
                            [this](engine::Ref* s) { changeSECallback(s); }, dataManager->seOn, Vec2(175, 176));
  lowEffectToggle = onOffToggle("toggle_btn_on.png", "toggle_btn_off.png",
                                [this](engine::Ref* s) { changeEffectCallback(s); }, dataManager->isLowEffect,
                                Vec2(-28, 126));
  // The casts give the braced list one common element type, which the loop needs.
  for (engine::MenuItem* toggle : {static_cast<engine::MenuItem*>(musicToggle), static_cast<engine::MenuItem*>(soundToggle),
                                   static_cast<engine::MenuItem*>(lowEffectToggle)}) {
    if (toggle) items.push_back(toggle);
  }

  languageButton = screen::button("btn_language_n.png", "btn_language_s.png", "",
                                  [this](engine::Ref* s) { changeLangCallback(s); });
  if (languageButton) {
    languageButton->setAnchorPoint(Vec2(1, 0));
    languageButton->setPosition(235, 62);
    // Language names are found by adding the index to the first id, so their text ids must be
    // consecutive and in the order of languageIndex.
    languageNameLabel = screen::label(screen::text(text_id::kFirstLanguage + dataManager->languageIndex), screen::kTextFont,
                                      20, Shadow::A, kLanguageColour);
    screen::addCentred(languageButton, languageNameLabel, kOnPanelDepth, 2);
    items.push_back(languageButton);
  }

  // Same order as kButtons, from the title question to the close button.
  const std::array<engine::MenuItem::Callback, 5> actions = {
      [this](engine::Ref* s) { toTitleCallback(s); }, [this](engine::Ref* s) { mailCallback(s); },
      [this](engine::Ref* s) { reviewCallback(s); }, [this](engine::Ref* s) { moreCallback(s); },
      [this](engine::Ref* s) { hiddenOptionPop(s); }};
  for (size_t i = 0; i < kButtons.size(); ++i) {
    const std::string frame = kButtons[i].frame;
    engine::MenuItemSprite* button = screen::button(frame + "_n.png", frame + "_s.png", "", actions[i]);
    buttons[i] = button;
    if (!button) continue;
    button->setPosition(kButtons[i].at);
    buttonCaptions[i] = screen::label(screen::text(kButtons[i].text), screen::kTextFont, 20, Shadow::A);
    screen::addCentred(button, buttonCaptions[i], kOnPanelDepth);
    items.push_back(button);
  }

  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (!menu) return;
  // Item positions count from near the panel's centre, so negative x is the left column. On a
  // panel 500 wide, the item at x -124 lands at 250 - 2 - 124 = 124.
  menu->setPosition(size.width / 2 - 2, size.height / 2);
  optionPanel->addChild(menu, kOnPanelDepth);
}

// Both parts are built once and stay in the layer at opacity 0; setPaused only switches their
// opacity. With the layer at the screen's centre, h / 4 puts them at three quarters of the height,
// for example 512 + 256 = 768 of 1024.
void OptionLayer::buildPauseCaption() {
  const float h = dataManager->designSize.height;
  pauseCaption = screen::label(screen::text(text_id::kPaused), screen::kTextFont, 24, Shadow::A);
  if (pauseCaption) {
    pauseCaption->setOpacity(0);
    pauseCaption->setPosition(0, h / 4);
    addChild(pauseCaption, kPauseCaptionDepth);
  }
  pauseDimmer = screen::sprite("blackBG.png");
  if (pauseDimmer) {
    pauseDimmer->setScale(10, 0.4f);
    pauseDimmer->setOpacity(0);
    pauseDimmer->setPosition(0, h / 4);
    addChild(pauseDimmer, kPauseDimmerDepth);
  }
}

void OptionLayer::playClick() const {
  if (dataManager->seOn) engine::Audio::instance().playEffect(kClickSound);
}

// Deliberately empty: the blocker only has to take the tap, so touching beside the panel does not
// close it.
void OptionLayer::blankCallBack(engine::Ref*) {}

// --- sliding ---

void OptionLayer::showOptionPop(bool show) {
  // A paused game refuses to open the panel, but a request to close it still goes through.
  if (show && isPaused) return;
  if (!show) {
    slideOut();
    return;
  }
  // Held from the first moment of the slide until slideOut recalculates it, so a stage does not
  // end behind the open panel.
  if (ownerScene) ownerScene->battleEndHold = true;
  isPanelOpen = true;
  if (optionPanel) {
    // A slide still under way is dropped, or two moves would pull at the panel together. The new
    // one starts from wherever the panel is.
    optionPanel->stopAllActions();
    optionPanel->runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::MoveTo::create(kSlideInSeconds, Vec2(kSlideDipX, 0)), kSlideEaseRate),
        engine::MoveTo::create(kSlideSettleSeconds, Vec2(0, 0)),
    }));
  }
  if (panelBlocker) {
    panelBlocker->stopAllActions();
    // The blocker takes its place at once and only its darkness fades in, so taps are caught while
    // the panel is still moving.
    panelBlocker->setPosition(0, 0);
    panelBlocker->setOpacity(0);
    panelBlocker->runAction(engine::FadeTo::create(kSlideInSeconds, kBlockerDim));
  }
}

void OptionLayer::slideOut() {
  // The tutorial keeps the board waiting with the end of a stage until it is over.
  if (ownerScene) ownerScene->battleEndHold = ownerScene->tutorialHoldsBattleEnd();
  isPanelOpen = false;
  const float w = dataManager->designSize.width;
  // The layer itself is centred on the screen, which makes x 0 the middle for the panel and
  // blocker.
  setPosition(w / 2, dataManager->designSize.height / 2);
  if (optionPanel) {
    optionPanel->stopAllActions();
    optionPanel->runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::MoveTo::create(kSlideSettleSeconds, Vec2(kSlideDipX, 0)), kSlideEaseRate),
        engine::MoveTo::create(kSlideInSeconds, Vec2(w / 2 + kParkedOffset, 0)),
    }));
  }
  if (panelBlocker) {
    // A fade still running from the opening would darken the parked blocker again, so it is
    // stopped before the opacity is cleared.
    panelBlocker->stopAllActions();
    panelBlocker->setPosition(0, kBlockerParkedY);
    panelBlocker->setOpacity(0);
  }
}

void OptionLayer::showOptionPopCallback(engine::Ref*) {
  playClick();
  // isPanelOpen changes when a slide starts, not when it ends, so a second press during the slide
  // turns the panel round.
  showOptionPop(!isPanelOpen);
}

void OptionLayer::hiddenOptionPop(engine::Ref*) {
  playClick();
  slideOut();
}

// --- the pause ---

void OptionLayer::pauseCallback(engine::Ref*) {
  playClick();
  setPaused(!isPaused);
}

// Keeps the pause in step in three places: this layer's flag, which showOptionPop checks, the
// shared gamePaused, which BattleScene::isOptionPaused reads, and the director itself. Change the
// pause through here, or they drift apart.
void OptionLayer::setPaused(bool paused) {
  isPaused = paused;
  dataManager->gamePaused = paused;
  engine::Director* director = engine::Director::getInstance();
  if (paused) {
    director->pause();
  } else {
    director->resume();
  }
  // Opacity is set directly, so the display doesn't rely on actions advancing while the director
  // is paused.
  if (pauseCaption) pauseCaption->setOpacity(paused ? 255 : 0);
  if (pauseDimmer) pauseDimmer->setOpacity(paused ? kPauseDim : 0);
  // Sets the side column's switch to match, index 1 meaning paused, so it is right even when the
  // pause was not started from that switch.
  if (ownerScene && ownerScene->sideColumn.pauseToggle) ownerScene->sideColumn.pauseToggle->setSelectedIndex(paused ? 1 : 0);
}
