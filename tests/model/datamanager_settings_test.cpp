/*
 * Checks how DataManager turns stored settings and the device's locale into its fields, and which
 * volumes it passes to the audio engine. The values are taken when the single instance is built,
 * so the tests fill the store and the locale before the first dm(). A test that needs a second
 * reading destroys the instance first. Values that are out of range or of the wrong kind must read
 * as defaults and leave the other fields alone.
 */
#include "datamanager_fixture.h"

namespace {

TEST_F(DataManagerTest, AFreshStoreGivesTheDefaults) {
  const DataManager& d = dm();
  EXPECT_FLOAT_EQ(d.bgmVolume, 0.7f);
  EXPECT_FLOAT_EQ(d.seVolume, 0.1f);
  EXPECT_EQ(d.battleSpeed, 1.0f);
  EXPECT_TRUE(d.bgmOn);
  EXPECT_TRUE(d.seOn);
  EXPECT_FALSE(d.isLowEffect);
  EXPECT_FALSE(d.isUnlockGS_achieve);
  EXPECT_EQ(d.maxParticleCount, 10);
  EXPECT_EQ(d.languageIndex, 0);
  EXPECT_EQ(DataManager::readSaveDataSize(), 6000);
  // What the screens share starts the same way every run.
  EXPECT_EQ(d.designSize, engine::Size(0, 0));
  EXPECT_EQ(d.bottomMargin, 140.0f);
  EXPECT_EQ(d.BattleType, 0);
  EXPECT_EQ(d.currentBgm, "none");
  EXPECT_EQ(d.brandStep, 0);
  EXPECT_EQ(d.battleSeconds, 0);
  EXPECT_EQ(d.levelUpStep, 1);
  EXPECT_FALSE(d.gamePaused);
  // Building the instance also sets the engine's volumes; the test makes no audio call of its own.
  EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.1f);
}

TEST_F(DataManagerTest, StoredValuesAreTaken) {
  settings().setFloat("bgm_vol", 0.25f);
  settings().setFloat("se_vol", 0.5f);
  settings().setFloat("battle_speed", 0.5f);
  settings().setBool("se_on", false);
  settings().setBool("isLowEffect", true);
  // Zero is a legal count and must not be taken for a missing value; -1 is what falls back to 10.
  settings().setInt("maxParticleCount", 0);
  settings().setBool("isUnlockGS_achieve", true);
  settings().setInt("local_string", 2);
  // 40 is the smallest size accepted: 39 reads as 6000.
  settings().setInt("saveDataSize", 40);
  const DataManager& d = dm();
  EXPECT_EQ(d.bgmVolume, 0.25f);
  EXPECT_EQ(d.seVolume, 0.5f);
  EXPECT_EQ(d.battleSpeed, 0.5f);
  EXPECT_FALSE(d.seOn);
  EXPECT_TRUE(d.isLowEffect);
  EXPECT_EQ(d.maxParticleCount, 0);
  EXPECT_TRUE(d.isUnlockGS_achieve);
  EXPECT_EQ(d.languageIndex, 2);
  EXPECT_EQ(DataManager::readSaveDataSize(), 40);
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.25f);
  EXPECT_EQ(audio().getEffectsVolume(), 0.5f);
}

TEST_F(DataManagerTest, MusicSwitchedOffStartsSilentWhateverItsVolume) {
  settings().setBool("bgm_on", false);
  settings().setFloat("bgm_vol", 0.9f);
  // The field keeps the stored 0.9 while the engine gets 0, so switching music off does not lose
  // the chosen volume.
  EXPECT_EQ(dm().bgmVolume, 0.9f);
  EXPECT_FALSE(dm().bgmOn);
  EXPECT_EQ(audio().getBackgroundMusicVolume(), 0.f);
}

