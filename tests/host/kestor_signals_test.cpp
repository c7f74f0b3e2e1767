// SIGINT and SIGTERM end a running headless kestor the way the game's own quit does: exit code 0,
// the settings and saves whole and readable, no write left half-done, the data directory free again.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/PipedChild.h"
#include "DataDirectoryClaim.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/testing/TempDir.h"
#include "model/save/FileOperation.h"
#include "model/save/SaveFormat.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::readFile;

TEST(KestorSignals, SigintAndSigtermEndARunAsTheGamesOwnQuitDoes) {
  for (const int signalNumber : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signalNumber);
    engine::testing::TempDir dir;
    const std::string data = dir.file("data");
    engine::testing::PipedChild game;
    // A run far longer than the test at full speed: it reports every game minute and only the
    // signal ends it.
    ASSERT_TRUE(game.start({KESTOR_BINARY, "--headless", "--stage", "1-1", "--seed", "3", "--seconds", "10000000",
                            "--data-dir", data, "--time-server", "http://127.0.0.1:1/"},
                           dir.file("stderr.txt")));
    ASSERT_TRUE(game.waitForOutput("[2 min]", std::chrono::seconds(60))) << game.output();
    game.signal(signalNumber);
    const std::optional<int> exit = game.waitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(exit.has_value()) << "still running 30 s after the signal";
    EXPECT_EQ(*exit, 0) << readFile(dir.file("stderr.txt"));

    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"kestor.lock", "kestor_saveData.sav", "kestor_tempData.sav",
                                               "settings.json"}))
        << "nothing half-written is left";
    engine::json::Document settings;
    EXPECT_TRUE(engine::json::parse(readFile(data + "/settings.json"), settings)) << "the settings are whole";
    engine::Files::instance().setWritablePath(data);
    for (int slot : {1, 2}) {
      const auto bytes = FileOperation::readSlot(slot);
      ASSERT_TRUE(bytes.has_value()) << slot;
      const auto values = decipherSaveFile(*bytes);
      ASSERT_TRUE(values.has_value()) << "slot " << slot;
      EXPECT_TRUE(decodeSaveContent(*values).has_value()) << "slot " << slot << " reads back";
    }
    std::string problem;
    EXPECT_NE(host::claimDataDirectory(problem), nullptr) << "the lock was let go: " << problem;
    engine::Files::instance().setWritablePath("");
  }
}

}  // namespace
