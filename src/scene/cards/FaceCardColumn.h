#pragma once
// The main screen's face cards: one card per joined unit and per boss, the layer they sit on, its
// backdrop and the joined-unit count.
#include "engine/base/RefVector.h"

class UnitFaceInfo;
namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

struct FaceCardColumn {
  engine::RefVector<UnitFaceInfo> unitCards;
  engine::RefVector<UnitFaceInfo> bossCards;
  engine::Node* cardLayer = nullptr;
  engine::Label* joinedCountLabel = nullptr;
  engine::Sprite* cardBackdrop = nullptr;
};
