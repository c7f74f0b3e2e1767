#pragma once
// The board's short-lived looks in bulk: the blood marks under the fighters and the damage numbers
// over them. One update advances all of them, and the marks are drawn as one run of quads grouped by
// picture, instead of a node and an action sequence for every mark and number. Numbers that have
// run their course are kept hidden and shown again for the next ones.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "engine/sheets/Texture2D.h"
#include "engine/text/Label.h"

class BoardDecorations : public engine::Node {
 public:
  static BoardDecorations* create();

  // Puts the marks at markDepth and the numbers at numberDepth under the board.
  void attachTo(engine::Node& board, int markDepth, int numberDepth);

  // A mark of `texture` that stays at `opacity` for `holdSeconds`, fades out over `fadeSeconds`
  // and goes.
  void addBloodMark(engine::Texture2D* texture, engine::Vec2 at, float scale, float rotation, uint8_t opacity,
                    float holdSeconds, float fadeSeconds);
  // A damage or healing number in `colour` that pops up at `at`, rises and fades in 1.3 s; false
  // when its label cannot be made.
  bool addNumber(const std::string& text, const engine::Color3B& colour, engine::Vec2 at);

  size_t markCount() const { return marks_.size(); }
  // The labels of the numbers under way, oldest first.
  std::vector<engine::Label*> shownNumbers() const;

  void update(float dt) override;
  void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override;

 private:
  struct Mark {
    engine::Texture2D* texture;  // held by pictures_
    engine::Vec2 at;
    float scale, rotation;
    uint8_t opacity;
    float hold, fade;
    uint64_t bornFrame;
    double age = 0;  // seconds, summed as an action sums them
  };
  struct Number {
    engine::Label* label;  // a child of the number layer
    engine::Vec2 at;
    uint64_t bornFrame;
    double age = 0;  // seconds, summed as an action sums them
    // The label shows its settled scale for good.
    bool settled = false;
  };
  // As an action's first step shows the start, a look ages from the frame after the one it came in.
  static uint64_t frameNow();
  // Sets what the number's age changes of its label: all of it when whole, for a label just taken.
  static void placeNumber(Number& number, bool whole);

  std::vector<Mark> marks_;
  std::vector<Number> numbers_;
  std::vector<engine::Label*> keptLabels_;  // hidden children of the number layer
  engine::RefVector<engine::Texture2D> pictures_;  // the mark textures, in the order first used
  engine::RefPtr<engine::Node> numberLayer_;
};
