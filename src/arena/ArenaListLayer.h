#pragma once
// What the four arena lists share: the lobby hands each the touches of its page; a list follows the
// finger vertically, glides on after the finger lifts, is pulled back into [min(0, maxScroll),
// max(0, maxScroll)] and ticks while it scrolls. Each list is a layer the lobby builds with `new` and
// init, then sets `lobby` and adds at depth 10.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class ArenaScene;
class DataManager;
class UserData;

namespace engine {
class MenuItemSprite;
}

class ArenaListLayer : public engine::Layer {
 public:
  // The glide's states.
  static constexpr int32_t kIdle = 0;
  static constexpr int32_t kGliding = 2;
  static constexpr const char* kTickSound = "sound/se_click2.wav";
  static constexpr const char* kClickSound = "sound/se_click1.wav";

  ~ArenaListLayer() override;
  using engine::Layer::init;
  // Takes the singletons, resets the scroll state and schedules the glide every frame.
  bool init() override;

  // The list takes every touch.
  virtual bool touchBeganCheck(engine::Vec2 location);
  // `move` is the movement since the last move; only its vertical part counts. True when applied.
  virtual bool touchMoveCheck(engine::Vec2 move);
  // Starts the glide; always true.
  virtual bool touchEndCheck(engine::Vec2 location);
  // One frame of the glide; nothing unless gliding.
  void moveScreenUpdate(float dt);

  // How much of a drag step moves the list at y, with bound `maxScroll`, `contentHeight` being the
  // layer's height and `designHeight` the design height. Below its top position (y < 0) the list
  // moves further than the finger.
  static float dragFactor(float y, float maxScroll, float contentHeight, float designHeight);

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
  engine::Vec2 lastPosition;
  float velocity = 0;  // design points per frame: the negated vertical step of the last drag
  int32_t glideState = kIdle;
  int32_t maxScroll = 0;
  float scrollSound = 0;  // movement summed toward the next tick
  ArenaScene* lobby = nullptr;  // not owned

 protected:
  // The glide starts from where the layer stands.
  void startGlide();
  // The design size, (0, 0) without a data manager.
  engine::Size designSize() const;
  // The click or the tick, when sound effects are on.
  void playSound(const char* file) const;
  // A tap on the bar (when there is one) opens the details of the user it names in the lobby.
  void openDetailsOnTap(engine::MenuItemSprite* bar);
};
