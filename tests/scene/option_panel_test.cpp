// The option panel driven through its buttons, the keys and the clock: the slide and the pause, each
// switch stored and applied, the language picked and every shown text relabelled, the way back to
// the title (a normal stage next time, the settings on disk before the end scene ends the run), and
// the links and game services going only to the host's fixed addresses.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "battle/BattleBoard.h"
#include "engine/io/Settings.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/menus/MenuItemToggle.h"
#include "engine/platform/Device.h"
#include "engine/text/Label.h"
#include "frontend/EndProcessScene.h"
#include "frontend/TitleScene.h"
#include "menus/TapMenuList.h"
#include "menus/detail/UnitDetailLayer.h"
#include "model/host/HostConfig.h"
#include "model/host/NativeUtils.h"
#include "popups/PopupLayer.h"
#include "scene/options/OptionLayer.h"
#include "scene/records/BattleRecordLayer.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// What the game asked of its host.
class RecordingHost : public HostBridge {
 public:
  // The log is borrowed: it belongs to the test and must outlive the last call made through this
  // bridge.
  explicit RecordingHost(std::string* log, bool signedIn) : log_(log), signedIn_(signedIn) {}
  bool isSignedIn() override { return signedIn_; }
  void signIn() override { *log_ += "signIn;"; }
  // Scores and achievement progress are dropped rather than logged, so that the log holds only
  // what a button press asked for.
  void submitScore(const std::string&, int64_t) override {}
  void unlockAchievement(const std::string&) override {}
  void stepAchievement(const std::string&, int) override {}
  void showAchievements() override { *log_ += "achievements;"; }
  void showLeaderboards() override { *log_ += "leaderboards;"; }
  void showLeaderboard(const std::string&) override {}
  std::string getCountryCode() override { return ""; }
  void sendEmail(const std::string& address) override { *log_ += "mail " + address + ";"; }
  void sendAdbrixRetention(const std::string&) override {}

 private:
  std::string* log_;
  bool signedIn_;
};

class OptionPanelTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    userData->tutorialStep = 100;
    screen = openMainScreen(BattleScene::kModeStageBattle);
    ASSERT_NE(screen, nullptr);
    options = screen->optionLayer;
    ASSERT_NE(options, nullptr);
  }
  void TearDown() override {
    // A pause outlives the screen in dataManager and the director, so it is lifted first. options
    // is still null if SetUp stopped early.
    if (dataManager->gamePaused && options) options->setPaused(false);
    // The bridge and the URL opener are global and may still point at locals of the test that has
    // just ended.
    NativeUtils::setHostBridge(nullptr);
    engine::Device::setUrlOpener(nullptr);
    SceneTest::TearDown();
  }

  // The option button of the side column, then the slide.
  void openPanel() {
    engine::testing::tap(screen->sideColumn.optionButton);
    tick(0.6f);
  }
  // A panel's button, tapped where the player sees it.
  static void press(engine::Node* item) { engine::testing::tap(item); }
  // Entry 0 leads back to the title, 1 to 3 are the mail and store links, and 4 closes the panel.
  engine::MenuItemSprite* panelButton(size_t i) const { return options->buttons[i]; }
  // The language row i of the open picker, then OK.
  void pickLanguage(size_t row) {
    press(options->languageButton);
    tick(0.6f);
    PopupLayer* picker = options->optionDialog.get();
    ASSERT_NE(picker, nullptr);
    // The label only shows the text; its parent is the item that takes the tap. The tap marks the
    // row, and the language changes with OK.
    press(picker->optionLabels.at(row)->getParent());
    press(confirmButton(picker));
    tick(0.6f);
  }
  // The right-hand (confirming) button of a two-button dialog.
  static engine::MenuItemSprite* confirmButton(PopupLayer* dialog) {
    // The last MenuItemSprite found wins, so this relies on the confirming button being added
    // after the cancel button. Items of other types are passed over, and a dialog without such a
    // button gives null.
    engine::MenuItemSprite* last = nullptr;
    for (engine::Node* child : dialog->panel->getChildren()) {
      auto* menu = dynamic_cast<engine::Menu*>(child);
      if (!menu) continue;
      for (engine::Node* item : menu->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::MenuItemSprite*>(item)) last = sprite;
      }
    }
    return last;
  }
  // The settings file as written on disk, without its white space.
  std::string settingsOnDisk() const {
    // A file that cannot be opened gives an empty text, so a search in it fails like a missing
    // entry.
    std::ifstream in(engine::Settings::instance().getFilePath());
    std::stringstream text;
    text << in.rdbuf();
    std::string compact;
    // Spaces go so that a search for "bgm_on":false matches however the file is indented. Spaces
    // inside values go too.
    for (char c : text.str()) {
      if (c != ' ' && c != '\n') compact += c;
    }
    return compact;
  }
  template <class Scene>
  Scene* running() const {
    engine::Scene* scene = director()->getRunningScene();
    // Null unless the scene has exactly one child of the asked type, so a scene of another kind
    // reads as "not there" rather than as a wrong cast.
    if (!scene || scene->getChildrenCount() != 1) return nullptr;
    return dynamic_cast<Scene*>(scene->getChildren().front());
  }

  BattleScene* screen = nullptr;
  OptionLayer* options = nullptr;
};

