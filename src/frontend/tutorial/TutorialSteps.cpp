#include "frontend/tutorial/TutorialSteps.h"

namespace tutorial {

namespace {

// The guided actions the main screen and the menus report.
constexpr int kUnitsTab = 0;
constexpr int kUnitDetail = 1;
constexpr int kItemEquipped = 2;
constexpr int kSkillsPage = 3;
constexpr int kClassPage = 4;
constexpr int kRecordsPage = 5;
constexpr int kClosed = 6;
constexpr int kItemsTab = 7;
constexpr int kQuestsTab = 8;
constexpr int kShopTab = 9;

// A tab button of the bottom bar, its frame and the finger that points at it.
constexpr float kTabFrameY = 41;
constexpr int kTabFrameScaleX = 154;
constexpr int kTabFrameScaleY = 63;

// A page tab of the unit detail panel, its frame and finger.
constexpr float kPageTabY = 500;
constexpr int kPageTabScaleX = 150;
constexpr int kPageTabScaleY = 66;

Step waitFor(int dialog, int event) {
  Step s;
  s.dialog = dialog;
  s.veil = Veil::Clear;
  s.advance = Advance::Event;
  s.event = event;
  return s;
}

Step tapOn(int dialog, Veil veil) {
  Step s;
  s.dialog = dialog;
  s.veil = veil;
  return s;
}

Step withBox(Step s, Place box) {
  s.movesBox = true;
  s.box = box;
  return s;
}

// Dialogs whose guided action is a tab button: the frame on the tab and a finger stroking at it
// from above and to the right.
Step tabButton(int dialog, float dx, engine::Vec2 stroke, int event) {
  Step s = waitFor(dialog, event);
  s.frames = {{bottom(dx, kTabFrameY), kTabFrameScaleX, kTabFrameScaleY}};
  s.fingers = {{bottom(dx + 40, kTabFrameY + 40), 200, stroke}};
  return s;
}

// Dialogs that wait for a page tab of the detail panel.
Step pageTab(int dialog, float dx, int event) {
  Step s = waitFor(dialog, event);
  s.frames = {{top(dx, kPageTabY), kPageTabScaleX, kPageTabScaleY}};
  s.fingers = {{top(dx - 40, kPageTabY + 50), 0, engine::Vec2(10, 10)}};
  return s;
}

// Dialogs that wait for the open tab list to be closed: the frame across the whole bottom bar.
Step closeTabList(int dialog) {
  Step s = withBox(waitFor(dialog, kClosed), bottom(0, 300));
  s.frames = {{bottom(0, kTabFrameY), 632, 73}};
  s.fingers = {{bottom(40, 121), 200, engine::Vec2(-10, -40)}};
  return s;
}

Step framed(Step s, std::vector<Frame> frames) {
  s.frames = std::move(frames);
  return s;
}

std::vector<Step> buildSteps() {
  std::vector<Step> t;
  // 1: the start has placed the box and dimmed the screen.
  t.push_back(tapOn(1, Veil::Keep));
  {
    Step s = tapOn(2, Veil::Tap);
    s.pictures = {{"tutorial_img01.png", bottom(0, 300), true, 255, 0, false},
                  {"tutorial_arrow.png", bottom(-200, 400), false, 120, 90, true},
                  {"tutorial_arrow.png", bottom(200, 400), false, 120, 90, true}};
    t.push_back(s);
  }
  t.push_back(tabButton(3, -230, engine::Vec2(-10, -10), kUnitsTab));
  {
    Step s = tapOn(4, Veil::Dim);
    s.rows = RowMarks::AddUnit;
    t.push_back(s);
  }
  {
    Step s = withBox(framed(tapOn(5, Veil::Tap), {{top(0, 66), 400, 40}}), bottom(0, 300));
    s.rows = RowMarks::LevelUp;
    t.push_back(s);
  }
  {
    Step s = waitFor(6, kUnitDetail);
    s.fingers = {{top(-30, 164), 0, engine::Vec2(10, 10)}};
    s.rows = RowMarks::Detail;
    t.push_back(s);
  }
  {
    Step s = withBox(framed(waitFor(7, kItemEquipped), {{top(0, 432), 605, 70}, {top(0, 682), 605, 286}}), top(0, 260));
    s.fingers = {{top(-200, 600), 0, engine::Vec2(50, 138)}};
    s.rows = RowMarks::Clear;
    t.push_back(s);
  }
  t.push_back(framed(tapOn(8, Veil::Dim), {{top(80, 842), 160, 36}}));
  t.push_back(withBox(framed(tapOn(9, Veil::Tap), {{top(-199, 896), 200, 70}}), top(0, 660)));
  t.push_back(framed(tapOn(10, Veil::Tap), {{top(0, 896), 200, 70}}));
  t.push_back(framed(tapOn(11, Veil::Tap), {{top(199, 896), 200, 70}}));
  t.push_back(framed(tapOn(12, Veil::Tap), {{top(-276, 197), 86, 86}, {top(276, 197), 86, 86}}));
  t.push_back(withBox(pageTab(13, -75, kSkillsPage), top(0, 260)));
  t.push_back(tapOn(14, Veil::Dim));
  t.push_back(tapOn(15, Veil::Dim));
  t.push_back(framed(tapOn(16, Veil::Tap), {{top(140, 842), 332, 40}}));
  t.push_back(framed(tapOn(17, Veil::Tap), {{top(-240, 842), 125, 40}}));
  t.push_back(pageTab(18, 75, kClassPage));
  t.push_back(tapOn(19, Veil::Dim));
  {
    Step s = withBox(tapOn(20, Veil::Tap), top(0, 660));
    s.pictures = {{"tutorial_rank.png", top(0, 300), true, 255, 0, false}};
    t.push_back(s);
  }
  t.push_back(withBox(pageTab(21, 222, kRecordsPage), top(0, 260)));
  t.push_back(tapOn(22, Veil::Dim));
  {
    Step s = withBox(framed(waitFor(23, kClosed), {{top(278, 123), 60, 60}}), top(0, 460));
    s.fingers = {{top(258, 183), 0, engine::Vec2(5, 5)}};
    t.push_back(s);
  }
  t.push_back(closeTabList(24));
  t.push_back(withBox(tabButton(25, -75, engine::Vec2(-10, -40), kItemsTab), bottom(0, 300)));
  t.push_back(tapOn(26, Veil::Dim));
  t.push_back(closeTabList(27));
  t.push_back(tabButton(28, 75, engine::Vec2(-10, -40), kQuestsTab));
  t.push_back(tapOn(29, Veil::Dim));
  t.push_back(tapOn(30, Veil::Dim));
  t.push_back(closeTabList(31));
  t.push_back(tabButton(32, 230, engine::Vec2(-10, -40), kShopTab));
  t.push_back(tapOn(33, Veil::Dim));
  t.push_back(closeTabList(34));
  t.push_back(tapOn(35, Veil::Last));
  return t;
}

}  // namespace

const std::vector<Step>& steps() {
  static const std::vector<Step> table = buildSteps();
  return table;
}

const Step* stepOf(int dialog) {
  const std::vector<Step>& table = steps();
  if (dialog < 1 || dialog > static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<size_t>(dialog - 1)];
}

}  // namespace tutorial
