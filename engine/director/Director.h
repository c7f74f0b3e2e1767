#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TransitionFade;
class View;

// Owns the frame: the running scene, the scheduler, the action manager and the event dispatcher.
// One frame runs, in order: input, per-frame updates, timers, actions, HTTP deliveries, the scene
// change or transition step, the settings write, drawing, and the autorelease pool drain.
class Director {
 public:
  static Director* getInstance();
  // The director if one exists, without creating it (for destructors that run at exit).
  static Director* peekInstance();
  // Tears the director down (tests start each case with a fresh one).
  static void destroyInstance();

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

  void setView(View* view);
  View* getView() const { return view_.get(); }
  Size getWinSize() const;
  Size getVisibleSize() const { return getWinSize(); }
  Vec2 getVisibleOrigin() const { return {0.f, 0.f}; }

  // The first scene starts at once; later changes are applied at the end of the frame, the latest
  // request winning, and a request made during a fade waits until the fade ends.
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_.get(); }
  bool isInTransition() const { return transition_.get() != nullptr; }
  TransitionFade* getTransition() const { return transition_.get(); }

  // Freezes timers, actions and transitions; input, HTTP delivery and drawing go on.
  void pause();
  void resume();
  bool isPaused() const { return paused_; }
  // While stopped no frame runs; starting again restarts the frame clock.
  void stopAnimation();
  void startAnimation();
  bool isAnimating() const { return animating_; }
  // Flushes the settings now; the process then exits through the exit handler after this frame.
  void end();
  bool isEnding() const { return ending_; }

  void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
  float getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

  // Runs one frame. dt is capped at 0.1 s so that a stall never floods the timers.
  void stepFrame(float dt);
  static constexpr float MAX_FRAME_DT = 0.1f;
  uint64_t getTotalFrames() const { return totalFrames_; }
  // True while stepFrame runs (from input to the pool drain).
  bool isInFrame() const { return inFrame_; }
  // Seconds of game time that frames have run.
  double getElapsedTime() const { return elapsed_; }
  // Set by the backend when a stopped loop or a pause should not count the stop as frame time.
  bool consumeClockRestart();

  // Services hooked into their frame stages by the facilities that provide them.
  void setHttpPoller(std::function<void()> poll) { httpPoller_ = std::move(poll); }
  void setSettingsFlusher(std::function<void()> flush) { settingsFlusher_ = std::move(flush); }
  void flushSettings() { if (settingsFlusher_) settingsFlusher_(); }
  // The drawing backend's frame: it calls visitScene between its own begin and present.
  void setFrameDrawer(std::function<void()> draw) { frameDrawer_ = std::move(draw); }
  // Draws the running scene, or both halves of a fade, through the renderer.
  void visitScene(Renderer& renderer);
  // What end() finally calls; the default exits the process.
  void setExitHandler(std::function<void()> onExit) { exitHandler_ = std::move(onExit); }

 private:
  Director();
  ~Director();
  void applySceneChange(float dt);
  void swapToScene(Scene* next);

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  RefPtr<View> view_;
  RefPtr<Scene> runningScene_;
  RefPtr<Scene> nextScene_;
  RefPtr<TransitionFade> transition_;
  bool paused_ = false;
  bool animating_ = true;
  bool ending_ = false;
  bool inFrame_ = false;
  bool clockRestart_ = false;
  bool displayStats_ = false;
  float animationInterval_ = 1.f / 60.f;
  uint64_t totalFrames_ = 0;
  double elapsed_ = 0.0;
  std::function<void()> httpPoller_;
  std::function<void()> settingsFlusher_;
  std::function<void()> frameDrawer_;
  std::function<void()> exitHandler_;
};

}  // namespace engine
