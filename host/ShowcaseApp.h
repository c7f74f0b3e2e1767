#pragma once
#include "engine/director/Application.h"

namespace host {

// What `kestor` runs until the game's own start-up exists: the engine's first scene.
class ShowcaseApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace host
