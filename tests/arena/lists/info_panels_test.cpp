// The record panels: what each shows of its record, the flag allow-list, and hostile values.
#include <algorithm>
#include <climits>

#include "arena/HistoryInfoLayer.h"
#include "arena/RankerInfoLayer.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "lists_fixture.h"

namespace lists_test {
namespace {

// A panel standing in the running scene, where its actions run.
template <class Panel>
engine::RefPtr<Panel> makePanel() {
  // The new panel starts with one reference of its own. The handle takes another before release()
  // gives the first back, so the panel is never without an owner; the scene then holds it as well.
  // A failed init() is reported but does not stop the test.
  auto* panel = new Panel();
  EXPECT_TRUE(panel->init());
  engine::RefPtr<Panel> held(panel);
  panel->release();
  engine::Director::getInstance()->getRunningScene()->addChild(panel);
  return held;
}

// Collects the frame names of the sprites directly under the bar, in child order. Other nodes and
// deeper sprites are passed over.
std::vector<std::string> barFrames(engine::Node* bar) {
  std::vector<std::string> frames;
  for (engine::Node* child : bar->getChildren()) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) frames.push_back(sprite->getSpriteFrameName());
  }
  return frames;
}
// Returns the first direct child label whose text matches exactly, or null when there is none, so
// callers must check before using it.
const engine::Label* labelWithText(engine::Node* bar, const std::string& text) {
  for (engine::Node* child : bar->getChildren()) {
    if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text) return label;
  }
  return nullptr;
}

// The own panel already shows its defaults after init(): no rank, the stock greeting and the
// Korean flag. Later changes to the player's data appear only when addUserInfoData() is called
// again.
TEST_F(ListsTest, TheOwnRecordSaysUnrankedAtRankZeroWhereAnotherPlayersShowsZero) {
  auto own = makePanel<RankerInfoLayer>();
  EXPECT_EQ(text(own->rankLabel), "Unranked");
  EXPECT_EQ(text(own->greetingLabel), dataManager->getLocalStringData(10159));
  EXPECT_EQ(own->flagSprite->getSpriteFrameName(), "kr.png");
  // Rank 0 means unranked for the player alone; the other numbers are shown as they are, the
  // negative points included.
  userData->ranking = 0;
  userData->win = 7;
  userData->defeat = 3;
  userData->point = -40;
  userData->comment_count = 12;
  userData->report_count = 1;
  userData->arenaGreeting = "hello";
  own->addUserInfoData();
  EXPECT_EQ(text(own->rankLabel), "Unranked");
  EXPECT_EQ(text(own->nicknameLabel), "me");
  EXPECT_EQ(own->shownNickname, "me");
  EXPECT_EQ(text(own->winLabel), "7");
  EXPECT_EQ(text(own->defeatLabel), "3");
  EXPECT_EQ(text(own->pointLabel), "-40");
  EXPECT_EQ(text(own->commentCountLabel), "12");
  EXPECT_EQ(text(own->reportCountLabel), "1");
  EXPECT_EQ(text(own->greetingLabel), "hello");
  EXPECT_EQ(own->infoBarButton->getName(), "");  // the own panel's bar keeps no name
  // Calling again on the same panel replaces the caption with the number.
  userData->ranking = 42;
  own->addUserInfoData();
  EXPECT_EQ(text(own->rankLabel), "42");

  auto other = makePanel<RankerInfoLayer>();
  ArenaSimpleUserInfo e = entry(0);
  // The same zero, arriving through an entry of the list, is printed as a number.
  e.ranking = 0;
  other->addEnemyInfoData(e);
  EXPECT_EQ(text(other->rankLabel), "0");
  EXPECT_EQ(other->infoBarButton->getName(), "p0");
  EXPECT_TRUE(other->infoBarButton->isEnabled());
  EXPECT_TRUE(engine::missingAssets().empty()) << engine::missingAssets().front();
}

