/*
 * Runs the tutorial as a chain of dialogs driven by two inputs: taps on a screen-wide veil and
 * guided actions reported through setEventOK. Both raise dialogIndex and call nextGetMainDialog,
 * which raises the saved step, applies that dialog's row of the step table and hands the text to
 * the typewriter tick. typingState links the tick and the taps, so a tap during typing completes
 * the text and the next one moves on. Marks on the overlay are replaced with each dialog, while
 * marks on the units list's rows stay until a step or quitting clears them.
 */
#include "frontend/tutorial/TutorialLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/RefPtr.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/util/Utf.h"
#include "frontend/FrontEndParts.h"
#include "frontend/tutorial/TutorialSteps.h"
#include "menus/TapMenuList.h"
#include "menus/TapMenuObj.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"

namespace {

using engine::Vec2;

constexpr const char* kSheets[] = {"ui/battleScene.plist", "ui/talvineTicket.plist"};
constexpr int kMarkDepth = 2;
constexpr int kBoxDepth = 2;
// The veil lies under the box and the marks, so dimming the screen does not darken them; the quit
// label is drawn above them all.
constexpr int kVeilDepth = 1;
constexpr int kQuitLabelDepth = 20;
constexpr float kFontSize = 18;
constexpr float kEdgeInset = 10;
constexpr float kVeilScale = 20;
constexpr float kBoxTextInset = 20;
const engine::Size kTextArea(600, 200);
const engine::Color3B kQuitColour(26, 99, 123);
// Off the screen: the box waits here until startTutorial moves it in.
const Vec2 kBoxParked(-500, -1500);
constexpr float kBoxTop = 260;
constexpr float kBoxFade = 0.5f;
constexpr float kVeilStartFade = 0.5f;
constexpr float kDimFade = 0.5f;
constexpr uint8_t kDimOpacity = 100;
constexpr float kClearFade = 0.25f;
constexpr float kLastFade = 0.5f;
constexpr float kPictureFade = 0.5f;
constexpr float kPulseSeconds = 1.f;
// The pulse swings between these two opacities out of 255, so a frame stays translucent even at
// its brightest.
constexpr uint8_t kPulseLow = 50;
constexpr uint8_t kPulseHigh = 100;
constexpr float kFingerFade = 0.1f;
constexpr float kFingerStroke = 1.f;
constexpr float kBobSeconds = 1.f;
constexpr float kBobDepth = 100;

void loadSheets() {
  for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

}  // namespace

TutorialLayer* TutorialLayer::create() { return engine::create<TutorialLayer>(); }

// The screen is set after create() because init() resets mainScene to null. A failed build gives
// null.
engine::Node* TutorialLayer::createFor(TutorialScreen* mainScene) {
  TutorialLayer* overlay = create();
  if (overlay) overlay->mainScene = mainScene;
  return overlay;
}

TutorialLayer::~TutorialLayer() = default;

bool TutorialLayer::init() {
  if (!Layer::init()) return false;
  dataManager = DataManager::getInstance();
  userData = UserData::getInstance();
  mainScene = nullptr;
  dialogIndex = 1;
  typingState = kIdle;
  tapReady = false;
  lastDialog = false;
  loadSheets();
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;

  dialogBox = engine::Sprite::createWithSpriteFrameName("tutorial_box.png");
  if (dialogBox) {
    dialogBox->setPosition(kBoxParked);
    dialogBox->setOpacity(0);
    addChild(dialogBox, kBoxDepth);
  }

  if (engine::Label* caption = createShadowedLabel(dataManager->getLocalStringData(kQuitLabelText), frontend::TEXT_FONT,
                                                   kFontSize, kQuitColour)) {
    quitLabel = engine::MenuItemLabel::create(caption, [this](engine::Ref* s) { quitTutorialCallback(s); });
    // Anchored at its top right corner, the label grows left and down from a point 10 units inside
    // the screen's corner, however long the translated text is.
    quitLabel->setAnchorPoint(Vec2(1, 1));
    quitLabel->setPosition(0, 0);
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(quitLabel);
    menu->setPosition(w - kEdgeInset, h - kEdgeInset);
    addChild(menu, kQuitLabelDepth);
  }

  dialogLabel = engine::Label::createWithTTF("", frontend::TEXT_FONT, kFontSize, kTextArea, engine::TextHAlignment::LEFT,
                                             engine::TextVAlignment::TOP);
  if (dialogLabel) {
    dialogLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2, -2));
    dialogLabel->setAnchorPoint(Vec2(0.5f, 1));
    if (dialogBox) {
      const engine::Size box = dialogBox->getContentSize();
      // The label is a child of the box and moves with it. Its anchor is the middle of its top
      // edge, so the text starts 20 units below the box's top.
      dialogLabel->setPosition(box.width / 2, box.height - kBoxTextInset);
      dialogBox->addChild(dialogLabel, 1);
    } else {
      // Without a box the label has no parent to hold it, so the pointer is dropped. showText
      // accepts null, and the dialogs still advance.
      dialogLabel = nullptr;
    }
  }

  // One small picture stretched over the screen serves as both the dimming and the tap target. It
  // starts transparent and disabled, so the controls below can be used until the tutorial begins.
  tapVeil = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("blackBG.png"),
                                           engine::Sprite::createWithSpriteFrameName("blackBG.png"),
                                           [this](engine::Ref* s) { touchCallback(s); });
  if (tapVeil) {
    tapVeil->setScale(kVeilScale);
    tapVeil->setOpacity(0);
    tapVeil->setEnabled(false);
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(tapVeil);
    menu->setPosition(w / 2, h / 2);
    addChild(menu, kVeilDepth);
  }

  // The tick runs for as long as the overlay lives, and typingState decides whether it does
  // anything. At 0.01 s a character, a dialog of 50 takes about half a second.
  schedule([this](float dt) { messageInterval(dt); }, kTypeInterval, "messageInterval");
  // Only step 0 gets the timed start. With a later step the box stays parked and the veil disabled
  // unless setEventOK moves the dialogs on.
  if (userData->tutorialStep == 0) scheduleOnce([this](float dt) { startTutorial(dt); }, kStartDelay, "startTutorial");
  return true;
}

