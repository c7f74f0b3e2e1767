// kestor --screenshot: the application run headless and its last frame written as a PNG.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/director/Application.h"
#include "engine/director/View.h"
#include "engine/io/Files.h"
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

// A screenshot that cannot be written says why and exits 1, leaving nothing behind: no empty or cut
// PNG, no temporary file, and an earlier screenshot at the path as it was.
TEST_F(ScreenshotRunTest, AScreenshotThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  std::filesystem::create_directory(out.file("a directory"));
  struct Case {
    std::string path;
    int injected;  // errno of the write, 0 for none
    std::string why;
  } cases[] = {
      {out.file("missing/dir/shot.png"), 0, std::strerror(ENOENT)},
      {"/dev/full", 0, "not a regular file"},
      {out.file("a directory"), 0, "not a regular file"},
      {out.file("earlier.png"), ENOSPC, std::strerror(ENOSPC)},
      {out.file("new.png"), ENOSPC, std::strerror(ENOSPC)},
  };
  std::ofstream(out.file("earlier.png")) << "an earlier screenshot";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Director::destroyInstance();
    director()->setExitHandler([] {});
    Files::setWriteErrorForTesting(
        [&](Files::WriteStep step, const std::string&) { return step == Files::WriteStep::Write ? c.injected : 0; });
    ScreenshotOptions options;
    options.path = c.path;
    options.canvas = OffscreenCanvas::Kind::Software;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runScreenshot(app, options), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "kestor: cannot write the screenshot " + c.path + ": " + c.why + "\n");
    Files::setWriteErrorForTesting(nullptr);
  }
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(out.path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a directory", "earlier.png"}));
  EXPECT_EQ(readFile(out.file("earlier.png")), "an earlier screenshot");
}

}  // namespace
}  // namespace engine::testing
