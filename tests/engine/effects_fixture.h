#pragma once
// Shared by the particle, nine-slice, clipping and edit box tests: an asset folder of the test's own
// on the search path, tiny PNG headers for textures, and a renderer that keeps what it is asked to draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDir.h"

namespace effects_test {

class RecordingRenderer : public engine::Renderer {
 public:
  struct Quad {
    engine::Texture2D* texture;  // null for a colour quad
    engine::Rect texRect;
    bool rotated;
    engine::Vec2 corners[4];
    engine::Color4B color;
    engine::BlendFunc blend;
    // The middle of the quad.
    engine::Vec2 centre() const { return (corners[0] + corners[3]) * 0.5f; }
  };
  void drawTexturedQuad(engine::Texture2D* texture, const engine::Rect& texRect, bool rotated,
                        const engine::Vec2 corners[4], const engine::Color4B& color,
                        const engine::BlendFunc& blend) override {
    quads.push_back({texture, texRect, rotated, {corners[0], corners[1], corners[2], corners[3]}, color, blend});
  }
  void drawColorQuad(const engine::Vec2 corners[4], const engine::Color4B& color, const engine::BlendFunc& blend) override {
    quads.push_back({nullptr, engine::Rect(), false, {corners[0], corners[1], corners[2], corners[3]}, color, blend});
  }
  std::vector<Quad> quads;
};

class EffectsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedPaths_ = engine::Files::instance().getSearchPaths();
    engine::Files::instance().setSearchPaths({assets_.path()});
  }
  void TearDown() override {
    engine::Files::instance().setSearchPaths(savedPaths_);
    EngineTest::TearDown();
  }
  // Writes a file into the asset folder (sub-folders made as needed).
  void writeAsset(const std::string& name, const std::string& content) const {
    const std::string path = assets_.file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // A PNG signature and header of that size: enough for a headless texture.
  void writePng(const std::string& name, uint32_t width, uint32_t height) const {
    std::string png = "\x89PNG\r\n\x1a\n";
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {width, height}) {
      for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    }
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    writeAsset(name, png);
  }
  // Everything the node's subtree draws, from the scene's root transform.
  static std::vector<RecordingRenderer::Quad> drawn(engine::Node* node) {
    RecordingRenderer renderer;
    const engine::Node* parent = node->getParent();
    node->visit(renderer, parent ? parent->getNodeToWorldTransform() : engine::AffineTransform::identity());
    return renderer.quads;
  }

  engine::testing::TempDir assets_;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace effects_test