TEST_F(OptionPanelTest, TheOptionButtonSlidesThePanelInAndTheCloseButtonOut) {
  const float w = dataManager->designSize.width;
  EXPECT_EQ(options->getLocalZOrder(), 2000);
  EXPECT_EQ(options->getPosition(), engine::Vec2(w / 2, dataManager->designSize.height / 2));
  // The closed panel is parked 1000 to the right of half the width: with a width of 640 that is x
  // = 1320.
  EXPECT_EQ(options->optionPanel->getPosition(), engine::Vec2(w / 2 + 1000, 0));
  openPanel();
  EXPECT_TRUE(options->isPanelOpen);
  EXPECT_EQ(options->optionPanel->getPosition(), engine::Vec2(0, 0));
  EXPECT_EQ(options->panelBlocker->getOpacity(), 180);
  EXPECT_TRUE(screen->battleEndHold);
  // The blocker keeps the board from the touch.
  screen->board->view.touchStartPoint = engine::Vec2(-1, -1);
  engine::testing::tap(engine::Vec2(320, 100));
  // No touch on the screen starts at (-1, -1), so the value would have changed if the board had
  // seen the tap.
  EXPECT_EQ(screen->board->view.touchStartPoint, engine::Vec2(-1, -1));
  press(panelButton(4));
  tick(0.6f);
  EXPECT_FALSE(options->isPanelOpen);
  EXPECT_EQ(options->optionPanel->getPosition(), engine::Vec2(w / 2 + 1000, 0));
  // The blocker is moved away, not just faded, so it stops taking touches meant for the board.
  EXPECT_EQ(options->panelBlocker->getPositionY(), OptionLayer::kBlockerParkedY);
  EXPECT_FALSE(screen->battleEndHold);
  EXPECT_EQ(clicks(), 2u);
}

// Closing the panel holds the battle's end during the tutorial only; a tab view left open under it
// does not keep the hold.
TEST_F(OptionPanelTest, ClosingKeepsTheBoardWaitingOnlyDuringTheTutorial) {
  // The limit lies between 35 and 36: step 35 keeps the hold even with the tab view open, while
  // step 36 releases it with the tab view open or shut.
  const struct {
    int step;
    bool tabViewOpen;
    bool held;
  } cases[] = {{20, false, true}, {35, true, true}, {36, false, false}, {36, true, false}, {100, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " tab view " << c.tabViewOpen);
    userData->tutorialStep = c.step;
    screen->showTapMenuContents(c.tabViewOpen, 0);
    // No time is ticked between opening and closing, so the hold changes with the call itself and
    // not at the end of the slide.
    options->showOptionPop(true);
    ASSERT_TRUE(screen->battleEndHold);
    options->showOptionPop(false);
    EXPECT_EQ(screen->battleEndHold, c.held);
  }
}

