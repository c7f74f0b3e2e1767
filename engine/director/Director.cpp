/*
 * Drives each frame and owns the switch from one scene to the next. Scene requests are only
 * recorded while a scene runs, then applied late in the frame, once updates, timers and actions
 * have finished with the old scene. A fade keeps both scenes running until it finishes, and
 * drawing picks one of them and covers it with the fade colour. Autoreleased objects are dropped
 * after drawing, near the end of the frame.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cstdlib>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
  if (!instance) instance = new Director();
  return instance;
}

Director* Director::peekInstance() { return instance; }

void Director::destroyInstance() {
  if (!instance) return;
  Director* d = instance;
  if (d->transition_) {
    // During a fade the incoming scene is already running, so it needs its own exit and cleanup.
    Scene* in = d->transition_->getInScene();
    if (in->isRunning()) in->onExit();
    in->cleanup();
    d->transition_.reset();
  }
  if (d->runningScene_) {
    if (d->runningScene_->isRunning()) d->runningScene_->onExit();
    d->runningScene_->cleanup();
  }
  d->runningScene_.reset();
  d->nextScene_.reset();
  d->view_.reset();
  // The instance pointer stays set here, so destructors run by the drain still find this director.
  AutoreleasePool::instance().drain();
  instance = nullptr;
  delete d;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      exitHandler_([] { std::exit(0); }) {}

Director::~Director() = default;

void Director::setView(View* view) { view_ = view; }

Size Director::getWinSize() const {
  return view_ ? view_->getDesignResolutionSize() : View::getDefaultFrameSize();
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (runningScene_) {
    replaceScene(scene);
    return;
  }
  runningScene_ = scene;
  scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (!runningScene_ && !transition_) {
    runWithScene(scene);
    return;
  }
  // Replaces an earlier pending request, which is released without having been entered here.
  nextScene_ = scene;
}

void Director::swapToScene(Scene* next) {
  // Keeps the outgoing scene alive through its exit and cleanup after the member moves on.
  RefPtr<Scene> old = runningScene_;
  runningScene_ = next;
  if (old) {
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  // A scene that arrives through a fade was entered when the fade began, so it isn't entered
  // twice.
  if (!next->isRunning()) next->onEnter();
}

void Director::applySceneChange(float dt) {
  if (transition_) {
    if (!paused_) transition_->advance(dt);
    if (!transition_->isFinished()) return;
    // Takes a reference before the reset below, which may destroy the transition that holds this
    // scene.
    RefPtr<Scene> in = transition_->getInScene();
    transition_.reset();
    swapToScene(in.get());
  }
  if (!nextScene_) return;
  RefPtr<Scene> next = std::move(nextScene_);
  nextScene_.reset();
  // A fade is requested like a scene but never becomes the running one; it is unwrapped here.
  if (auto* fade = dynamic_cast<TransitionFade*>(next.get())) {
    // The incoming scene starts running now; the outgoing one until the fade ends.
    transition_ = fade;
    fade->getInScene()->onEnter();
    return;
  }
  swapToScene(next.get());
}

void Director::pause() {
  if (paused_) return;
  paused_ = true;
}

void Director::resume() {
  if (!paused_) return;
  paused_ = false;
  clockRestart_ = true;
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
  animating_ = true;
  clockRestart_ = true;
}

bool Director::consumeClockRestart() { return std::exchange(clockRestart_, false); }

void Director::end() {
  flushSettings();
  ending_ = true;
  // Between frames the handler runs at once. Within a frame it waits for stepFrame to finish its
  // work.
  if (!inFrame_ && exitHandler_) exitHandler_();
}

void Director::stepFrame(float dt) {
  if (!animating_ || ending_) return;
  // A 0.25 s stall counts as 0.1 s, and a negative step as zero.
  dt = std::clamp(dt, 0.f, MAX_FRAME_DT);
  inFrame_ = true;
  scheduler_->beginFrame();
  eventDispatcher_->dispatchQueuedEvents();
  if (!paused_) {
    scheduler_->runUpdates(dt);
    scheduler_->runTimers(dt);
    actionManager_->update(dt);
  }
  if (httpPoller_) httpPoller_();
  applySceneChange(dt);
  if (settingsFlusher_) settingsFlusher_();
  if (frameDrawer_) frameDrawer_();
  AutoreleasePool::instance().drain();
  ++totalFrames_;
  elapsed_ += dt;
  inFrame_ = false;
  // Comes last because the default handler exits the process.
  if (ending_ && exitHandler_) exitHandler_();
}

void Director::visitScene(Renderer& renderer) {
  const AffineTransform root = AffineTransform::identity();
  if (!transition_) {
    if (runningScene_) runningScene_->visit(renderer, root);
    return;
  }
  const float p = transition_->getProgress();
  Scene* shown = p < 0.5f ? runningScene_.get() : transition_->getInScene();
  if (shown) shown->visit(renderer, root);
  // The cover peaks at the midpoint, hiding the switch of scenes: progress 0.25 gives alpha 0.5,
  // 0.5 gives 1, and 0.75 gives 0.5 again.
  const float alpha = p < 0.5f ? p * 2.f : (1.f - p) * 2.f;
  const Size win = getWinSize();
  const Vec2 corners[4] = {{0, 0}, {win.width, 0}, {0, win.height}, {win.width, win.height}};
  renderer.drawColorQuad(corners, Color4B(transition_->getFadeColor(), static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255.f)),
                         BlendFunc::NORMAL);
}

}  // namespace engine
