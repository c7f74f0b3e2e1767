#pragma once
// Scenes drawn through the SDL renderer offscreen: a small design area of 160 x 240 shown 1:1, and
// textures made from pictures the test paints itself.
#include <string>

#include "engine/director/View.h"
#include "engine/sdl/Image.h"
#include "engine/sheets/Texture2D.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/Screenshot.h"
#include "engine/testing/TempDir.h"

namespace engine::testing {

class SdlSceneTest : public EngineTest {
 protected:
  static constexpr float W = 160.f;
  static constexpr float H = 240.f;

  void SetUp() override {
    EngineTest::SetUp();
    useView(Size(W, H));
  }
  void TearDown() override {
    EngineTest::TearDown();
    View::setDefaultFrameSize(Size(640.f, 1136.f));
  }

  // A view of the design area on a frame of another size (letterboxed).
  void useView(const Size& frame) {
    engine::testing::useView("test", frame, Size(W, H));
  }

  static Image solid(int w, int h, Color4B c) {
    Image image{w, h, {}};
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return image;
  }
  // Four quarters: red top-left, green top-right, blue bottom-left, white bottom-right, so that
  // every turn and mirror of it looks different.
  static Image quarters(int w, int h) {
    Image image = solid(w, h, Color4B::WHITE);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool left = x < w / 2, top = y < h / 2;
        const Color4B c = top ? (left ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255))
                              : (left ? Color4B(0, 0, 255, 255) : Color4B::WHITE);
        uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
    return image;
  }

  // The picture as a PNG in the test's directory: its full path.
  std::string png(const std::string& name, const Image& image) {
    const std::string path = files_.file(name + ".png");
    EXPECT_TRUE(savePng(image, path));
    return path;
  }
  Texture2D* texture(const std::string& name, const Image& image) { return engine::create<Texture2D>(png(name, image)); }

  static std::string golden(const std::string& name) {
    return std::string(KESTOR_SOURCE_DIR) + "/tests/sdl/golden/" + name + ".png";
  }

  // The colour at a design point of a picture drawn 1:1 (y up).
  static Color4B at(const Image& image, float x, float y) {
    const uint8_t* p = image.pixel(static_cast<int>(x), static_cast<int>(H - 1.f - y));
    return Color4B(p[0], p[1], p[2], p[3]);
  }

 private:
  TempDir files_;
};

}  // namespace engine::testing

namespace engine {
// Colours read in failures.
inline void PrintTo(const Color4B& c, std::ostream* os) {
  *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
