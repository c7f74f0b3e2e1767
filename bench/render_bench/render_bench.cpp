// One frame of 500 sprites and 50 labels drawn offscreen, against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/Image.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sheets/Sprite.h"
#include "engine/testing/TempDir.h"
#include "engine/text/Label.h"

namespace {

using engine::OffscreenCanvas;

constexpr double kBudgetMs = 1000.0 / 60.0;
// View, design resolution and canvas all take this size, so one design unit is one pixel.
constexpr int kWidth = 640, kHeight = 960;

// A 64 x 64 round-ish picture with soft edges, like most of the game's sprites.
engine::Image spritePicture() {
  engine::Image image{64, 64, {}};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int dx = x - 32, dy = y - 32;
      // Squared distances avoid a root. Measured from (32, 32), a pixel is opaque within 24, half
      // transparent from 24 up to 32 and clear beyond: (4, 32) gives 784 and alpha 128, the corner
      // (0, 0) gives 2048 and alpha 0.
      const int d2 = dx * dx + dy * dy;
      const uint8_t a = d2 < 24 * 24 ? 255 : d2 < 32 * 32 ? 128 : 0;
      // 4 * 63 is 252, so the colour ramps never overflow a byte.
      image.rgba.insert(image.rgba.end(), {uint8_t(4 * x), uint8_t(4 * y), 180, a});
    }
  }
  return image;
}

// The game's board in one picture: a background, 500 sprites that move, turn and fade, 50 labels
// with shadows (changing their text every frame when asked).
class Board {
 public:
  explicit Board(bool relabel) : relabel_(relabel) {
    auto* director = engine::Director::getInstance();
    director->setView(engine::View::create("bench", engine::Size(kWidth, kHeight)));
    director->getView()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);
    scene_ = engine::Scene::create();
    scene_->addChild(engine::LayerColor::create(engine::Color4B(30, 40, 60, 255)));
    const std::string path = dir_.file("sprite.png");
    engine::savePng(spritePicture(), path);
    // One texture, loaded back from the scratch file, serves all 500 sprites.
    engine::Texture2D* texture = engine::create<engine::Texture2D>(path);
    for (int i = 0; i < 500; ++i) {
      engine::Sprite* s = engine::Sprite::createWithTexture(texture);
      // The strides share no factor with the width or height, so the sprites scatter without two
      // having the same x or y. Sprite 20 lands at (100, 860).
      s->setPosition(float((i * 37) % kWidth), float((i * 91) % kHeight));
      s->setRotation(float(i % 360));
      s->setScale(0.6f + float(i % 5) * 0.2f);
      // The range is 120 to 255, the most a byte can hold.
      s->setOpacity(uint8_t(120 + i % 136));
      // Every seventh sprite, 72 in all, blends additively, so the renderer has to deal with mixed
      // blend modes within each z level.
      if (i % 7 == 0) s->setBlendFunc(engine::BlendFunc::ADDITIVE);
      scene_->addChild(s, i % 3);
      sprites_[i] = s;
    }
    for (int i = 0; i < 50; ++i) {
      engine::Label* l = engine::Label::createWithTTF("Unit " + std::to_string(i) + " 12345",
                                                      "fonts/NotoSansCJKkr-Regular.otf", 16.f);
      l->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(1, -1), 0);
      // Five columns by ten rows: label 7 is in column 2 of row 1, at (300, 130).
      l->setPosition(float(60 + (i % 5) * 120), float(40 + (i / 5) * 90));
      scene_->addChild(l, 5);
      labels_[i] = l;
    }
    director->runWithScene(scene_);
    // The scene now belongs to the director and the children to the scene. Draining drops the
    // references still pending in the pool, so it must not move ahead of those hand-overs.
    engine::AutoreleasePool::instance().drain();
  }
  ~Board() { engine::Director::destroyInstance(); }

  // What a frame changes before it is drawn.
  void advance() {
    // Counting up first makes even the first frame differ from the constructed board: sprite 0
    // goes from 0 to 1 degree.
    ++frame_;
    for (int i = 0; i < 500; ++i) sprites_[i]->setRotation(float((i + frame_) % 360));
    if (relabel_) {
      for (int i = 0; i < 50; ++i) labels_[i]->setString("Unit " + std::to_string(i) + " " + std::to_string(frame_));
    }
  }

 private:
  engine::testing::TempDir dir_;
  engine::Scene* scene_ = nullptr;
  // Plain pointers that own nothing; they are good only while the scene keeps its children.
  engine::Sprite* sprites_[500] = {};
  engine::Label* labels_[50] = {};
  bool relabel_;
  int frame_ = 0;
};

void drawFrames(benchmark::State& state, OffscreenCanvas::Kind kind, bool relabel) {
  // Declared before the canvas, so the canvas is destroyed first, while the director still exists.
  Board board(relabel);
  auto canvas = OffscreenCanvas::create(kWidth, kHeight, kind);
  // A canvas of another kind is refused too, since its times would be reported under the wrong
  // name.
  if (!canvas || canvas->kind() != kind) {
    state.SkipWithError("this canvas cannot be made here");
    return;
  }
  auto* director = engine::Director::getInstance();
  canvas->renderer().drawFrame(*director);  // uploads and first renderings of the labels
  // callsMade is a running total, so the calls of the warm-up frame are subtracted at the end.
  const long calls = canvas->renderer().batch().callsMade();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    board.advance();
    canvas->renderer().drawFrame(*director);
    // The pixels are read back so that a GPU has really drawn the frame.
    if (kind == OffscreenCanvas::Kind::OpenGL) benchmark::DoNotOptimize(canvas->readPixels().rgba.data());
  }
  // At least 1, so the divisions below cannot be by zero.
  const double frames = double(std::max<int64_t>(1, int64_t(state.iterations())));
  // Wall time over the whole loop, so it includes advance() and, for OpenGL, the read-back.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
  state.counters["frame_ms"] = ms;
  state.counters["budget_ms"] = kBudgetMs;
  state.counters["budget_used_pct"] = 100.0 * ms / kBudgetMs;
  state.counters["sdl_calls_per_frame"] = double(canvas->renderer().batch().callsMade() - calls) / frames;
}

void BM_Frame500Sprites50Labels_Software(benchmark::State& state) {
  drawFrames(state, OffscreenCanvas::Kind::Software, false);
}
void BM_Frame500Sprites50Labels_SoftwareRelabelEveryFrame(benchmark::State& state) {
  drawFrames(state, OffscreenCanvas::Kind::Software, true);
}
void BM_Frame500Sprites50Labels_OpenGl(benchmark::State& state) {
  drawFrames(state, OffscreenCanvas::Kind::OpenGL, false);
}
// Real time makes the library size its runs by elapsed time, which also counts work done outside
// the benchmark's own thread.
BENCHMARK(BM_Frame500Sprites50Labels_Software)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame500Sprites50Labels_SoftwareRelabelEveryFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Frame500Sprites50Labels_OpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