TEST_F(ListsTest, AnEntryShowsEveryValueAndASelectedEntryChangesNothing) {
  auto panel = makePanel<RankerInfoLayer>();
  // The entry numbered 4 has rank 5, because the helper's ranks start at 1 while its names start
  // at 0.
  ArenaSimpleUserInfo e = entry(4);
  // The two ends of the int range must be printed in full, sign and all.
  e.win = INT_MAX;
  e.defeat = INT_MIN;
  e.point = -1;
  panel->addEnemyInfoData(e);
  EXPECT_EQ(text(panel->rankLabel), "5");
  EXPECT_EQ(text(panel->nicknameLabel), "p4");
  EXPECT_EQ(text(panel->winLabel), "2147483647");
  EXPECT_EQ(text(panel->defeatLabel), "-2147483648");
  EXPECT_EQ(text(panel->pointLabel), "-1");
  EXPECT_EQ(text(panel->commentCountLabel), "4");
  EXPECT_EQ(text(panel->reportCountLabel), "1");
  EXPECT_EQ(text(panel->greetingLabel), "hi 4");

  ArenaSimpleUserInfo marked = entry(9);
  // A selected entry is ignored as a whole, so the panel goes on showing the entry it was given
  // before.
  marked.selected = true;
  panel->addEnemyInfoData(marked);
  EXPECT_EQ(text(panel->nicknameLabel), "p4");
  EXPECT_EQ(panel->shownNickname, "p4");
}

TEST_F(ListsTest, ThePlayersOwnRowIsDisabledAndShowsTheBlueImage) {
  auto panel = makePanel<RankerInfoLayer>();
  ArenaSimpleUserInfo e = entry(0);
  // The row counts as the player's own because this nickname equals the one in the player's data.
  e.nickname = "me";
  panel->addEnemyInfoData(e);
  EXPECT_FALSE(panel->infoBarButton->isEnabled());
  EXPECT_TRUE(panel->infoBarButton->getDisabledImage()->isVisible());
  EXPECT_EQ(panel->infoBarButton->getDisabledImage()->getColor(), engine::Color3B(0, 191, 255));
  EXPECT_EQ(panel->infoBarButton->getSelectedImage()->getColor(), engine::Color3B(255, 100, 0));
  // The pressed picture sits two units lower than the bar's origin.
  EXPECT_EQ(panel->infoBarButton->getSelectedImage()->getPosition(), engine::Vec2(0, -2));

  // A nickname that only starts like the player's is someone else.
  auto other = makePanel<RankerInfoLayer>();
  // The trailing blank is part of the comparison, so nothing is trimmed before the names are
  // compared.
  e.nickname = "me ";
  other->addEnemyInfoData(e);
  EXPECT_TRUE(other->infoBarButton->isEnabled());
}

// Country codes come from other players: only a known two-letter code names a flag.
TEST_F(ListsTest, CountryCodesShowOnlyKnownFlags) {
  struct Case {
    const char* code;
    const char* flag;
  };
  // Anything not on the list falls back to the Korean flag. "US" shows that case matters, "usa"
  // that a longer code is not cut to its first two letters, and "kr.png" that the code itself is
  // not taken for a file name.
  const Case cases[] = {
      {"us", "us.png"}, {"jp", "jp.png"}, {"US", "kr.png"}, {"zz", "kr.png"},
      {"../x", "kr.png"}, {"u", "kr.png"}, {"usa", "kr.png"}, {"kr.png", "kr.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto panel = makePanel<RankerInfoLayer>();
    ArenaSimpleUserInfo e = entry(1);
    e.countryCode = c.code;
    panel->addEnemyInfoData(e);
    // The ranker panel's flag is looked at after a frame has run, while the history row below is
    // read straight after its call.
    frames(1);
    EXPECT_EQ(panel->flagSprite->getSpriteFrameName(), c.flag);

    auto row = makePanel<HistoryInfoLayer>();
    row->addEnemyInfoData(e);
    // The row's flag is searched for among all sprites of its bar, so its position among the
    // children does not matter.
    std::vector<std::string> shown = barFrames(row->infoBarButton);
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.flag), shown.end());
  }
  // An empty code keeps the flag shown before.
  auto panel = makePanel<RankerInfoLayer>();
  ArenaSimpleUserInfo e = entry(1);
  // A code other than the fallback is needed here: if the empty code fell back to the default, the
  // flag would turn from jp.png to kr.png.
  e.countryCode = "jp";
  panel->addEnemyInfoData(e);
  frames(1);
  e.countryCode = "";
  panel->addEnemyInfoData(e);
  frames(1);
  EXPECT_EQ(panel->flagSprite->getSpriteFrameName(), "jp.png");
  EXPECT_TRUE(engine::missingAssets().empty()) << engine::missingAssets().front();
}

