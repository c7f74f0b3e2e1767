#pragma once
// Short-lived looks that the global and heavy area skills leave on the board: ground marks that fade
// and go, particle bursts ended after a while, the small-bomb sound.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine
class BattleBoard;

namespace skill_visuals {

// The trailing particle system a meteor or a bomb carries as a child.
constexpr int kTailTag = 1001;

// The battle time factor: 1 at normal speed, 0.5 at fast speed.
float battleSpeed();

// A sprite of an image on the board at depth 1 under the fighters, additive when asked; null, with
// nothing added, when the image is missing.
engine::Sprite* addGroundSprite(BattleBoard& board, const std::string& image, engine::Vec2 at, bool additive);
// The burnt ground of fire skills: "effect/fireGround.png", additive, depth 1.
engine::Sprite* addFireGround(BattleBoard& board, engine::Vec2 at);
// Fades a node in over `fadeIn` seconds (not at all when 0), keeps it `stay` seconds, fades it out
// over `fadeOut` and takes it off through the board's remove step.
void fadeInStayOut(BattleBoard& board, engine::Node* node, float fadeIn, float stay, float fadeOut);

// A particle system at a point of the board under the particle budget (`force`: also above it,
// still counted), ended through the board's stop step after `stopAfter` seconds. Null when the
// budget is spent.
engine::ParticleSystem* addTimedParticle(BattleBoard& board, const char* plist, engine::Vec2 at, int depth,
                                         float stopAfter, bool force = false);

// One of the three small-bomb sounds, picked by a draw in 0..2, through the sound budget.
void playSmallBombSound(BattleBoard& board);

}  // namespace skill_visuals