void TutorialLayer::startTutorial(float) {
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  // The first dialog is set up at the end of the fade, and tapReady is raised only then. The veil
  // is enabled earlier, so touchCallback needs that flag to ignore taps made during the fade.
  auto* begin = engine::CallFunc::create([this] {
    nextGetMainDialog();
    tapReady = true;
  });
  if (dialogBox) {
    dialogBox->stopAllActions();
    dialogBox->setOpacity(0);
    dialogBox->setPosition(w / 2, h - kBoxTop);
    dialogBox->runAction(engine::Sequence::create({engine::FadeTo::create(kBoxFade, kBoxOpacity), begin}));
  } else {
    // With no box to fade, the overlay itself waits the same half second, so the first dialog
    // comes at the same time.
    runAction(engine::Sequence::create({engine::DelayTime::create(kBoxFade), begin}));
  }
  if (tapVeil) {
    tapVeil->runAction(engine::FadeTo::create(kVeilStartFade, kStartVeilOpacity));
    tapVeil->setEnabled(true);
  }
}

void TutorialLayer::messageInterval(float) {
  if (typingState != kTyping) return;
  // The state turns complete on the tick after the last character. An empty text completes on its
  // first tick, without a sound.
  if (shownCount >= fullText.size()) {
    typingState = kComplete;
    return;
  }
  // A whole code point per tick: a character outside the basic plane is never shown half-typed.
  ++shownCount;
  showText(engine::utf::toUtf8(std::u32string_view(fullText).substr(0, shownCount)));
  playSound(kTypeSound);
}

void TutorialLayer::showText(const std::string& text) {
  if (dialogLabel) dialogLabel->setString(text);
}

void TutorialLayer::touchCallback(engine::Ref*) {
  if (!tapReady) return;
  // Ending removes the overlay from the screen: it stays alive until this handler returns.
  engine::RefPtr<TutorialLayer> keep(this);
  // Tested before the typing state, so a tap on the last dialog ends the tutorial even while its
  // text is still being typed.
  if (lastDialog) {
    if (mainScene) mainScene->clearTutorialEvent();
    return;
  }
  if (typingState == kTyping) {
    typingState = kComplete;
    shownCount = fullText.size();
    showText(engine::utf::toUtf8(fullText));
    return;
  }
  // The veil is disabled before the next dialog is set up, because applyStep may enable it again.
  // In the other order a dialog that waits for a tap would never get one.
  if (tapVeil) tapVeil->setEnabled(false);
  dialogIndex = std::min(dialogIndex + 1, kDialogCount);
  nextGetMainDialog();
  playSound(kVeilTapSound);
}

