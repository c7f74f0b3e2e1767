#pragma once
// The item kinds that drops and reward boxes of a stage may yield, in item generation's kind
// numbering (1 head, 2 body, 3 to 12 the weapon kinds, 13 accessory).
#include <cstdint>
#include <vector>

// The stage's own kinds (three for a map stage, ten for the deep-dark dungeon at index 85), then
// the kinds every stage yields: head, body and accessory. A kind named twice is drawn twice as
// often. An index outside 0 to 85 has no kinds of its own.
std::vector<int32_t> stageRewardItemKinds(int stageIndex);
