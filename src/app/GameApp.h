#pragma once
// The application delegate: the engine hands control to the game here at launch, and on every trip
// to the background and back.
#include "engine/base/Geometry.h"
#include "engine/director/Application.h"

class GameApp : public engine::Application {
 public:
  static constexpr const char* VIEW_NAME = "Talvine Quest: Kestor";

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The design resolution for a frame size: 640x960 for frames up to 640 wide near 2:3, 768x1024
  // for widths that are multiples of 768 near 3:4, 640x1136 for everything else.
  static engine::Size chooseDesignResolution(const engine::Size& frameSize);

  // Launches straight into the stage battle of a state and stage, as the state map's stage button
  // does, skipping the brand, title and world map. State 0 launches as usual.
  static void setStartStage(int state, int stage);
};