void TutorialLayer::setEventOK(int eventId) {
  // The cast turns a negative id into a huge number, so one comparison rejects both -1 and 10.
  if (static_cast<unsigned>(eventId) > 9u) return;
  dialogIndex = std::min(dialogIndex + 1, kDialogCount);
  nextGetMainDialog();
}

// The caller has already raised dialogIndex; this raises tutorialStep, which keeps the two equal
// after a start at step 0. The start shows text 16001 and applies no row; the first move on has
// index 2 and step 1, so it applies row 2 and shows text 16002.
void TutorialLayer::nextGetMainDialog() {
  loadSheets();
  typingState = kTyping;
  shownCount = 0;
  showText("");
  removeMarks();
  const int step = userData->tutorialStep;
  userData->tutorialStep = step + 1;
  // The first dialog was set up by the start; past the last there is nothing more to set up.
  if (step >= 1 && step < kDialogCount) {
    if (const tutorial::Step* row = tutorial::stepOf(step + 1)) applyStep(*row);
  }
  fullText = engine::utf::toUtf32(dataManager->getLocalStringData(kFirstDialogText + dialogIndex));
}

void TutorialLayer::applyStep(const tutorial::Step& step) {
  const engine::Size design = dataManager->designSize;
  if (step.movesBox && dialogBox) dialogBox->setPosition(step.box.on(design));

  if (tapVeil) {
    // Each fade first stops the running one, as two fades at once would both set the opacity. Keep
    // touches neither the dimming nor the taps, and Tap only enables the veil at its present
    // opacity.
    switch (step.veil) {
      case tutorial::Veil::Keep:
        break;
      case tutorial::Veil::Tap:
        tapVeil->setEnabled(true);
        break;
      case tutorial::Veil::Dim:
        tapVeil->stopAllActions();
        tapVeil->runAction(engine::FadeTo::create(kDimFade, kDimOpacity));
        tapVeil->setEnabled(true);
        break;
      // Disabled as well as transparent, so that the touch reaches the control the player is asked
      // to use.
      case tutorial::Veil::Clear:
        tapVeil->stopAllActions();
        tapVeil->runAction(engine::FadeTo::create(kClearFade, 0));
        tapVeil->setEnabled(false);
        break;
      // Transparent but still enabled: the screen is seen in full, and a tap anywhere reaches
      // touchCallback to end the tutorial.
      case tutorial::Veil::Last:
        tapVeil->stopAllActions();
        tapVeil->runAction(engine::FadeTo::create(kLastFade, 0));
        tapVeil->setEnabled(true);
        break;
    }
  }
  if (step.veil == tutorial::Veil::Last) lastDialog = true;

  TapMenuList* list = unitsList();
  // Row marks belong to the rows and are not in `marks`, so removeMarks leaves them. Keep
  // therefore carries them over from the dialog before.
  switch (step.rows) {
    case tutorial::RowMarks::Keep:
      break;
    case tutorial::RowMarks::AddUnit:
      // A full roster has no open-slot row: the dialog then points at nothing.
      if (TapMenuObj* row = list ? list->getOpenSlotBtnByUnitList() : nullptr) row->showTutorialBox_addUnit();
      break;
    case tutorial::RowMarks::LevelUp:
    case tutorial::RowMarks::Detail:
      if (!list) break;
      for (TapMenuObj* row : list->menuObjList) {
        // A row without a rowUnit has nothing to level up or look at, so an earlier mark on it is
        // cleared.
        if (!row->rowUnit) {
          row->clearTutorialBox();
        } else if (step.rows == tutorial::RowMarks::LevelUp) {
          row->showTutorialBox_levelUp();
        } else {
          row->showTutorialBox_detail();
        }
      }
      break;
    case tutorial::RowMarks::Clear:
      clearRowMarks();
      break;
  }

  for (const tutorial::Frame& frame : step.frames) addRedBox(frame.at.on(design), frame.scaleX, frame.scaleY);
  for (const tutorial::Finger& finger : step.fingers) addArrowMove(finger.at.on(design), finger.rotation, finger.stroke);
  for (const tutorial::Picture& p : step.pictures) addPicture(p.frame, p.at.on(design), p.fadeIn, p.opacity, p.rotation, p.bob);
}