struct OutOfRange {
  const char* key;
  float stored;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutOfRange. A failing case is then named, for example, "battle_speed=0.7".
void PrintTo(const OutOfRange& c, std::ostream* out) { *out << c.key << "=" << c.stored; }

class DataManagerRangeTest : public DataManagerTest, public ::testing::WithParamInterface<OutOfRange> {};

// Values the game indexes with, divides by or budgets with read as their defaults when out of range.
TEST_P(DataManagerRangeTest, ReadsAsTheDefault) {
  const OutOfRange& c = GetParam();
  // One float field serves every key, the whole-number ones too, which also lets the table hold
  // 1.5 for local_string.
  settings().setFloat(c.key, c.stored);
  // Korean makes the default language 1, so a bad index that merely became 0 would be noticed.
  setDeviceLocale("ko_KR.UTF-8");
  const DataManager& d = dm();
  EXPECT_FLOAT_EQ(d.bgmVolume, 0.7f);
  EXPECT_FLOAT_EQ(d.seVolume, 0.1f);
  EXPECT_EQ(d.battleSpeed, 1.0f);
  EXPECT_EQ(d.maxParticleCount, 10);
  EXPECT_EQ(d.languageIndex, 1);  // the device's language
  EXPECT_EQ(DataManager::readSaveDataSize(), 6000);
}

INSTANTIATE_TEST_SUITE_P(Settings, DataManagerRangeTest,
                         ::testing::Values(OutOfRange{"local_string", 3}, OutOfRange{"local_string", -1},
                                           OutOfRange{"local_string", 1.5f}, OutOfRange{"battle_speed", 0.7f},
                                           OutOfRange{"battle_speed", 0}, OutOfRange{"battle_speed", -1},
                                           OutOfRange{"battle_speed", 2}, OutOfRange{"maxParticleCount", -1},
                                           OutOfRange{"saveDataSize", 39}, OutOfRange{"saveDataSize", 0},
                                           OutOfRange{"saveDataSize", -6000}, OutOfRange{"bgm_vol", 1.5f},
                                           OutOfRange{"bgm_vol", -0.1f}, OutOfRange{"se_vol", 7}));

// Nothing is converted between kinds: the text "no" does not switch music off, and true is not a
// count of 1.
TEST_F(DataManagerTest, AValueOfAnotherKindReadsAsTheDefault) {
  settings().setString("battle_speed", "fast");
  settings().setString("bgm_on", "no");
  settings().setBool("maxParticleCount", true);
  EXPECT_EQ(dm().battleSpeed, 1.0f);
  EXPECT_TRUE(dm().bgmOn);
  EXPECT_EQ(dm().maxParticleCount, 10);
}

TEST_F(DataManagerTest, LanguageFollowsTheDeviceUntilOneIsStored) {
  struct Case {
    const char* locale;
    int index;
  };
  for (const Case& c : {Case{"ja_JP.UTF-8", 2}, Case{"ko_KR.UTF-8", 1}, Case{"fr_FR.UTF-8", 0}, Case{"C", 0}}) {
    // The language is settled when the instance is built, so the old one has to go before a new
    // locale can show.
    DataManager::destroyInstance();
    setDeviceLocale(c.locale);
    EXPECT_EQ(dm().languageIndex, c.index) << c.locale;
  }
  // A stored 0 is a choice, not an absence: it must win over the 2 that a Japanese device would
  // give.
  settings().setInt("local_string", 0);
  DataManager::destroyInstance();
  setDeviceLocale("ja_JP.UTF-8");
  EXPECT_EQ(dm().languageIndex, 0);
}

TEST_F(DataManagerTest, TheInstanceIsBuiltOnceAndKept) {
  DataManager* first = DataManager::getInstance();
  first->brandStep = 3;
  // Stored after the instance was built, so battleSpeed stays at 1.0 below.
  settings().setFloat("battle_speed", 0.5f);
  EXPECT_EQ(DataManager::getInstance(), first);
  EXPECT_EQ(DataManager::getInstance()->brandStep, 3);
  EXPECT_EQ(DataManager::getInstance()->battleSpeed, 1.0f);
}

}  // namespace
