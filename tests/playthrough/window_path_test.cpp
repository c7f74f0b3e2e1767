// The real game in a real window: kestor on a private X server, played with X input events from the
// title through a stage battle, the world map, the unit and item screens and the shop to an opened
// reward box, then on over the world map to a state's panel and its next stage's battle, into the
// arena lobby against the test game server (a new player's nickname typed with key events, the
// account, the welcome, the ranking page) and out of it back to the battle, with a picture of the
// window compared at every step.
//
// The window runs on the wall clock, so each step waits for the game: the window is looked at every
// 50 ms until it shows the step's picture (within the tolerance) or the step's deadline passes.
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ArenaPeer.h"
#include "ChildProcess.h"
#include "XvfbScreen.h"
#include "engine/sdl/Image.h"
#include "engine/testing/Golden.h"
#include "engine/testing/Screenshot.h"
#include "engine/testing/TempDir.h"

namespace {

using playthrough::ChildProcess;
using playthrough::ScreenRect;
using playthrough::XvfbScreen;
using SteadyClock = std::chrono::steady_clock;

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr uint32_t kSeed = 11;
// A 640x1136 frame gets the 640x960 design resolution, shown 1:1 between two black bands.
constexpr int kDesignHeight = 960;
constexpr int kBand = (kHeight - kDesignHeight) / 2;

// A pixel differs when one of its channels is further off than this: the renderer is the same from
// run to run, so this only absorbs blending of half-faded sprites.
constexpr int kChannelTolerance = 40;
// How long a step may take before the test gives up on it; the game itself needs a few seconds at
// most, the rest is room for a machine busy with other tests.
constexpr auto kStepDeadline = std::chrono::seconds(60);
constexpr int kPollMilliseconds = 50;
// When golden pictures are written: the window counts as settled once it has stayed within the
// step's tolerance of itself for this many looks in a row.
constexpr int kSettledLooks = 30;
// A step has reached its picture once this many looks in a row match it.
constexpr int kMatchingLooks = 10;
// Half the height of the band of the window around a tapped text field that shows its caret.
constexpr int kFieldHalfHeight = 16;

std::string goldenPath(const std::string& name) {
  return std::string(KESTOR_SOURCE_DIR) + "/tests/playthrough/golden/" + name + ".png";
}

// Share of the picture's pixels that differ from the other's (1 when the sizes differ).
double differingShare(const engine::Image& a, const engine::Image& b) {
  const auto d = engine::testing::compareImages(a, b, kChannelTolerance);
  if (!d.sameSize || a.width == 0) return 1.0;
  return static_cast<double>(d.differingPixels) / (static_cast<double>(a.width) * a.height);
}

void waitABit() { poll(nullptr, 0, kPollMilliseconds); }

// What the player does to go to the next step.
struct Input {
  enum Kind { None, Tap, Key, TapAndType } kind = None;
  float x = 0, y = 0;  // design coordinates: 1:1 with the window, y up from the lower band
  // Key: a keysym name. TapAndType: the text field tapped at (x, y) is typed into with these lower-case
  // letters and digits, each its own keysym, once the field shows its caret.
  const char* key = "";
};
Input tap(float x, float y) { return Input{Input::Tap, x, y, ""}; }
[[maybe_unused]] Input key(const char* name) { return Input{Input::Key, 0, 0, name}; }
Input typeInto(float x, float y, const char* text) { return Input{Input::TapAndType, x, y, text}; }

struct Step {
  const char* golden;  // tests/playthrough/golden/<golden>.png: what the window shows after the input
  Input input;
  // Share of pixels that may differ: more where the battle plays on behind the screen.
  double maxDifferingShare;
  // When the golden is written: looks in a row the window must hold still for.
  int settledLooks = kSettledLooks;
};

class WindowPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer_.listening()) << "the test game server cannot listen on 127.0.0.1";
    std::string error;
    if (!screen_.start(kWidth, kHeight, dir_.file("xvfb.log"), error)) {
      GTEST_SKIP() << "no X server for the play-through in a window: " << error;
    }
    clearFirstStage();
    if (HasFatalFailure()) return;
    ChildProcess::Launch launch;
    launch.args = {KESTOR_BINARY,     "--seed",        std::to_string(kSeed), "--data-dir",      dir_.file("data"),
                   "--size",          "640x1136",      "--game-server",       peer_.baseUrl(), "--time-server",
                   peer_.baseUrl()};
    // The test runner draws offscreen; the game must show a real window on the private screen.
    launch.environment = {"DISPLAY=" + screen_.displayName(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    launch.outputFile = dir_.file("kestor.log");
    ASSERT_TRUE(game_.start(launch, error)) << error;
    const auto start = SteadyClock::now();
    while (!(window_ = screen_.findWindow(kWidth, kHeight))) {
      ASSERT_TRUE(game_.running()) << "kestor ended before its window opened: " << log();
      ASSERT_LT(SteadyClock::now() - start, kStepDeadline) << "no 640x1136 window appeared: " << log();
      waitABit();
    }
  }

  // A seeded headless minute of the first stage, so that the window plays on from a save with a
  // cleared stage and a second one open. Headless runs step back to back: this takes about a second.
  void clearFirstStage() {
    ChildProcess::Launch launch;
    launch.args = {KESTOR_BINARY, "--headless", "--stage",         "1-1",           "--seconds",     "65",
                   "--seed",      std::to_string(kSeed), "--data-dir", dir_.file("data"), "--time-server",
                   "http://127.0.0.1:1/"};
    launch.outputFile = dir_.file("first-stage.log");
    std::string error;
    ChildProcess run;
    ASSERT_TRUE(run.start(launch, error)) << error;
    const auto start = SteadyClock::now();
    while (run.running()) {
      ASSERT_LT(SteadyClock::now() - start, kStepDeadline) << "the headless first stage did not end";
      waitABit();
    }
    const std::string output = engine::testing::readFile(dir_.file("first-stage.log"));
    ASSERT_EQ(run.exitCode(), 0) << output;
    ASSERT_NE(output.find("stage 1-2-"), std::string::npos) << "the first stage was not cleared: " << output;
  }

  void TearDown() override {
    game_.stop();
    // A request the strict test server refused is a fault of the client.
    for (const std::string& refused : peer_.refusals()) ADD_FAILURE() << "the test game server refused " << refused;

    // What the game said, for a failed run.
    if (HasFailure()) std::fprintf(stderr, "kestor's output:\n%s\n", log().c_str());
  }

  std::string log() const { return engine::testing::readFile(dir_.file("kestor.log")); }

  // The window point of a design point.
  int windowX(float x) const { return window_->x + static_cast<int>(x); }
  int windowY(float y) const { return window_->y + kBand + kDesignHeight - 1 - static_cast<int>(y); }

  void give(const Input& input) {
    switch (input.kind) {
      case Input::Tap:
        screen_.tap(windowX(input.x), windowY(input.y));
        return;
      case Input::Key:
        ASSERT_TRUE(screen_.pressKey(input.key)) << "no key " << input.key;
        return;
      case Input::TapAndType:
        tapAndType(input);
        return;
      case Input::None:
        return;
    }
  }

  // Keys pressed before the game has taken the tap would find no text field listening and be lost,
  // so the typing waits until the field's row of the window changes: its caret has come up.
  void tapAndType(const Input& input) {
    const ScreenRect row{window_->x, windowY(input.y) - kFieldHalfHeight, kWidth, 2 * kFieldHalfHeight};
    const engine::Image before = screen_.grab(row);
    screen_.tap(windowX(input.x), windowY(input.y));
    const auto start = SteadyClock::now();
    while (engine::testing::compareImages(screen_.grab(row), before, kChannelTolerance).differingPixels == 0) {
      ASSERT_TRUE(game_.running()) << "kestor ended (exit " << game_.exitCode() << ") before typing";
      ASSERT_LT(SteadyClock::now() - start, kStepDeadline) << "the text field showed no caret after the tap";
      waitABit();
    }
    const engine::Image caret = screen_.grab(row);
    for (const char* c = input.key; *c; ++c) {
      ASSERT_TRUE(screen_.pressKey(std::string(1, *c))) << "no key for " << *c;
    }
    // The letters are a few hundred pixels of the window, too few for a step's share: the field's row
    // itself must show them.
    while (engine::testing::compareImages(screen_.grab(row), caret, kChannelTolerance).differingPixels == 0) {
      ASSERT_TRUE(game_.running()) << "kestor ended (exit " << game_.exitCode() << ") while typing";
      ASSERT_LT(SteadyClock::now() - start, kStepDeadline) << "the typed text did not show in the field";
      waitABit();
    }
  }

  // Gives the step's input, then waits until the window shows the step's picture.
  void play(const Step& step) {
    SCOPED_TRACE(step.golden);
    const engine::Image before = screen_.grab(*window_);
    give(step.input);
    const auto start = SteadyClock::now();
    matchedShare_ = 0;
    if (engine::testing::updatingGoldens()) {
      settleAndWrite(step, before);
    } else {
      awaitGolden(step);
    }
    const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    // The share at the match against the step's allowance: what the choice of allowance rests on.
    std::printf("[ step     ] %-24s %6.2f s %6.2f %% of %.0f %%\n", step.golden, seconds, matchedShare_ * 100,
                step.maxDifferingShare * 100);
  }

  // Leaves in matchedShare_ the share of differing pixels at the last of the matching looks.
  void awaitGolden(const Step& step) {
    const engine::Image golden = engine::loadPng(goldenPath(step.golden));
    ASSERT_FALSE(golden.empty()) << "no golden picture " << goldenPath(step.golden)
                                 << " (KESTOR_UPDATE_GOLDEN=1 writes it)";
    const auto start = SteadyClock::now();
    double share = 1.0;
    int matching = 0;
    engine::Image shot;
    while (SteadyClock::now() - start < kStepDeadline) {
      ASSERT_TRUE(game_.running()) << "kestor ended (exit " << game_.exitCode() << ") at " << step.golden;
      shot = screen_.grab(*window_);
      share = differingShare(shot, golden);
      // Held for a moment, so that a dialog still closing over the right picture cannot eat the
      // next input.
      matching = share <= step.maxDifferingShare ? matching + 1 : 0;
      if (matching >= kMatchingLooks) {
        matchedShare_ = share;
        return;
      }
      waitABit();
    }
    const std::string actual = ::testing::TempDir() + "playthrough-actual-" + step.golden + ".png";
    engine::savePng(shot, actual);
    FAIL() << "the window did not show " << goldenPath(step.golden) << " within " << kStepDeadline.count()
           << " s: " << share * 100 << "% of the pixels differ by more than " << kChannelTolerance << " (at most "
           << step.maxDifferingShare * 100 << "% may); the last picture is " << actual;
  }

  // The window once it has changed from the picture before the input and then held still.
  void settleAndWrite(const Step& step, const engine::Image& before) {
    const auto start = SteadyClock::now();
    engine::Image held, shot;
    int still = 0;
    while (SteadyClock::now() - start < kStepDeadline) {
      ASSERT_TRUE(game_.running()) << "kestor ended (exit " << game_.exitCode() << ") at " << step.golden;
      shot = screen_.grab(*window_);
      // Typing has already seen its text field change, by less than any step's share.
      const bool changed = step.input.kind == Input::None || step.input.kind == Input::TapAndType ||
                           differingShare(shot, before) > step.maxDifferingShare;
      if (changed && !held.empty() && differingShare(shot, held) <= step.maxDifferingShare) {
        if (++still >= step.settledLooks) {
          ASSERT_TRUE(engine::savePng(held, goldenPath(step.golden)));
          ADD_FAILURE() << engine::testing::goldenRewritten(goldenPath(step.golden)).message();
          return;
        }
      } else {
        held = changed ? shot : engine::Image{};
        still = 0;
      }
      waitABit();
    }
    const std::string actual = ::testing::TempDir() + "playthrough-unsettled-" + step.golden + ".png";
    engine::savePng(shot, actual);
    FAIL() << "the window did not settle on a new picture for " << step.golden << "; the last picture is " << actual;
  }

  engine::testing::TempDir dir_;
  arena_peer::ArenaPeer peer_{0, 40};
  XvfbScreen screen_;
  ChildProcess game_;
  std::optional<ScreenRect> window_;
  double matchedShare_ = 0;
};

