#pragma once
// The main screen's global-skill bar: each side's skill icons, the bar they sit on, and the panel
// that explains a held skill or warns of a failed cast.
#include "engine/base/RefVector.h"

class GlobalSkillIcon;
namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

struct GlobalSkillBar {
  engine::RefVector<GlobalSkillIcon> ownSkillIcons;
  engine::RefVector<GlobalSkillIcon> enemySkillIcons;
  engine::Node* skillBar = nullptr;
  engine::Sprite* skillExpPanel = nullptr;
  engine::Label* skillExpTitle = nullptr;
  engine::Label* skillExpText = nullptr;
  engine::Label* skillWarningLabel = nullptr;
};
