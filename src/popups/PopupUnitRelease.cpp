// The release and rebirth question of the unit detail panel: an idle preview of the unit's class on
// its plate, a line it says, the explanation, the amount the player receives and the two buttons.
// The effects the owner plays on a confirmed answer live here too; the dialog itself changes nothing.
#include <array>

#include "engine/actions/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/sheets/Animate.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/util/Random.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "model/display/FrameNames.h"
#include "model/display/NodeParts.h"
#include "model/units/Unit.h"
#include "popups/PopupLayer.h"

namespace {

// What differs between the two questions. The icon and colour show the currency received; the
// colour goes on both the amount and the OK caption.
struct ReleaseKind {
  const char* icon;
  engine::Color3B colour;
  int explanation;
  int okCaption;
  int firstLine;
  // The unit's lines have consecutive text ids: 14001 with a count of 10 covers 14001 to 14010.
  int lineCount;
};

// Index kind - 1: release, rebirth.
const std::array<ReleaseKind, 2> kKinds = {{
    {"add_orbs.png", engine::Color3B(255, 100, 0), 10046, 10049, 14001, 10},
    {"add_crystal.png", engine::Color3B(0, 191, 255), 10047, 10050, 15001, 5},
}};

const engine::Size kShadow(2, -2);
const engine::Vec2 kUnitPoint(336, 184);
// The particles start 14 below the unit's point.
const engine::Vec2 kEffectPoint(336, 170);
constexpr float kParticleLife = 2.4f;
constexpr int kCubeFrames = 48;
// 48 frames of 0.064 s make one turn of the cube last about 3.07 s.
constexpr float kCubeFrameTime = 0.064f;
// The explanation hangs from the panel's top at (20, 500); its area reaches down to the speech
// bubble and stops short of the panel's border on the right, and the text is centred in it, so that
// no line runs over the border. The unit's line stays inside the bubble's rounded corners.
const engine::Size kExplanationArea(460, 230);
const engine::Size kSpeechArea(84, 104);

// Stops a particle system after its life on the panel.
void stopAfter(engine::Node& panel, engine::Node* particle) {
  if (!particle) return;
  // The callback holds its own reference, so the particle system still exists when the delay ends,
  // even if it has left the panel by then. The delay runs on the panel and not on the particle.
  engine::RefPtr<engine::Node> held(particle);
  panel.runAction(engine::Sequence::create({engine::DelayTime::create(kParticleLife),
                                            engine::CallFunc::create([held] { PopupLayer::stopParticle(held.get()); })}));
}

}  // namespace

PopupLayer* PopupLayer::showDiscahrgeUnitPop(int32_t kind, int32_t classId, int32_t amount, const ButtonAction& cancel,
                                             const ButtonAction& ok) {
  return build([&](PopupLayer& p) { return p.initDiscahrgeUnitPop(kind, classId, amount, cancel, ok); });
}

