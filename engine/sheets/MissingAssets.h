#pragma once
// Every sheet, frame and image the game asked for and did not find, in the order first asked, so
// that a headless run can check the art covers what the code loads.
#include <string>
#include <vector>

namespace engine {

void noteMissingAsset(const std::string& what);
const std::vector<std::string>& missingAssets();
void clearMissingAssets();

}  // namespace engine