// Screens where the battle plays on behind the menus change a little from picture to picture.
constexpr double kStill = 0.01;
constexpr double kBattle = 0.08;
// A dialog over the dimmed battle: tight enough that the dialog still sliding in does not pass.
constexpr double kPopup = 0.03;
// The first leave question stands over the first waves at their busiest: runs match it at up to 3 %,
// so it gets more room; the ten matching looks in a row still keep a dialog in motion from passing.
constexpr double kBusyPopup = 0.045;
// The units tab shows the units' levels and experience, which follow how long the first battle ran
// before the leave question: on a loaded machine that differs by a few frames from run to run.
constexpr double kUnitsTab = 0.03;

TEST_F(WindowPlaythrough, FromTheTitleToTheArenaLobbyAndBack) {
  const Step steps[] = {
      {"01-title", {}, 0.02},
      // A new game's guide starts with the first battle; the player skips it with its label.
      // Held for 3 s: the first wave's banner crosses the battle before the guide comes up.
      {"02-guide", tap(320, 380), kPopup, 2 * kSettledLooks},
      {"03-guide-quit-question", tap(610, 935), kPopup},
      {"04-battle", tap(400, 362), kBattle},
      // Off to the world map early: the battle would soon clear its stage and move on by itself.
      {"05-leave-question", tap(572, 886), kBusyPopup},
      // The test server's clock says a new day has come since the save: free boxes.
      {"06-new-day", tap(400, 362), kPopup},
      {"07-daily-quests", tap(320, 364), kPopup},
      {"07-world-map", tap(320, 319), kStill},
      {"08-units-tab", tap(92, 35), kUnitsTab},
      {"09-unit-detail", tap(313, 757), kStill},
      {"10-unit-class", tap(394, 460), kStill},
      {"11-unit-items", tap(98, 460), kStill},
      {"12-units-tab-again", tap(594, 834), kUnitsTab},
      {"13-world-map-again", tap(320, 39), kStill},
      // The free box's counter shows the time to the next one, so the shop gets a dialog's share.
      {"14-shop-tab", tap(548, 35), kPopup},
      {"15-reward-box", tap(110, 575), kPopup},
      {"16-box-opened", tap(405, 284), kPopup},
      // Closed before its cards are turned: the box's contents are granted when it opens.
      {"17-shop-after-box", tap(495, 867), kPopup},
      {"18-world-map-third", tap(320, 39), kStill},
      {"19-state-panel", tap(357, 577), kPopup},
      // 1-1 is cleared, so its neighbour 1-2 is open; through the loading screen into its battle.
      // Held for 3 s: on a busy machine the loading screen alone can stand still for 1.5 s.
      {"20-stage-1-2", tap(285, 446), kBattle, 2 * kSettledLooks},
      {"21-leave-question-again", tap(572, 886), kPopup},
      // Held for 3 s: the arena button slides in once the map is up.
      {"22-world-map-fourth", tap(400, 362), kStill, 2 * kSettledLooks},
      {"23-arena-question", tap(572, 160), kPopup},
      // The test server lists itself, finds no account for this player and asks for a nickname.
      // Held for 3 s: the lobby's lists fill in behind while the dialog comes to rest.
      {"24-arena-nickname", tap(400, 362), kPopup, 2 * kSettledLooks},
      // Typed with real key events.
      {"25-nickname-typed", typeInto(320, 435, "tester"), kPopup},
      // The account is made, the arena records uploaded and the league read: the welcome.
      {"26-arena-welcome", tap(401, 362), kPopup},
      {"27-arena-lobby", tap(320, 311), kStill},
      {"28-arena-leave-question", tap(583, 883), kPopup},
      {"29-back-to-battle", tap(400, 362), kBattle},
  };
  for (const Step& step : steps) {
    play(step);
    if (HasFatalFailure()) return;
  }
  // The name typed with the keys reached the server as the new player's, with the uploaded snapshots.
  const bool registered = peer_.withWorld([](arena_peer::PeerWorld& world) {
    const arena_peer::PeerPlayer* player = world.byNickname("tester");
    return player && !player->account.empty() && player->uploaded;
  });
  EXPECT_TRUE(registered) << "the test server holds no uploaded player named tester";
}

}  // namespace