TEST_F(OptionPanelTest, ThePauseSwitchFreezesTheGameAndTheBackKeyUndoesItStepByStep) {
  press(screen->sideColumn.pauseToggle);
  EXPECT_TRUE(options->isPaused);
  EXPECT_TRUE(dataManager->gamePaused);
  EXPECT_TRUE(director()->isPaused());
  // Checked without ticking the clock, as a fade would stand still in a paused game; both must
  // take their full values at once.
  EXPECT_EQ(options->pauseCaption->getOpacity(), 255);
  EXPECT_EQ(options->pauseDimmer->getOpacity(), 180);
  EXPECT_EQ(options->pauseCaption->getString(), dataManager->getLocalStringData(12006));
  EXPECT_EQ(screen->sideColumn.pauseToggle->getSelectedIndex(), 1u);
  EXPECT_EQ(clicks(), 1u);
  // Opening is refused while paused.
  options->showOptionPop(true);
  EXPECT_FALSE(options->isPanelOpen);
  // The back key resumes.
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_FALSE(options->isPaused);
  EXPECT_FALSE(director()->isPaused());
  EXPECT_EQ(options->pauseCaption->getOpacity(), 0);
  EXPECT_EQ(screen->sideColumn.pauseToggle->getSelectedIndex(), 0u);

  // Panel open and game paused: the first press slides the panel out, the second resumes.
  openPanel();
  screen->setGamePaused(true);
  engine::testing::pressKey(BattleScene::kBackKey);
  // The panel counts as closed at once even though the game stays paused, so the second press can
  // go to the pause.
  EXPECT_FALSE(options->isPanelOpen);
  EXPECT_TRUE(options->isPaused);
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_FALSE(options->isPaused);
  EXPECT_FALSE(dataManager->gamePaused);
}

TEST_F(OptionPanelTest, TheBackKeyClosesThePanelsDialogBeforeThePanel) {
  openPanel();
  press(options->languageButton);
  // Still sliding in: the key leaves both.
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_TRUE(options->optionDialog);
  EXPECT_TRUE(options->isPanelOpen);
  // Once the picker has arrived the key closes it alone, and the next press, with no wait between,
  // closes the panel.
  tick(0.6f);
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_FALSE(options->optionDialog);
  EXPECT_TRUE(options->isPanelOpen);
  engine::testing::pressKey(BattleScene::kBackKey);
  EXPECT_FALSE(options->isPanelOpen);
  EXPECT_FALSE(dataManager->gamePaused);
}

TEST_F(OptionPanelTest, EachSwitchIsStoredAndApplied) {
  // A volume other than full, so that a switch restoring 1 instead of the stored value would be
  // caught.
  dataManager->bgmVolume = 0.7f;
  openPanel();
  ASSERT_FALSE(audio().getMusicFile().empty());
  auto& settings = engine::Settings::instance();

  // Music: silent but still playing, then back to its volume.
  press(options->musicToggle);
  EXPECT_FALSE(dataManager->bgmOn);
  // The default is the opposite of the expected value, so a switch that stores nothing fails.
  EXPECT_FALSE(settings.getBool("bgm_on", true));
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.f);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_EQ(options->musicToggle->getSelectedIndex(), 1u);
  press(options->musicToggle);
  EXPECT_TRUE(dataManager->bgmOn);
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.7f);

  // Sound: no click for the tap that switches it off, one for the tap that switches it on.
  const size_t before = clicks();
  press(options->soundToggle);
  EXPECT_FALSE(dataManager->seOn);
  EXPECT_FALSE(settings.getBool("se_on", true));
  // The flag flips before the click is asked for: switching off already silences this tap, and
  // switching on already lets it sound.
  EXPECT_EQ(clicks(), before);
  press(options->soundToggle);
  EXPECT_TRUE(dataManager->seOn);
  EXPECT_EQ(clicks(), before + 1);

  // Low effects: no particles at all, then ten again.
  press(options->lowEffectToggle);
  EXPECT_TRUE(dataManager->isLowEffect);
  EXPECT_EQ(dataManager->maxParticleCount, 0);
  EXPECT_TRUE(settings.getBool("isLowEffect", false));
  // A default of -1 tells a stored 0 from a missing entry.
  EXPECT_EQ(settings.getInt("maxParticleCount", -1), 0);
  EXPECT_EQ(options->lowEffectToggle->getSelectedIndex(), 0u);
  press(options->lowEffectToggle);
  EXPECT_FALSE(dataManager->isLowEffect);
  EXPECT_EQ(settings.getInt("maxParticleCount", -1), 10);

  // The store writes itself at the end of the frame.
  press(options->musicToggle);
  frames(1);
  EXPECT_NE(settingsOnDisk().find("\"bgm_on\":false"), std::string::npos) << settingsOnDisk();
}