TEST_F(ListsTest, AHistoryRowShowsTheResultAndTheChangeOfPoints) {
  struct Case {
    int winFlag;
    int point;
    const char* mark;
    const char* change;
    engine::Color3B colour;
  };
  const engine::Color3B blue(0, 191, 255), orange(255, 100, 0);
  // The mark and the change are decided separately. Only a winFlag of 1 gives the win mark, so 2
  // counts as a loss even with a point gained. Sign and colour follow the points: above zero is a
  // blue plus, zero and below an orange minus. INT_MIN must show 2147483648, a magnitude that does
  // not fit an int, so the digits cannot come from negating the value as an int.
  const Case cases[] = {
      {1, 15, "arena_win.png", "Point + 15", blue},
      {0, -8, "arena_lose.png", "Point - 8", orange},
      {0, 0, "arena_lose.png", "Point - 0", orange},
      {2, 1, "arena_lose.png", "Point + 1", blue},
      {1, INT_MIN, "arena_win.png", "Point - 2147483648", orange},
      {1, INT_MAX, "arena_win.png", "Point + 2147483647", blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    auto row = makePanel<HistoryInfoLayer>();
    ArenaSimpleUserInfo e = entry(6);
    e.winFlag = c.winFlag;
    e.point = c.point;
    e.subText = "3 hours ago";
    row->addEnemyInfoData(e);
    engine::MenuItemSprite* bar = row->infoBarButton;
    EXPECT_EQ(bar->getName(), "p6");
    // This local name hides the fixture's frames() for the rest of the loop body.
    const std::vector<std::string> frames = barFrames(bar);
    EXPECT_NE(std::find(frames.begin(), frames.end(), c.mark), frames.end());
    // Rank and nickname share one label; entry 6 has rank 7.
    EXPECT_NE(labelWithText(bar, "Rank 7. p6"), nullptr);
    const engine::Label* change = labelWithText(bar, c.change);
    // A missing label has to stop the test here, since the next line reads through the pointer.
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getTextColor(), engine::Color4B(c.colour, 255));
    const engine::Label* when = labelWithText(bar, "3 hours ago");
    ASSERT_NE(when, nullptr);
    // Anchored at its right edge and placed 10 short of the bar's end, the time grows to the left
    // however long the text is.
    EXPECT_EQ(when->getAnchorPoint(), engine::Vec2(1, 0));
    EXPECT_FLOAT_EQ(when->getPositionX(), bar->getContentSize().width - 10);
  }
}

TEST_F(ListsTest, ServerTextsWithFormatCharactersShowAsTheyAre) {
  auto row = makePanel<HistoryInfoLayer>();
  ArenaSimpleUserInfo e = entry(0);
  // A nickname made of printf conversions must reach the label letter for letter, so it may be an
  // argument to a format but never the format itself.
  e.nickname = "%s%n%d";
  // A negative rank is printed with its sign, not replaced by a caption.
  e.ranking = -3;
  row->addEnemyInfoData(e);
  EXPECT_NE(labelWithText(row->infoBarButton, "Rank -3. %s%n%d"), nullptr);
  auto panel = makePanel<RankerInfoLayer>();
  // The same entry goes through the ranker panel, which shows the nickname in a label of its own.
  panel->addEnemyInfoData(e);
  EXPECT_EQ(text(panel->nicknameLabel), "%s%n%d");
}

}  // namespace
}  // namespace lists_test
