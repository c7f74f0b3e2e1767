/*
 * Gives the front-end screens shared helpers for sound, fades and the cube animation. They keep no
 * state of their own: playClick reads the sound setting at each call, and the actions run on nodes
 * the caller owns.
 */
#include "frontend/FrontEndParts.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/sheets/Animate.h"
#include "model/data/DataManager.h"
#include "model/display/NodeParts.h"

namespace frontend {

void playClick() {
  if (DataManager::getInstance()->seOn) engine::Audio::instance().playEffect(CLICK_SOUND, false, 1.f, 0.f, 1.f);
}

engine::Action* fadeInAfter(float delay) {
  return engine::Sequence::create({engine::DelayTime::create(delay), engine::FadeIn::create(0.2f)});
}

namespace {

// "pattern" filled with first..last ("cube_%02d.png", 1, 48).
std::vector<std::string> numberedFrames(const char* pattern, int first, int last) {
  std::vector<std::string> names;
  // A name longer than 63 characters is cut, not written past the end. The pattern must take
  // exactly one int.
  char name[64];
  for (int n = first; n <= last; ++n) {
    std::snprintf(name, sizeof name, pattern, n);
    names.emplace_back(name);
  }
  return names;
}

}  // namespace

void runCubeLoop(engine::Node* sprite, const char* pattern) {
  if (!sprite) return;
  engine::Animation* animation = createFrameAnimation(numberedFrames(pattern, 1, CUBE_FRAMES), CUBE_FRAME_SECONDS);
  if (animation->getFrames().empty()) return;
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void fadeToScene(engine::Scene* scene, float seconds) {
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, scene));
}

}  // namespace frontend