TEST_F(OptionPanelTest, TheSwitchesShowTheStoredSettingsOnTheNextScreen) {
  dataManager->bgmOn = false;
  dataManager->seOn = false;
  dataManager->isLowEffect = true;
  // Only dataManager was changed, not the settings store, so the new screen's toggles must take
  // their first index from it.
  BattleScene* next = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->optionLayer->musicToggle->getSelectedIndex(), 1u);
  EXPECT_EQ(next->optionLayer->soundToggle->getSelectedIndex(), 1u);
  EXPECT_EQ(next->optionLayer->lowEffectToggle->getSelectedIndex(), 0u);
}

TEST_F(OptionPanelTest, APickedLanguageRelabelsThePanelAndTheScreen) {
  openPanel();
  struct Shown {
    engine::Label* label;
    int text;
  };
  // Built again after each pick, because the language name's text id follows the current index:
  // 60001 for index 0, 60003 for index 2.
  const auto shownTexts = [&] {
    return std::vector<Shown>{
        {options->rowCaptions[0], 12007},      {options->rowCaptions[3], 12009},
        {options->languageNameLabel, 60001 + dataManager->languageIndex},
        {options->buttonCaptions[0], 12012},   {options->buttonCaptions[4], 10034},
        {options->pauseCaption, 12006},        {screen->stageBar.exitCaption, 10071},
        {screen->tabView.tabCaptions.at(0), 10035},    {screen->recordLayer->recordTitle, 10039},
        {screen->detailPanel->tabLabels[3], 10033},
    };
  };
  // Starts at 1 and ends at 0, so that each pick is a real change; picking the current language
  // would only close the dialog.
  for (size_t language : {1u, 2u, 0u}) {
    SCOPED_TRACE(language);
    pickLanguage(language);
    EXPECT_EQ(dataManager->languageIndex, static_cast<int>(language));
    EXPECT_EQ(engine::Settings::instance().getInt("local_string", -1), static_cast<int>(language));
    EXPECT_FALSE(options->optionDialog);
    for (const Shown& shown : shownTexts()) {
      ASSERT_NE(shown.label, nullptr) << shown.text;
      EXPECT_EQ(shown.label->getString(), dataManager->getLocalStringData(shown.text)) << shown.text;
    }
  }
  // A fixed word, since the comparison above would also hold if both the label and the table had
  // kept the wrong language.
  EXPECT_EQ(options->languageNameLabel->getString(), "English");
}

TEST_F(OptionPanelTest, CancelAndTheSameLanguageOnlyCloseThePicker) {
  openPanel();
  press(options->languageButton);
  tick(0.6f);
  PopupLayer* picker = options->optionDialog.get();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->getLocalZOrder(), 1000);
  EXPECT_EQ(picker->getParent(), options);
  press(picker->optionLabels.at(2)->getParent());
  // The cancel button: the first of the two.
  for (engine::Node* child : picker->panel->getChildren()) {
    auto* menu = dynamic_cast<engine::Menu*>(child);
    // The rows' menus do not start with a MenuItemSprite, which tells them from the menu of the
    // two buttons.
    if (menu && dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().front())) press(menu->getChildren().front());
  }
  EXPECT_FALSE(options->optionDialog);
  EXPECT_EQ(dataManager->languageIndex, 0);
  tick(0.6f);
  const std::string caption = options->rowCaptions[0]->getString();
  pickLanguage(0);
  EXPECT_EQ(dataManager->languageIndex, 0);
  // The default comes back, so picking the language already in use writes nothing to the store.
  EXPECT_EQ(engine::Settings::instance().getInt("local_string", -1), -1);
  EXPECT_EQ(options->rowCaptions[0]->getString(), caption);
}

TEST_F(OptionPanelTest, BackToTheTitleFromASpecialBattleSavesAndStartsANormalStageNextTime) {
  // A boss battle: the road back must not rebuild it from the title's start.
  dataManager->BattleType = 4;
  openPanel();
  press(panelButton(0));
  tick(0.6f);
  PopupLayer* question = options->optionDialog.get();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->messageLabel->getString(), dataManager->getLocalStringData(12607));
  userData->resumeBattle = true;
  press(confirmButton(question));
  EXPECT_FALSE(options->optionDialog);
  // No time is ticked since the answer: the battle type, the resume mark, the music and the save
  // are settled in the callback itself, and the screen is already forgotten before the title
  // appears.
  EXPECT_EQ(dataManager->BattleType, 0);
  EXPECT_FALSE(userData->resumeBattle);
  EXPECT_EQ(userData->getBattleScene(), nullptr);
  EXPECT_EQ(audio().getMusicFile(), OptionLayer::kIntroMusic);
  EXPECT_TRUE(std::filesystem::exists(dataDir() + "/kestor_saveData.sav"));
  tick(1.0f);
  TitleScene* title = running<TitleScene>();
  ASSERT_NE(title, nullptr);
  // The start leads to a normal stage battle even if something set a special battle meanwhile.
  dataManager->BattleType = 3;
  title->menuStartCallback(nullptr);
  EXPECT_EQ(userData->SceneMode, 1);
  EXPECT_EQ(dataManager->BattleType, 0);
}

