// The history and comment lists: rows, places, scroll bounds and what a reload and a clear do.
#include "arena/CommentInfoLayer.h"
#include "arena/CommentListLayer.h"
#include "engine/effects/Scale9Sprite.h"
#include "arena/HistoryInfoLayer.h"
#include "arena/HistoryListLayer.h"
#include "engine/menus/MenuItemSprite.h"
#include "lists_fixture.h"

namespace lists_test {
namespace {

// The date is the same in each comment, so rows differ by writer and words alone.
ArenaCommentUserInfo comment(const std::string& writer, const std::string& words) {
  ArenaCommentUserInfo c;
  c.nickname = writer;
  c.subText = "2026-12-27";
  c.comment = words;
  return c;
}

// The reload reads the player's own history list, so the test fills that list first. Fifty entries
// make the content taller than the view and give the scroll bound a value worth checking.
TEST_F(ListsTest, HistoryRowsStandFortyApartAndAReloadDoesNotDoubleThem) {
  auto* list = addList<HistoryListLayer>();
  for (int i = 0; i < 50; ++i) userData->arenaHistoryList.push_back(entry(i));
  list->reloadHistoryList();
  // The reply comes twice (the button was tapped twice): the list still shows each battle once.
  list->reloadHistoryList();

  ASSERT_EQ(list->rows.size(), 50u);
  EXPECT_EQ(list->getChildrenCount(), 50u);
  // The height is cut to a whole number before the subtraction, and the places below are computed
  // from that integer.
  const int top = static_cast<int>(H) - 150;
  EXPECT_EQ(list->listTop, top);
  // 50 rows of 40 make the 2000; the bound is that total less the top, plus 380.
  EXPECT_EQ(list->maxScroll, 2000 - top + 380);
  // The first row, its neighbour and the last: row 49 stands 49 * 40 = 1960 below the top.
  for (size_t i : {size_t{0}, size_t{1}, size_t{49}}) {
    EXPECT_FLOAT_EQ(list->rows.at(i)->getPositionX(), W / 2);
    EXPECT_FLOAT_EQ(list->rows.at(i)->getPositionY(), static_cast<float>(top - 40 * static_cast<int>(i)));
    // The bar's name carries the entry's nickname, which shows that the rows keep the order of the
    // record.
    EXPECT_EQ(list->rows.at(i)->infoBarButton->getName(), "p" + std::to_string(i));
  }
  list->clearHistoryList();
  EXPECT_TRUE(list->rows.empty());
  EXPECT_EQ(list->getChildrenCount(), 0u);
  EXPECT_EQ(list->loadedCount, 0);
  EXPECT_EQ(userData->arenaHistoryList.size(), 50u);  // the clear leaves the record alone
  EXPECT_TRUE(engine::missingAssets().empty()) << engine::missingAssets().front();
}

// A row is 22 high for each line of text plus 60: one line gives 82, three lines give 126. The box
// inside is 50 less than the row, so 32 and 76.
TEST_F(ListsTest, CommentRowsStackByTheHeightOfTheirText) {
  auto* list = addList<CommentListLayer>();
  userData->arenaCommentList = {comment("a", "one line"), comment("b", "first\nsecond\nthird"), comment("c", "x")};
  // The argument is the number of comments that have just been added to the list, not the length
  // of the list.
  list->reloadCommentList(3);

  ASSERT_EQ(list->rows.size(), 3u);
  const int top = static_cast<int>(H) - 150;
  EXPECT_EQ(list->rows.at(0)->getCommentBoxHeight(), 82);
  EXPECT_EQ(list->rows.at(1)->getCommentBoxHeight(), 126);
  EXPECT_EQ(list->rows.at(0)->commentBox->getContentSize(), engine::Size(600, 32));
  EXPECT_EQ(list->rows.at(1)->commentBox->getContentSize(), engine::Size(600, 76));
  EXPECT_FLOAT_EQ(list->rows.at(0)->getPositionY(), static_cast<float>(top));
  EXPECT_FLOAT_EQ(list->rows.at(1)->getPositionY(), static_cast<float>(top - 82));
  // Each row starts where the rows above it end, here 82 + 126 = 208 below the top.
  EXPECT_FLOAT_EQ(list->rows.at(2)->getPositionY(), static_cast<float>(top - 82 - 126));
  EXPECT_EQ(list->heightSum, 82 + 126 + 82);
  EXPECT_EQ(list->maxScroll, list->heightSum - top + 380);
  EXPECT_EQ(list->loadedCount, 3);
  EXPECT_TRUE(engine::missingAssets().empty()) << engine::missingAssets().front();

  // A reload that brought nothing new builds nothing again.
  list->reloadCommentList(0);
  EXPECT_EQ(list->rows.size(), 3u);
  EXPECT_EQ(list->getChildrenCount(), 3u);

  list->clearCommentList();
  EXPECT_TRUE(list->rows.empty());
  EXPECT_EQ(list->heightSum, 0);
  EXPECT_EQ(list->loadedCount, 0);
  // Unlike the history clear, this one also empties the player's record.
  EXPECT_TRUE(userData->arenaCommentList.empty());
}

TEST_F(ListsTest, LongCommentsWrapInsideTheirBox) {
  auto* list = addList<CommentListLayer>();
  std::string words;
  // The text holds no line break, so any line after the first comes from wrapping.
  for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
  userData->arenaCommentList = {comment("a", words)};
  list->reloadCommentList(1);
  const CommentInfoLayer* row = list->rows.at(0);
  const int lines = row->commentLabel->getStringNumLines();
  EXPECT_GT(lines, 1);
  EXPECT_EQ(row->getCommentBoxHeight(), lines * 22 + 60);
  // The limit is 20 less than the box's width of 600.
  for (const engine::LabelLine& line : row->commentLabel->getLines()) EXPECT_LE(line.width, 580.f) << line.text;
}

TEST_F(ListsTest, TheEmptyPageCaptionShowsOnlyWhileThereAreNoComments) {
  auto* list = addList<CommentListLayer>();
  // The local handle keeps the caption alive while the lobby has only a pointer to it. That
  // pointer is reset at the end of the test, before the handle goes out of scope.
  engine::RefPtr<engine::Label> title(engine::Label::createWithTTF("none", "fonts/NotoSansCJKkr-Regular.otf", 20));
  lobby->commentTitle = title.get();
  // Far off to the left is the hidden place. Showing and hiding change only x, so the height of
  // 500 must survive both moves.
  title->setPosition(-2000, 500);

  list->reloadCommentList(0);
  EXPECT_EQ(title->getPosition(), engine::Vec2(W / 2, 500));
  userData->arenaCommentList = {comment("a", "hello")};
  list->reloadCommentList(1);
  EXPECT_EQ(title->getPosition(), engine::Vec2(-2000, 500));
  lobby->commentTitle = nullptr;
}

TEST_F(ListsTest, OnlyCommentsOnThePlayerOpenTheirWritersDetails) {
  auto* list = addList<CommentListLayer>();
  userData->arenaCommentList = {comment("writer", "hello")};
  list->reloadCommentList(1);
  // The flag counts when a row is built: the first row was made before the change and stays
  // enabled, while the row added after it is disabled.
  list->ownComments = false;
  userData->arenaCommentList.push_back(comment("other", "about them"));
  // Passes 1 for the single new comment, although the list now holds two.
  list->reloadCommentList(1);
  ASSERT_EQ(list->rows.size(), 2u);
  EXPECT_TRUE(list->rows.at(0)->infoBarButton->isEnabled());
  EXPECT_FALSE(list->rows.at(1)->infoBarButton->isEnabled());

  frames(1);
  // Both bars are tapped, so the single request expected below also shows that the disabled one
  // sent nothing.
  for (size_t i = 0; i < 2; ++i) tapBar(list->rows.at(i)->infoBarButton);
  const std::vector<std::string> asked = bodiesTo("player_info_get");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], R"({"nickname":"writer"})");
}

}  // namespace
}  // namespace lists_test
