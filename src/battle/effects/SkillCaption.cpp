// The caption that pops over a fighter: a skill's name, a miss, a critical hit, a level-up.
#include "battle/BattleBoard.h"
#include "engine/actions/Actions.h"
#include "model/data/DataManager.h"
#include "model/display/NodeParts.h"

namespace {

constexpr const char* kCaptionFont = "fonts/NotoSansCJKkr-Regular.otf";
constexpr int kCaptionDepth = 6004;
constexpr float kStartScale = 0.1f;

}  // namespace

void BattleBoard::showSkillNameSpeech(const std::string& text, Vec2 position, int fontSize, engine::Color3B color) {
  if (DataManager::getInstance()->isLowEffect) return;
  engine::Label* caption = createShadowedLabel(text, kCaptionFont, static_cast<float>(fontSize), color);
  if (!caption) return;
  caption->setPosition(position);
  caption->setScale(kStartScale);
  addChild(caption, kCaptionDepth);
  // Real seconds: a caption pops at the same pace at either battle speed.
  caption->runAction(engine::Sequence::create({
      engine::ScaleTo::create(0.1f, 1.2f),
      engine::ScaleTo::create(0.2f, 1.0f),
      engine::Spawn::create({engine::ScaleTo::create(0.2f, 2.0f), engine::FadeOut::create(0.2f)}),
      engine::RemoveSelf::create(),
  }));
}
