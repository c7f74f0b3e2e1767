// The placeholder sound generator: its list is read strictly, every kind draws an audible sound of
// its length that starts and ends at rest, the same list always gives the same bytes, files of one
// kind differ by name, the loops are whole bars, and a later run removes only the files it wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "soundgen/Generator.h"
#include "soundgen/Music.h"
#include "soundgen/Recipes.h"
#include "soundgen/SoundList.h"
#include "soundgen/WavFile.h"

namespace {

using artgen::testing::TempDir;
using namespace soundgen;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a caller that compares two files must also check that they hold
// something.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Reads four bytes, lowest first: 2c 00 00 00 gives 44. The caller makes sure that at + 3 lies
// inside the vector. The top byte is made unsigned before the shift, because 0x80 or more moved up
// 24 bits would not fit a signed int.
uint32_t read32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Samples are widened to int before the sign is dropped, so -32768 counts as 32768. No samples
// give 0, which fails the loudness checks.
int peakOf(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Uses EXPECT because the fatal ASSERT macros need a function that returns void. After a failed
// parse the caller still runs, with whatever entries holds.
std::vector<SoundEntry> gameList() {
  std::vector<SoundEntry> entries;
  std::string error;
  EXPECT_TRUE(parseSoundList(readFile(KESTOR_SOUND_LIST), entries, error)) << error;
  return entries;
}

TEST(SoundListTest, TheGamesListReadsAndNamesEveryKindItUses) {
  const std::vector<SoundEntry> entries = gameList();
  EXPECT_GE(entries.size(), 60u);
  bool battle = false;
  bool intro = false;
  for (const SoundEntry& entry : entries) {
    battle = battle || entry.kind == "music:battle";
    intro = intro || entry.kind == "music:intro";
  }
  EXPECT_TRUE(battle && intro);
}

TEST(SoundListTest, ABadLineIsRefusedWithItsNumberAndReason) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{"sound/a.wav click\nsound/b.wav\n", "line 2: expected"},
           Case{"sound/a.wav click extra\n", "line 1: expected"},
           Case{"# a note\n\nsound/a.wav hum\n", "line 3: unknown kind \"hum\""},
           Case{"sound/a.wav music:waltz\n", "unknown kind"},
           Case{"../a.wav click\n", "not a plain relative path"},
           Case{"/tmp/a.wav click\n", "not a plain relative path"},
           Case{"sound//a.wav click\n", "not a plain relative path"},
           Case{"sound/a b.wav click\n", "line 1: expected"},
           Case{"sound/a;rm.wav click\n", "not a plain relative path"},
           Case{"sound/a.wav click\nsound/a.wav coin\n", "line 2: \"sound/a.wav\" is listed twice"},
       }) {
    std::vector<SoundEntry> entries;
    std::string error;
    EXPECT_FALSE(parseSoundList(c.text, entries, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(SoundRecipeTest, EveryKindIsAudibleOfItsLengthAndStartsAndEndsAtRest) {
  for (const Recipe& recipe : recipes()) {
    // The file name shapes the sound as well as the recipe, so one is made up from the kind.
    const std::vector<int16_t> samples = renderEffect(recipe, std::string("sound/") + recipe.kind + ".wav");
    EXPECT_EQ(samples.size(), static_cast<size_t>(recipe.seconds * kSampleRate)) << recipe.kind;
    // Full scale for 16 bits is 32767, so the loudest sample must reach nearly half of it.
    EXPECT_GT(peakOf(samples), 16000) << recipe.kind;
    // front() and back() are undefined on an empty vector, so the test has to stop here.
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front(), 0) << recipe.kind;
    EXPECT_EQ(samples.back(), 0) << recipe.kind;
  }
}

TEST(SoundRecipeTest, FilesOfOneKindDifferByName) {
  const Recipe* death = findRecipe("mobdeath");
  ASSERT_NE(death, nullptr);
  EXPECT_NE(renderEffect(*death, "sound/se_mobDie1_1.wav"), renderEffect(*death, "sound/se_mobDie1_2.wav"));
  EXPECT_NE(pitchOf("sound/se_mobDie1_1.wav"), pitchOf("sound/se_mobDie1_2.wav"));
  for (const char* name : {"sound/a.wav", "sound/se_bossDie5.wav", ""}) {
    EXPECT_GE(pitchOf(name), 0.88f);
    EXPECT_LE(pitchOf(name), 1.12f);
  }
}

TEST(SoundMusicTest, EachLoopIsWholeBarsAndMeetsItselfQuietlyAtTheSeam) {
  for (const Track& track : tracks()) {
    const std::vector<int16_t> samples = renderTrack(track);
    // Four beats to a bar and 60 / beatsPerMinute seconds to a beat: 8 bars at 120 give 8 * 4 * 60
    // / 120 = 16 seconds. The next check allows one sample of difference, for a length that is no
    // whole number of samples.
    const double seconds = static_cast<double>(track.bars.size()) * 4.0 * 60.0 / track.beatsPerMinute;
    EXPECT_NEAR(static_cast<double>(samples.size()), seconds * kSampleRate, 1.0) << track.kind;
    EXPECT_GT(seconds, 5.0) << track.kind;
    // Also the measure for the seam below: a peak of 20000 allows a jump of less than 20000 / 50 =
    // 400.
    const int peak = peakOf(samples);
    EXPECT_GT(peak, 16000) << track.kind;
    // Every note ends inside the loop, so the jump from the last sample to the first is small.
    EXPECT_LT(std::abs(samples.back() - samples.front()), peak / 50) << track.kind;
  }
}

TEST(SoundFileTest, AWavHeaderDescribesMono16BitPcmOfTheSamples) {
  const std::vector<uint8_t> bytes = encodeWav({0, 1000, -1000, 32767});
  // Stops the test on a wrong size, since the lines below index up to byte 47.
  ASSERT_EQ(bytes.size(), 44u + 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  // This size leaves out the first 8 bytes of the file: 52 - 8 = 44.
  EXPECT_EQ(read32(bytes, 4), 36u + 8u);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(read32(bytes, 16), 16u);
  EXPECT_EQ(bytes[20] | (bytes[21] << 8), 1);  // PCM
  EXPECT_EQ(bytes[22] | (bytes[23] << 8), 1);  // mono
  EXPECT_EQ(read32(bytes, 24), static_cast<uint32_t>(kSampleRate));
  EXPECT_EQ(read32(bytes, 28), static_cast<uint32_t>(kSampleRate) * 2);
  EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16);
  EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
  EXPECT_EQ(read32(bytes, 40), 8u);
  // The second sample starts at 44 + 2 = 46, and 0x03 * 256 + 0xe8 = 1000.
  EXPECT_EQ(bytes[46], 0xe8);  // 1000 little-endian
  EXPECT_EQ(bytes[47], 0x03);
}

TEST(SoundGeneratorTest, TheSameListGivesTheSameBytes) {
  const std::vector<SoundEntry> entries = gameList();
  TempDir first;
  TempDir second;
  std::ostringstream err;
  ASSERT_TRUE(writeSounds(entries, first.path(), err)) << err.str();
  ASSERT_TRUE(writeSounds(entries, second.path(), err)) << err.str();
  for (const SoundEntry& entry : entries) {
    const std::string bytes = readFile(first / entry.path);
    // Something must follow the 44 header bytes. This also keeps two unreadable files, both read
    // as empty, from passing as equal.
    EXPECT_GT(bytes.size(), 44u) << entry.path;
    EXPECT_EQ(bytes, readFile(second / entry.path)) << entry.path;
  }
}

TEST(SoundGeneratorTest, ALaterRunRemovesOnlyTheFilesItWroteAndNoLongerLists) {
  TempDir out;
  std::ostringstream err;
  std::vector<SoundEntry> entries;
  std::string error;
  ASSERT_TRUE(parseSoundList("sound/a.wav click\nsound/b.wav coin\n", entries, error));
  ASSERT_TRUE(writeSounds(entries, out.path(), err));
  // Two files the generator did not write, one of them among its own sounds, so removal cannot
  // simply go by folder or file ending.
  std::filesystem::create_directories(out / "ui");
  std::ofstream(out / "ui/sheet.png") << "art";
  std::ofstream(out / "sound/real.wav") << "kept";
  // Fills the same vector again; sound/b.wav must be gone from it for the checks below to hold.
  ASSERT_TRUE(parseSoundList("sound/a.wav click\n", entries, error));
  ASSERT_TRUE(writeSounds(entries, out.path(), err));
  EXPECT_TRUE(std::filesystem::exists(out / "sound/a.wav"));
  EXPECT_FALSE(std::filesystem::exists(out / "sound/b.wav"));
  EXPECT_TRUE(std::filesystem::exists(out / "ui/sheet.png"));
  EXPECT_TRUE(std::filesystem::exists(out / "sound/real.wav"));
  EXPECT_FALSE(std::filesystem::exists(out / "sound/a.wav.tmp"));
}

TEST(SoundGeneratorTest, TheCommandLineSaysWhatIsWrong) {
  TempDir dir;
  std::ofstream(dir / "bad.txt") << "sound/a.wav hum\n";
  std::ofstream(dir / "good.txt") << "sound/a.wav click\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  // Status 2 means that an option is missing, 1 that the list could not be read or parsed. The
  // last case gives the options in the other order and is the one that leaves the sound checked
  // after the loop.
  for (const Case& c : {
           Case{{}, 2, "usage"},
           Case{{"--list", dir / "good.txt"}, 2, "usage"},
           Case{{"--list", dir / "none.txt", "--out", dir / "out"}, 1, "cannot read"},
           Case{{"--list", dir / "bad.txt", "--out", dir / "out"}, 1, "line 1: unknown kind"},
           Case{{"--out", dir / "out", "--list", dir / "good.txt"}, 0, ""},
       }) {
    std::ostringstream err;
    EXPECT_EQ(runSoundgen(c.args, err), c.status) << err.str();
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "out/sound/a.wav"));
}

// The build step drew the game's list into the generated asset folder.
TEST(SoundGeneratorTest, TheBuildWroteEverySoundOfTheList) {
  // Looks only for the files, not at their bytes, so a sound added to the list fails here until
  // the build step has run again.
  for (const SoundEntry& entry : gameList()) {
    EXPECT_TRUE(std::filesystem::exists(std::string(KESTOR_GENERATED_ASSETS) + "/" + entry.path)) << entry.path;
  }
}

}  // namespace
