/*
 * Runs the settings store against real files in a temporary directory. The fixture points the
 * shared store at that directory; setters change values in memory, and the end of a frame, flush()
 * or the director's end() writes them to settings.json. Tests then call load() again, so what they
 * read back comes from disk and not from memory. Two hooks make a write step or a read fail on
 * demand, and other tests plant damaged, odd or numbered files before loading. The store outlives
 * each test, so values and hooks must be reset between tests.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/io/Files.h"
#include "engine/io/RegularFile.h"
#include "engine/io/Settings.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

using engine::testing::readFile;

namespace {

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next line runs. Binary mode and the string's own length keep zero bytes and line ends as given.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class SettingsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The store is a single shared instance, so loading the new empty directory also drops
    // whatever the previous test left in it.
    settings().load(dir.path());
  }
  void TearDown() override {
    // The hooks capture the fixture or a test's locals. They are cleared before those go away, or
    // a later write or read would call into dead objects.
    Files::setWriteFaultForTesting(nullptr);
    setReadErrorForTesting(nullptr);
    EngineTest::TearDown();
  }
  static Settings& settings() { return Settings::instance(); }
  std::string filePath() const { return dir.file("settings.json"); }
  // Counts the atomic writes that start from now on.
  void countWrites() {
    Files::setWriteFaultForTesting([this](Files::WriteStep step) {
      // Open is the first step of a write, so counting it counts attempts. Returning false lets
      // the step go ahead; true would make it fail.
      if (step == Files::WriteStep::Open) ++writes;
      return false;
    });
  }

  engine::testing::TempDir dir;
  int writes = 0;
};

}  // namespace

TEST_F(SettingsTest, MissingFileGivesDefaultsAndNoWrite) {
  countWrites();
  EXPECT_TRUE(settings().getBool("bgm_on", true));
  EXPECT_EQ(settings().getInt("maxParticleCount", 10), 10);
  EXPECT_FLOAT_EQ(settings().getFloat("bgm_vol", 0.7f), 0.7f);
  EXPECT_EQ(settings().getString("name", "none"), "none");
  // Reading with a default must not store that default: if it did, one of these frame ends would
  // write a file.
  frames(3);
  EXPECT_EQ(writes, 0);
  EXPECT_FALSE(fs::exists(filePath()));
}

TEST_F(SettingsTest, ValuesSurviveAReloadWithTheirKinds) {
  settings().setBool("se_on", false);
  settings().setInt("local_string", 2);
  settings().setFloat("battle_speed", 0.5f);
  settings().setFloat("bgm_vol", 0.7f);
  settings().setFloat("whole", 1.0f);
  // Non-ASCII text, quotes and a newline need correct encoding and escaping in the JSON to come
  // back unchanged.
  settings().setString("nick", "키 \"quoted\"\n");
  ASSERT_TRUE(settings().flush());
  settings().load(dir.path());
  EXPECT_FALSE(settings().getBool("se_on", true));
  EXPECT_EQ(settings().getInt("local_string", 0), 2);
  EXPECT_EQ(settings().getFloat("battle_speed", 1.f), 0.5f);
  EXPECT_EQ(settings().getFloat("bgm_vol", 0.f), 0.7f);
  EXPECT_EQ(settings().getFloat("whole", 0.f), 1.0f);
  EXPECT_EQ(settings().getString("nick", ""), "키 \"quoted\"\n");
  // The file stays readable: short float texts, and a whole float keeps its point.
  const std::string text = readFile(filePath());
  EXPECT_NE(text.find("0.7"), std::string::npos) << text;
  // 0.7f widened to double is about 0.69999999, so printing the double would give a long text. The
  // short 0.7 still reads back as the same float.
  EXPECT_EQ(text.find("0.699999"), std::string::npos) << text;
  EXPECT_NE(text.find("1.0"), std::string::npos) << text;
}

TEST_F(SettingsTest, EveryFloatReadsBackExactly) {
  // The fixed seed gives the same bit patterns on each run, so a failure can be repeated.
  std::mt19937 bits(7);
  std::vector<float> values;
  for (int i = 0; i < 2000; ++i) {
    uint32_t b = static_cast<uint32_t>(bits());
    float f;
    // Filling a float from random bits reaches tiny, huge and negative values alike, which a
    // uniform range of numbers would hardly do.
    std::memcpy(&f, &b, sizeof f);
    // NaN and infinity are left out because the store refuses them.
    if (!std::isfinite(f)) continue;
    values.push_back(f);
  }
  // Edges the random draw may miss: both zeros, the smallest subnormal, the largest finite float,
  // and 16777217, which as a float rounds to 16777216.
  values.insert(values.end(), {0.f, -0.f, 1e-45f, 3.4028235e38f, 0.1f, 16777217.f});
  for (size_t i = 0; i < values.size(); ++i) settings().setFloat("k" + std::to_string(i), values[i]);
  ASSERT_TRUE(settings().flush());
  settings().load(dir.path());
  for (size_t i = 0; i < values.size(); ++i) {
    const float back = settings().getFloat("k" + std::to_string(i), NAN);
    // Bytes are compared because == calls 0 and -0 equal. The NaN default cannot match a finite
    // value, so a lost key fails here too.
    EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << values[i];
  }
}

TEST_F(SettingsTest, ReadsOfAnotherKindGiveTheDefault) {
  // Numbers convert only when nothing is lost: 3 reads as 3.0f and 4.0 as the int 4, but 2.5 is no
  // int and 3000000000 is above the int limit of 2147483647. Null and arrays give the default too.
  writeFile(filePath(), R"({"b": true, "i": 3, "f": 2.5, "w": 4.0, "s": "x", "huge": 3000000000, "n": null, "a": [1]})");
  settings().load(dir.path());
  EXPECT_EQ(settings().getInt("b", -1), -1);
  EXPECT_EQ(settings().getBool("i", false), false);
  EXPECT_EQ(settings().getFloat("i", 0.f), 3.f);
  EXPECT_EQ(settings().getInt("f", -1), -1);
  EXPECT_EQ(settings().getInt("w", -1), 4);
  EXPECT_EQ(settings().getInt("huge", -1), -1);
  EXPECT_EQ(settings().getFloat("s", 9.f), 9.f);
  EXPECT_EQ(settings().getString("i", "d"), "d");
  EXPECT_EQ(settings().getInt("n", 5), 5);
  EXPECT_EQ(settings().getInt("a", 5), 5);
  EXPECT_FALSE(settings().hasPendingChanges());
}

TEST_F(SettingsTest, NonFiniteFloatsAreRefused) {
  settings().setFloat("v", 0.25f);
  // JSON has no form for NaN or infinity. A refused set leaves the earlier 0.25 in place instead
  // of removing the key.
  settings().setFloat("v", NAN);
  settings().setFloat("v", INFINITY);
  EXPECT_EQ(settings().getFloat("v", 0.f), 0.25f);
  ASSERT_TRUE(settings().flush());
  settings().load(dir.path());
  EXPECT_EQ(settings().getFloat("v", 0.f), 0.25f);
}

TEST_F(SettingsTest, WrittenOncePerChangedFrame) {
  countWrites();
  settings().setInt("a", 1);
  settings().setInt("b", 2);
  settings().setBool("c", true);
  EXPECT_TRUE(settings().hasPendingChanges());
  EXPECT_FALSE(fs::exists(filePath()));  // nothing before the frame's end
  frames(1);
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(settings().hasPendingChanges());
  // Idle frames write nothing, so the count stays at 1.
  frames(5);
  EXPECT_EQ(writes, 1);
  // Setting a value a key already holds changes nothing.
  settings().setInt("a", 1);
  frames(1);
  EXPECT_EQ(writes, 1);
  settings().setInt("a", 5);
  frames(2);
  EXPECT_EQ(writes, 2);
  // One changed key rewrites the file with the unchanged ones still in it: b is still 2.
  settings().load(dir.path());
  EXPECT_EQ(settings().getInt("a", 0), 5);
  EXPECT_EQ(settings().getInt("b", 0), 2);
}

TEST_F(SettingsTest, EndAndFlushWriteAtOnce) {
  settings().setInt("x", 1);
  EXPECT_TRUE(settings().flush());
  EXPECT_NE(readFile(filePath()).find("\"x\": 1"), std::string::npos);
  settings().setInt("x", 2);
  director()->end();
  EXPECT_EQ(exitCalls(), 1);
  // load() drops unwritten changes, so reading 2 here proves that end() wrote it without waiting
  // for a frame.
  settings().load(dir.path());
  EXPECT_EQ(settings().getInt("x", 0), 2);
}

TEST_F(SettingsTest, AFailedWriteStaysPendingAndIsRetriedNextFrame) {
  settings().setInt("x", 1);
  frames(1);
  const std::string before = readFile(filePath());
  // Each round starts with x = 1 on disk, sets 2, lets one step of the write fail, then lets the
  // next frame's retry succeed.
  for (auto failing : {Files::WriteStep::Open, Files::WriteStep::Write, Files::WriteStep::Sync, Files::WriteStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(failing));
    bool armed = true;
    Files::setWriteFaultForTesting([&](Files::WriteStep step) { return armed && step == failing; });
    settings().setInt("x", settings().getInt("x", 0) + 1);
    ::testing::internal::CaptureStderr();
    frames(1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(settings().hasPendingChanges());
    // Whichever step fails, the old file must stay whole, with x still 1, and never half written.
    EXPECT_EQ(readFile(filePath()), before);
    armed = false;
    frames(1);
    EXPECT_FALSE(settings().hasPendingChanges());
    const int expected = settings().getInt("x", 0);
    settings().load(dir.path());
    EXPECT_EQ(settings().getInt("x", 0), expected);
    // Puts x back to 1 so that the file equals `before` again for the next round.
    settings().setInt("x", 1);
    frames(1);
  }
}

TEST_F(SettingsTest, ADamagedFileIsSetAsideAndDefaultsUsed) {
  // The content is a std::string with an explicit length where needed, so the binary case keeps
  // its leading zero byte. Valid JSON whose root is not an object counts as damaged too.
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"not JSON", "{\"bgm_on\": fal"},
      {"empty", ""},
      {"trailing text", "{\"bgm_on\": false} x"},
      {"an array", "[1, 2]"},
      {"a string", "\"settings\""},
      {"binary", std::string("\x00\xff\x01", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory of its own for each case makes the first set-aside copy .bad.1 every time.
    engine::testing::TempDir fresh;
    writeFile(fresh.file("settings.json"), c.content);
    ::testing::internal::CaptureStderr();
    settings().load(fresh.path());
    const std::string err = ::testing::internal::GetCapturedStderr();
    // One damaged file gives exactly one line of output, naming the copy so the user can find it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("settings.json.bad.1"), std::string::npos) << err;
    EXPECT_TRUE(settings().getBool("bgm_on", true));
    EXPECT_FALSE(fs::exists(fresh.file("settings.json")));
    EXPECT_EQ(readFile(fresh.file("settings.json.bad.1")), c.content);
    // The store carries on with a new file.
    settings().setBool("bgm_on", false);
    ASSERT_TRUE(settings().flush());
    settings().load(fresh.path());
    EXPECT_FALSE(settings().getBool("bgm_on", true));
  }
}

// Only a regular file is opened: a named pipe would block the start for ever, a directory cannot
// be read as one. Both are set aside as a damaged file is, and the store carries on.
TEST_F(SettingsTest, ANonRegularFileIsSetAsideWithoutBlocking) {
  // Plain function pointers are enough because the lambdas capture nothing. `make` creates the
  // obstacle, `isIt` checks that the same kind of thing ends up under the .bad name.
  struct Case {
    const char* what;
    bool (*make)(const std::string& path);
    bool (*isIt)(const fs::path& path);
  };
  const Case cases[] = {
      {"directory", [](const std::string& p) { return fs::create_directory(p); },
       [](const fs::path& p) { return fs::is_directory(p); }},
      {"named pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; },
       [](const fs::path& p) { return fs::is_fifo(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::testing::TempDir fresh;
    ASSERT_TRUE(c.make(fresh.file("settings.json")));
    ::testing::internal::CaptureStderr();
    settings().load(fresh.path());
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("not a regular file"), std::string::npos);
    EXPECT_TRUE(c.isIt(fresh.file("settings.json.bad.1")));
    EXPECT_EQ(settings().getInt("x", -1), -1);
    settings().setInt("x", 3);
    EXPECT_TRUE(settings().flush());
    // Setting the obstacle aside frees the name, so the flush can put a regular file there.
    EXPECT_TRUE(fs::is_regular_file(fresh.file("settings.json")));
  }
}

// A file the system refuses to read (permissions, an I/O error) is set aside, and the message says why.
TEST_F(SettingsTest, AnUnreadableFileIsSetAsideWithTheReason) {
  writeFile(filePath(), R"({"x": 1})");
  // The hook returns an errno value, or 0 to let the read go on. It fails this one path only.
  setReadErrorForTesting([this](const std::string& path) { return path == filePath() ? EIO : 0; });
  ::testing::internal::CaptureStderr();
  settings().load(dir.path());
  setReadErrorForTesting(nullptr);
  // strerror supplies the expected text, so the test does not depend on the platform's wording.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(std::string("unreadable: ") + std::strerror(EIO)),
            std::string::npos);
  EXPECT_EQ(readFile(dir.file("settings.json.bad.1")), R"({"x": 1})");
  EXPECT_EQ(settings().getInt("x", -1), -1);
}

// A file where the data directory should be is the directory's fault: nothing is called damaged.
TEST_F(SettingsTest, ADataDirectoryThatIsAFileIsNamedAsSuch) {
  writeFile(dir.file("data"), "not a directory");
  ::testing::internal::CaptureStderr();
  // The path passed as the directory is itself a file, so settings.json cannot exist below it. The
  // message must name the directory, and the file must keep its content.
  settings().load(dir.file("data"));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the data directory " + dir.file("data") + " is not a directory"), std::string::npos) << said;
  EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
  EXPECT_EQ(readFile(dir.file("data")), "not a directory");
}

TEST_F(SettingsTest, SetAsideNumbersAreNeverReused) {
  // .bad.2 was deleted by someone; .bad.3 is the highest, so the next copy is .bad.4.
  writeFile(dir.file("settings.json.bad.1"), "first");
  writeFile(dir.file("settings.json.bad.3"), "third");
  writeFile(dir.file("settings.json.bad.x"), "not a number");
  // A higher number on another file's copy must not count: if it did, the next copy would be
  // .bad.10.
  writeFile(dir.file("other.json.bad.9"), "another file's copy");
  // The second round sees the .bad.4 made by the first and moves on to .bad.5. Each round writes
  // its own text, so a copy under the wrong number shows.
  for (const char* expected : {"settings.json.bad.4", "settings.json.bad.5"}) {
    writeFile(filePath(), std::string("broken ") + expected);
    ::testing::internal::CaptureStderr();
    settings().load(dir.path());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(dir.file(expected)), std::string("broken ") + expected);
  }
  EXPECT_EQ(readFile(dir.file("settings.json.bad.1")), "first");
  EXPECT_EQ(readFile(dir.file("settings.json.bad.3")), "third");
  // The gap at 2 stays empty, since filling it would make a new copy look older than .bad.3.
  EXPECT_FALSE(fs::exists(dir.file("settings.json.bad.2")));
}

TEST_F(SettingsTest, LoadingAnotherDirectoryDropsUnwrittenChanges) {
  settings().setInt("x", 1);
  engine::testing::TempDir other;
  writeFile(other.file("settings.json"), R"({"x": 7})");
  settings().load(other.path());
  EXPECT_FALSE(settings().hasPendingChanges());
  EXPECT_EQ(settings().getInt("x", 0), 7);
  EXPECT_EQ(settings().getFilePath(), other.file("settings.json"));
  // A frame end after the switch must not write the dropped x = 1 into the first directory.
  frames(1);
  EXPECT_FALSE(fs::exists(filePath()));
}
