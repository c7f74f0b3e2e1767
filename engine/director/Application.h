#pragma once

namespace engine {

// The game's application delegate: the backend calls these hooks.
class Application {
 public:
  struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
  };

  Application();
  virtual ~Application();
  static Application* getInstance();

  // Recorded only: the drawing backend picks its own context.
  virtual void initGLContextAttrs() {}
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
