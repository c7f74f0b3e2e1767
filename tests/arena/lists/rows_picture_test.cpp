// A ranking row, a history row and a comment row as the player sees them, drawn offscreen and held
// to a golden picture.
#include "arena/CommentInfoLayer.h"
#include "arena/HistoryInfoLayer.h"
#include "arena/RankerInfoLayer.h"
#include "engine/scene/Layer.h"
#include "engine/testing/Screenshot.h"
#include "lists_fixture.h"

namespace lists_test {
namespace {

class RowsPictureTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // Drawn at half size, which keeps the picture small.
    engine::testing::useView("arena rows", engine::Size(320, 200), engine::Size(640, 400));
  }
  template <class Panel>
  Panel* place(engine::Vec2 at) {
    auto* panel = new Panel();
    EXPECT_TRUE(panel->init());
    panel->setPosition(at);
    scene()->addChild(panel, 10);
    panel->release();
    return panel;
  }
};

TEST_F(RowsPictureTest, RankingHistoryAndCommentRows) {
  scene()->addChild(engine::LayerColor::create(engine::Color4B(40, 30, 26, 255)), 0);
  ArenaSimpleUserInfo ranked = entry(2);
  ranked.countryCode = "us";
  place<RankerInfoLayer>(engine::Vec2(320, 350))->addEnemyInfoData(ranked);

  ArenaSimpleUserInfo battle = entry(4);
  battle.winFlag = 1;
  battle.point = 15;
  battle.subText = "2h ago";
  battle.countryCode = "jp";
  place<HistoryInfoLayer>(engine::Vec2(320, 280))->addEnemyInfoData(battle);

  ArenaCommentUserInfo words;
  words.nickname = "writer";
  words.subText = "1d ago";
  words.comment = "Good fight!\nSee you next season.";
  words.countryCode = "kr";
  place<CommentInfoLayer>(engine::Vec2(320, 220))->addEnemyInfoData(words);

  frames(2);
  EXPECT_TRUE(engine::missingAssets().empty()) << engine::missingAssets().front();
  const engine::Image picture = engine::testing::renderScreen();
  ASSERT_EQ(picture.width, 320);
  EXPECT_TRUE(engine::testing::matchesGolden(picture, std::string(KESTOR_SOURCE_DIR) + "/tests/arena/golden/arena_rows.png"));
}

}  // namespace
}  // namespace lists_test