TEST_F(OptionPanelTest, TheBackKeysLeaveQuestionLeavesThroughTheOptionPanel) {
  BattleScene* map = openMainScreen(BattleScene::kModeWorldMap);
  ASSERT_NE(map, nullptr);
  dataManager->BattleType = 5;
  engine::testing::pressKey(BattleScene::kBackKey);
  tick(0.6f);
  ASSERT_TRUE(map->dialogs.mainPopup);
  press(confirmButton(map->dialogs.mainPopup.get()));
  // The same reset as after the panel's own title button, so this way out must not skip it.
  EXPECT_EQ(dataManager->BattleType, 0);
  tick(1.0f);
  EXPECT_NE(running<TitleScene>(), nullptr);
}

TEST_F(OptionPanelTest, ASwitchChangedJustBeforeQuittingIsOnDiskWhenTheRunEnds) {
  openPanel();
  press(options->soundToggle);
  press(panelButton(0));
  tick(0.6f);
  press(confirmButton(options->optionDialog.get()));
  tick(1.0f);
  TitleScene* title = running<TitleScene>();
  ASSERT_NE(title, nullptr);
  title->pop_endGameCallback(nullptr);
  // The end scene may need many frames before it asks for the exit; the limit of 600 keeps a run
  // that does not end from hanging the test.
  for (int i = 0; i < 600 && exitCalls() == 0; ++i) frames(1);
  ASSERT_EQ(exitCalls(), 1);
  EXPECT_NE(settingsOnDisk().find("\"se_on\":false"), std::string::npos) << settingsOnDisk();
  // Nothing may still wait in memory, because no later frame will write it.
  EXPECT_FALSE(engine::Settings::instance().hasPendingChanges());
}

TEST_F(OptionPanelTest, MailAndStoreLinksGoOnlyToTheConfiguredAddresses) {
  std::string host;
  NativeUtils::setHostBridge(std::make_unique<RecordingHost>(&host, false));
  std::vector<std::string> opened;
  engine::Device::setUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  openPanel();
  press(panelButton(1));
  press(panelButton(2));
  press(panelButton(3));
  EXPECT_EQ(host, std::string("mail ") + host::config::SUPPORT_MAIL + ";");
  // Compared as a whole, so an extra link or a different order fails as well.
  EXPECT_EQ(opened, (std::vector<std::string>{host::config::STORE_PAGE_URL, host::config::STORE_SEARCH_URL}));
  EXPECT_TRUE(options->isPanelOpen);
}

TEST_F(OptionPanelTest, AchievementsAndLeaderboardsShowWhenSignedInAndSignInOtherwise) {
  struct Case {
    bool signedIn;
    const char* expected;
  };
  // The recording host does not become signed in, so without a session both presses ask for it:
  // "signIn;signIn;".
  for (const Case& c : {Case{true, "achievements;leaderboards;"}, Case{false, "signIn;signIn;"}}) {
    std::string host;
    // Replaced on each pass, since the log it writes to lives only as long as the pass.
    NativeUtils::setHostBridge(std::make_unique<RecordingHost>(&host, c.signedIn));
    const size_t before = clicks();
    press(screen->sideColumn.achievementsButton);
    press(screen->sideColumn.leaderboardsButton);
    EXPECT_EQ(host, c.expected);
    EXPECT_EQ(clicks(), before + 2);
  }
  // Refused while paused.
  std::string host;
  NativeUtils::setHostBridge(std::make_unique<RecordingHost>(&host, true));
  // Signed in this time, so an empty log can only be due to the pause.
  options->setPaused(true);
  press(screen->sideColumn.achievementsButton);
  press(screen->sideColumn.leaderboardsButton);
  EXPECT_EQ(host, "");
}

}  // namespace
}  // namespace scene_test
