#pragma once
// Small pieces the front-end screens share: the click sound, the staged fade-in, the looping cube
// animation and the scene change through a fade.
#include "engine/actions/Action.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
}

namespace frontend {

inline constexpr const char* CLICK_SOUND = "sound/se_click1.wav";
inline constexpr const char* TEXT_FONT = "fonts/NotoSansCJKkr-Regular.otf";
inline constexpr const char* CAPTION_FONT = "fonts/TrebuchetMSBoldItalic.ttf";
// Every cube animation turns through 48 frames at this pace.
inline constexpr int CUBE_FRAMES = 48;
inline constexpr float CUBE_FRAME_SECONDS = 0.064f;

// The button click, while sound effects are on.
void playClick();
// Waits, then fades from the node's opacity to full in 0.2 s.
engine::Action* fadeInAfter(float delay);
// Runs the 48-frame cube loop of the pattern on a sprite for ever.
void runCubeLoop(engine::Node* sprite, const char* pattern);
// Replaces the running scene with the scene through a fade of the given length.
void fadeToScene(engine::Scene* scene, float seconds);

}  // namespace frontend
