// KESTOR_UPDATE_GOLDEN redraws goldens only when it is "1", and a test that redrew its golden does
// not pass: the new picture waits for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/sdl/Image.h"
#include "engine/testing/Golden.h"
#include "engine/testing/Screenshot.h"
#include "engine/testing/TempDir.h"

namespace {

// Sets the switch for the scope (unset for nullopt) and puts back what was there.
class GoldenSwitch {
 public:
  explicit GoldenSwitch(std::optional<std::string> value) {
    if (const char* was = std::getenv(kName)) saved_ = was;
    if (value) {
      setenv(kName, value->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }
  ~GoldenSwitch() {
    if (saved_) {
      setenv(kName, saved_->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }

 private:
  static constexpr const char* kName = "KESTOR_UPDATE_GOLDEN";
  std::optional<std::string> saved_;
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