// Only a missing frame, button or menu fails the dialog. The preview, the texts and the pictures
// are each left out when they cannot be made.
bool PopupLayer::initDiscahrgeUnitPop(int32_t kind, int32_t classId, int32_t amount, const ButtonAction& cancel,
                                      const ButtonAction& ok) {
  if (!init() || !buildFrame(PopupKind::DischargeRebirth, true)) return false;
  // Only 2 selects rebirth. Any other value, 1 as well as 0 or 7, falls to release, so the index
  // never leaves the array.
  const ReleaseKind& k = kKinds[kind == 2 ? 1 : 0];
  const DataManager& dm = *DataManager::getInstance();

  // Made with new, so this function owns one reference. addChild takes the panel's own, and the
  // release below gives up ours; it has to come after addChild. When init fails, that release is
  // what frees the unit.
  auto* preview = new Unit();
  if (preview->init(classId, 1, 1, kUnitPoint, 1, true)) {
    preview->playIdleAni();
    panel->addChild(preview, 3);
    // Set only for a preview that was built; disappearUnit and rebirthUnit do nothing without it.
    featuredNode = preview->bodySprite;
  }
  preview->release();
  if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("unitBoard.png")) {
    plate->setPosition(kUnitPoint);
    panel->addChild(plate, 2);
  }

  // The last offset is the count less one: release draws 14001 to 14010, rebirth 15001 to 15005.
  const int line = k.firstLine + engine::Random::intInRange(0, k.lineCount - 1);
  messageLabel = makeLabel(dm.getLocalStringData(k.explanation), 18, kExplanationArea, engine::TextHAlignment::LEFT,
                           kShadow, 0);
  if (messageLabel) {
    messageLabel->setAnchorPoint(engine::Vec2(0, 1));
    // Anchored at its top left corner, so the 460 by 230 area runs right to 480 and down to 270.
    messageLabel->setPosition(20, 500);
    panel->addChild(messageLabel, 5);
  }
  if (engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName("unitDialogPop.png")) {
    bubble->setPosition(150, 210);
    panel->addChild(bubble, 2);
  }
  if (engine::Label* speech = makeLabel(dm.getLocalStringData(line), 14, kSpeechArea,
                                        engine::TextHAlignment::CENTER, kShadow, 0)) {
    speech->setPosition(140, 210);
    panel->addChild(speech, 3);
  }
  if (engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("notice_pop_box4.png")) {
    box->setPosition(256, 115);
    panel->addChild(box, 5);
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(k.icon)) {
      icon->setPosition(215, 14);
      box->addChild(icon, 1);
    }
    if (engine::Label* value = makeLabel("+ " + DataManager::convertNumber(amount), 24, engine::Size(),
                                         engine::TextHAlignment::CENTER, kShadow, 0)) {
      value->setTextColor(engine::Color4B(k.colour, 255));
      const engine::Size size = box->getContentSize();
      value->setPosition(size.width / 2, size.height / 2 + 2);
      box->addChild(value, 1);
    }
  }
  engine::MenuItemSprite* cancelButton =
      makeButton("btn_pop_n.png", "btn_pop_s.png", dm.getLocalStringData(text_id::kCancel), cancel, kShadow, 0);
  engine::MenuItemSprite* okButton =
      makeButton("btn_pop_n.png", "btn_pop_s.png", dm.getLocalStringData(k.okCaption), ok, kShadow, 0);
  if (!cancelButton || !okButton) return false;
  // The caption is found by its type among the button's children, since makeButton returns only
  // the button; the cast passes over the pictures.
  for (engine::Node* child : okButton->getChildren()) {
    if (auto* caption = dynamic_cast<engine::Label*>(child)) caption->setTextColor(engine::Color4B(k.colour, 255));
  }
  cancelButton->setPosition(-100, 0);
  okButton->setPosition(100, 0);
  panelMenu = engine::Menu::create(cancelButton, okButton, nullptr);
  if (!panelMenu) return false;
  // The delayed close of a confirmed answer disables both.
  dialogButtons.clear();
  dialogButtons.pushBack(cancelButton);
  dialogButtons.pushBack(okButton);
  panelMenu->setPosition(256, 54);
  panel->addChild(panelMenu, 3);
  // A dark strip centred on the menu's position, one depth below the buttons.
  if (engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("blackBG.png")) {
    strip->setScale(3.9f, 0.45f);
    strip->setOpacity(150);
    strip->setPosition(256, 54);
    panel->addChild(strip, 2);
  }
  return true;
}

// Plays the release on the previewed body: black within 0.1 s, then drawn out to a line of no
// width and five times the height in 0.4 s, then faded in 0.1 s, 0.6 s in all. The fire starts at
// the same moment and is stopped after 2.4 s.
void PopupLayer::disappearUnit() {
  if (!featuredNode || !panel) return;
  featuredNode->runAction(engine::Sequence::create({engine::TintTo::create(0.1f, 0, 0, 0),
                                                    engine::ScaleTo::create(0.4f, 0.f, 5.f),
                                                    engine::FadeOut::create(0.1f)}));
  if (engine::ParticleSystem* fire = engine::ParticleSystem::create("particle/fireObj.plist")) {
    fire->setPosition(kEffectPoint);
    // Depth 12 lies above the parts the dialog's build puts on the panel, and above the rebirth
    // cube at 11.
    panel->addChild(fire, 12);
    stopAfter(*panel, fire);
  }
}

// Plays the rebirth over the unit and leaves the preview itself as it is: featuredNode is only
// asked whether a unit is shown.
void PopupLayer::rebirthUnit() {
  if (!featuredNode || !panel) return;
  // Loaded first, because the cube's sprite and its animation frames are looked up by name below.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/cube_blue.plist");
  if (engine::Sprite* cube = engine::Sprite::createWithSpriteFrameName("cube_blue_01.png")) {
    cube->setOpacity(120);
    cube->setScale(0);
    cube->setPosition(336, 220);
    std::vector<std::string> frames;
    // Two digits with a leading zero: cube_blue_01.png to cube_blue_48.png.
    for (int i = 1; i <= kCubeFrames; ++i) frames.push_back(formatName("cube_blue_%02d.png", i));
    if (engine::Animation* loop = createFrameAnimation(frames, kCubeFrameTime)) {
      // Runs beside the scaling below and not inside its sequence, because an endless action would
      // never let the next step begin.
      cube->runAction(engine::RepeatForever::create(engine::Animate::create(loop)));
    }
    // From scale 0 the cube shoots up to 2.5 and settles back at 2, within 0.45 s.
    cube->runAction(engine::Sequence::create({engine::ScaleTo::create(0.4f, 2.5f), engine::ScaleTo::create(0.05f, 2.0f)}));
    panel->addChild(cube, 11);
  }
  if (engine::ParticleSystem* light = engine::ParticleSystem::create("particle/shining.plist")) {
    light->setPosition(kEffectPoint);
    panel->addChild(light, 12);
    stopAfter(*panel, light);
  }
}
