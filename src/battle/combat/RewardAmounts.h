#pragma once
// The amounts that kills, mines and reward boxes pay on the board, in the single precision the game
// was balanced with. Each takes the uniform draw f in [0, 1) it needs, so callers keep the draw order.
#include <cstdint>

// Ether of a kill: rank x (0.45 + 0.8 f), at least 1.
float killEther(int32_t classRank, float f);
// Coins of a kill, and of each portion of a boss: rank x reward x (0.6 + 0.9 f); the product of rank
// and reward is taken as a 32-bit integer.
float killCoins(int32_t classRank, int32_t waveReward, float f);
// Orbs of a hit on an orb mine: reward x (0.6 + 5.9 f), at least 1.
float mineOrbs(int32_t waveReward, float f);
// Crystals of a hit on a crystal mine: (reward / 8) x (0.6 + 1.9 f), at least 1.
float mineCrystals(int32_t waveReward, float f);

// What a reward box gives, by its 0..100 roll.
enum class BoxPrize { Gold, Orbs, QuestPiece, Item };
BoxPrize boxPrizeOfRoll(int roll);
// Gold of a box: 0.7 b + f (1.5 b - 0.7 b) with b = reward x 120, truncated, at least 24.
int32_t boxGold(int32_t waveReward, float f);
// Orbs of a box: the same with b = reward x 12, at least 4.
int32_t boxOrbs(int32_t waveReward, float f);
