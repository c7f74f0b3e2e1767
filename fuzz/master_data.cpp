// The master-data readers on arbitrary text: the first byte picks the file, the rest is its text.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/io/Files.h"
#include "model/data/DataManager.h"

namespace {

std::string scratchDir;

// The data manager reads the settings from the data directory: keep it off the user's real one, in a
// scratch directory removed at exit.
void useScratchDataDir() {
  if (!scratchDir.empty()) return;
  std::string dir = (std::filesystem::temp_directory_path() / "kestor-fuzz-XXXXXX").string();
  if (!mkdtemp(dir.data())) return;
  scratchDir = dir;
  engine::Files::instance().setWritablePath(scratchDir);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(scratchDir, ec);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  useScratchDataDir();
  DataManager* dm = DataManager::getInstance();
  dm->stageInfos.clear();
  dm->localStrings.clear();
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) {
    dm->parseLocalStrings(text);
    for (const auto& [id, row] : dm->localStrings) (void)dm->getLocalStringData(id);
  } else {
    dm->parseStageData(text);
    for (const auto& [key, row] : dm->stageInfos) (void)dm->findStageInfo(key);
  }
  return 0;
}
