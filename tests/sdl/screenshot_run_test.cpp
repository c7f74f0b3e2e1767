// kestor --screenshot: the application run headless and its last frame written as a PNG.
#include "engine/director/Application.h"
#include "engine/director/View.h"
#include "engine/scene/Layer.h"
#include "engine/sdl/ScreenshotRun.h"
#include "sdl_fixture.h"

namespace engine::testing {
namespace {

// A layer whose red channel counts the frames it has run.
class FrameCountingApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director* d = Director::getInstance();
    d->setView(View::create("Screenshot test"));
    d->getView()->setDesignResolutionSize(160, 240, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 0, 255));
    layer->schedule([layer](float) { layer->setColor(Color3B(layer->getColor().r + 10, 0, 0)); }, "count");
    scene->addChild(layer);
    d->runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

class ScreenshotRunTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fresh director with no scene, as at start-up.
    Director::destroyInstance();
    director()->setExitHandler([] {});
    View::setDefaultFrameSize(Size(80, 120));
  }
  void TearDown() override {
    EngineTest::TearDown();
    View::setDefaultFrameSize(Size(640, 1136));
  }
  FrameCountingApp app;
  TempDir out;
};

TEST_F(ScreenshotRunTest, WritesTheLastFrameAtTheViewsFrameSize) {
  struct Case {
    int64_t frames;
    double seconds;
    int red;  // ten per frame run
  };
  const Case cases[] = {{-1, -1.0, 10}, {4, -1.0, 40}, {-1, 0.1, 60}, {10, 0.05, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frames " << c.frames << ", seconds " << c.seconds);
    Director::destroyInstance();
    director()->setExitHandler([] {});
    ScreenshotOptions options;
    options.path = out.file("shot.png");
    options.frames = c.frames;
    options.seconds = c.seconds;
    options.canvas = OffscreenCanvas::Kind::Software;
    ASSERT_EQ(runScreenshot(app, options), 0);
    const Image shot = loadPng(options.path);
    ASSERT_EQ(shot.width, 80);
    ASSERT_EQ(shot.height, 120);
    EXPECT_EQ(int(shot.pixel(40, 60)[0]), c.red);
  }
}

TEST_F(ScreenshotRunTest, AnUnwritablePathFails) {
  ScreenshotOptions options;
  options.path = out.file("missing/dir/shot.png");
  EXPECT_EQ(runScreenshot(app, options), 1);
}

}  // namespace
}  // namespace engine::testing