// A scale of 15 stretches the picture 1.5 times. The first pulse rises from 0, and later ones
// swing between the low and high opacity until removeMarks takes the frame away.
void TutorialLayer::addRedBox(Vec2 at, int scaleX10, int scaleY10) {
  engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("tutorial_redBox.png");
  if (!frame) return;
  frame->setScale(scaleX10 / 10.f, scaleY10 / 10.f);
  frame->setOpacity(0);
  frame->setPosition(at);
  addChild(frame, kMarkDepth);
  marks.pushBack(frame);
  frame->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::FadeTo::create(kPulseSeconds, kPulseLow), engine::FadeTo::create(kPulseSeconds, kPulseHigh)})));
}

// The finger strokes visibly, fades out and travels back unseen, which reads as one repeated
// gesture. A round takes 0.1 + 1 + 0.1 + 1 = 2.2 seconds, and the return by the opposite vector
// keeps it from drifting.
void TutorialLayer::addArrowMove(Vec2 at, float rotation, Vec2 stroke) {
  engine::Sprite* finger = engine::Sprite::createWithSpriteFrameName("fingerSpr.png");
  if (!finger) return;
  finger->setRotation(rotation);
  finger->setOpacity(0);
  finger->setPosition(at);
  addChild(finger, kMarkDepth);
  marks.pushBack(finger);
  finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::FadeIn::create(kFingerFade), engine::MoveBy::create(kFingerStroke, stroke),
       engine::FadeOut::create(kFingerFade), engine::MoveBy::create(kFingerStroke, Vec2(-stroke.x, -stroke.y))})));
}

void TutorialLayer::addPicture(const std::string& frame, Vec2 at, bool fadeIn, uint8_t opacity, float rotation, bool bob) {
  engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
  if (!picture) return;
  picture->setPosition(at);
  picture->setRotation(rotation);
  picture->setOpacity(fadeIn ? 0 : opacity);
  addChild(picture, kMarkDepth);
  marks.pushBack(picture);
  if (fadeIn) picture->runAction(engine::FadeTo::create(kPictureFade, opacity));
  // Down 100 units and up again in two seconds. This runs beside the fade, as one changes the
  // position and the other the opacity.
  if (bob) {
    picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(kBobSeconds, Vec2(0, -kBobDepth)), engine::MoveBy::create(kBobSeconds, Vec2(0, kBobDepth))})));
  }
}

void TutorialLayer::removeMarks() {
  // Cleanup also stops the endless actions. The loop is sound because removing a sprite from its
  // parent does not change `marks`, which is emptied afterwards.
  for (engine::Sprite* mark : marks) mark->removeFromParentAndCleanup(true);
  marks.clear();
}

// Asked of the screen on each use and not stored, since the list can be absent at one dialog and
// present at another.
TapMenuList* TutorialLayer::unitsList() const { return mainScene ? mainScene->guidedUnitsList() : nullptr; }

void TutorialLayer::clearRowMarks() {
  if (TapMenuList* list = unitsList()) {
    for (TapMenuObj* row : list->menuObjList) row->clearTutorialBox();
  }
}

void TutorialLayer::quitTutorialCallback(engine::Ref*) {
  removePop();
  quitPopup.open(this, PopupLayer::showPopLayer(dataManager->getLocalStringData(kQuitQuestionText),
                                                dataManager->getLocalStringData(text_id::kCancel),
                                                dataManager->getLocalStringData(text_id::kOk),
                                                [this](engine::Ref* s) { pop_cancelCallback(s); },
                                                [this](engine::Ref* s) { pop_quitCallback(s); }, true, true));
}

void TutorialLayer::pop_cancelCallback(engine::Ref* sender) {
  // Once the question is closed, a second press on either of its buttons does nothing.
  if (!quitPopup) return;
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(sender)) pressed->setEnabled(false);
  playSound(kClickSound);
  removePop();
}

void TutorialLayer::pop_quitCallback(engine::Ref* sender) {
  if (!quitPopup) return;
  // clearTutorialEvent takes the overlay off the screen, so this reference keeps it alive until
  // the handler returns.
  engine::RefPtr<TutorialLayer> keep(this);
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(sender)) pressed->setEnabled(false);
  playSound(kClickSound);
  removePop();
  removeMarks();
  // These marks sit on the menu's rows, not on the overlay, and would outlast it.
  clearRowMarks();
  if (mainScene) mainScene->clearTutorialEvent();
}

void TutorialLayer::removePop() { quitPopup.close(); }

void TutorialLayer::playSound(const char* file) const {
  if (dataManager->seOn) engine::Audio::instance().playEffect(file, false, 1.f, 0.f, 1.f);
}
