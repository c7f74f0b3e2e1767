// The master-data readers on arbitrary text: the first byte picks the file, the rest is its text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/DataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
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
