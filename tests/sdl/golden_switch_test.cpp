// KESTOR_UPDATE_GOLDEN redraws goldens only when it is "1", and a test that redrew its golden does
// not pass: the new picture waits for a look.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/sdl/Image.h"
#include "engine/testing/Golden.h"
#include "engine/testing/Screenshot.h"
#include "engine/testing/ScopedEnv.h"
#include "engine/testing/TempDir.h"

namespace {

// The switch set (or unset) for a scope.
class GoldenSwitch : public engine::testing::ScopedEnv {
 public:
  explicit GoldenSwitch(std::optional<std::string> value) : ScopedEnv("KESTOR_UPDATE_GOLDEN", std::move(value)) {}
};

TEST(GoldenSwitchTest, OnlyOneRedraws) {
  const struct {
    std::optional<std::string> value;
    bool redraws;
  } cases[] = {{std::nullopt, false}, {"", false}, {"0", false}, {"yes", false}, {"10", false}, {"1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.value_or("(unset)"));
    GoldenSwitch set(c.value);
    EXPECT_EQ(engine::testing::updatingGoldens(), c.redraws);
  }
}

TEST(GoldenSwitchTest, ARedrawnGoldenIsWrittenButNeverAPass) {
  engine::testing::TempDir dir;
  const std::string path = dir.file("picture.png");
  engine::Image image;
  image.width = 2;
  image.height = 1;
  image.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  {
    GoldenSwitch set(std::string("1"));
    const ::testing::AssertionResult redrawn = engine::testing::matchesGolden(image, path);
    EXPECT_FALSE(redrawn);
    EXPECT_NE(std::string(redrawn.message()).find("rewrote " + path), std::string::npos) << redrawn.message();
  }
  GoldenSwitch off(std::nullopt);
  EXPECT_TRUE(engine::testing::matchesGolden(image, path)) << "the redrawn golden holds the picture";
}

}  // namespace
