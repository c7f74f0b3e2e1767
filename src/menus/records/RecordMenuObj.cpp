/*
 * Builds one row of a statistics list and keeps pointers to the parts that change. addRecordObj
 * stores the index and kind, loads the sheets and builds one of two layouts, with every part a
 * child of rowBar. Placeholder texts stand until the row is filled: RecordListLayer writes a
 * statistic row's labels directly, while a ranking row is filled through updateUnitInfo. Parts
 * that a layout lacks stay null, so later updates check each pointer.
 */
#include "menus/records/RecordMenuObj.h"

#include <array>

#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "menus/RowParts.h"
#include "model/data/DataManager.h"
#include "model/units/Unit.h"

using engine::Vec2;

namespace {
// The row's index is added: index 0 is text 11001, index 16 is 11017.
constexpr int kFirstStatisticTitle = 11001;
constexpr float kFontSize = 18;
const engine::Color3B kTitleColour(87, 182, 255);
const engine::Color3B kValueColour(154, 255, 87);
const engine::Color3B kRankGrey(166, 166, 166);
constexpr const char* kFaceSheet = "ui/unitFace.plist";
constexpr const char* kEmptyFace = "face_soldier.png";
// Ordered by place, so place 1 is entry 0.
constexpr std::array<const char*, 3> kMedals = {"rank_1st.png", "rank_2nd.png", "rank_3rd.png"};

// Returns null when the label cannot be made; the callers test for that before adding it.
engine::Label* rowLabel(const std::string& text, const engine::Color3B& colour, Vec2 anchor, Vec2 at) {
  engine::Label* label = rows::label(text, rows::kTextFont, kFontSize, colour, true);
  if (!label) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  return label;
}
}  // namespace

RecordMenuObj::~RecordMenuObj() { removeAllChildren(); }

bool RecordMenuObj::init() {
  if (!Layer::init()) return false;
  rowBar = nullptr;
  titleLabel = nullptr;
  valueLabel = nullptr;
  rankLabel = nullptr;
  faceSprite = nullptr;
  medalSprite = nullptr;
  nameLabel = nullptr;
  return true;
}

void RecordMenuObj::addRecordObj(int index, int kind) {
  // Stored before building, because both layouts read recordIndex.
  recordIndex = index;
  rowKind = kind;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(rows::kSheet);
  // The frames must be in the cache before the layouts create sprites by frame name.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kRowSheet);
  if (kind == kRankingRow) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFaceSheet);
    addRankingRow();
  } else {
    addStatisticRow();
  }
}

void RecordMenuObj::addStatisticRow() {
  rowBar = rows::sprite("recordInfoBar.png");
  // The other parts hang on the bar, so without it the row stays empty.
  if (!rowBar) return;
  // Anchored at its top middle, the bar hangs down from the row's position.
  rowBar->setAnchorPoint(Vec2(0.5f, 1));
  rowBar->setPosition(-16, 0);
  addChild(rowBar, 1);
  titleLabel = rowLabel(rows::text(kFirstStatisticTitle + recordIndex), kTitleColour, Vec2(0, 0), Vec2(12, 12));
  // Anchored at the right edge, so numbers of different lengths end at the same x and grow to the
  // left.
  valueLabel = rowLabel("00", kValueColour, Vec2(1, 0), Vec2(480, 12));
  rankLabel = rowLabel("1st.", kRankGrey, Vec2(1, 0), Vec2(545, 12));
  for (engine::Label* label : {titleLabel, valueLabel, rankLabel}) {
    if (label) rowBar->addChild(label, 2);
  }
}

void RecordMenuObj::addRankingRow() {
  rowBar = rows::sprite("recordInfoBar2.png");
  if (!rowBar) return;
  rowBar->setTag(recordIndex);
  rowBar->setAnchorPoint(Vec2(0.5f, 1));
  rowBar->setPosition(-4, 0);
  addChild(rowBar, 1);
  faceSprite = rows::sprite(kEmptyFace);
  if (faceSprite) {
    faceSprite->setAnchorPoint(Vec2(0, 0));
    faceSprite->setPosition(0, 1);
    rowBar->addChild(faceSprite, 1);
  }
  if (engine::Sprite* strip = rows::sprite("blackBG.png")) {
    // Half-transparent and stretched, it lies over the face (1) but under the medal and texts (4),
    // so the texts stand out.
    strip->setScale(2.5f, 0.18f);
    strip->setOpacity(100);
    strip->setAnchorPoint(Vec2(0, 0));
    strip->setPosition(172, 4);
    rowBar->addChild(strip, 2);
  }
  // The last digit is the place: index 123 is place 3 and takes the third medal.
  const int place = recordIndex % 10;
  if (place >= 1 && place <= 3) {
    medalSprite = rows::sprite(kMedals[static_cast<size_t>(place - 1)]);
    if (medalSprite) {
      medalSprite->setAnchorPoint(Vec2(0, 0));
      medalSprite->setPosition(10, 6);
      rowBar->addChild(medalSprite, 4);
    }
  }
  nameLabel = rowLabel("Lv 999.99k Unit Name", engine::Color3B::WHITE, Vec2(0, 0), Vec2(182, 2));
  valueLabel = rowLabel("999.99k", kValueColour, Vec2(1, 0), Vec2(480, 2));
  for (engine::Label* label : {nameLabel, valueLabel}) {
    if (label) rowBar->addChild(label, 4);
  }
}

// Can be called again and again on the same row, so each call sets both the face and the texts,
// with or without a unit.
void RecordMenuObj::updateUnitInfo(Unit* unit, double value) {
  if (rowKind != kRankingRow) return;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFaceSheet);
  if (faceSprite) {
    faceSprite->stopAllActions();
    // The face's frame name comes from the unit's key. If the cache has no such frame, the
    // previous picture stays.
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        unit ? "face_" + unit->unitKey + ".png" : std::string(kEmptyFace));
    if (frame) faceSprite->setSpriteFrame(frame);
    // Black turns the empty face into a silhouette, so white must be set again when a unit takes
    // the place.
    faceSprite->setColor(unit ? engine::Color3B::WHITE : engine::Color3B::BLACK);
  }
  if (!unit) {
    if (nameLabel) nameLabel->setString("");
    if (valueLabel) valueLabel->setString("");
    return;
  }
  if (nameLabel) {
    nameLabel->setString("Lv " + DataManager::convertNumber(unit->level) + " " + unit->customName);
  }
  if (valueLabel) valueLabel->setString(DataManager::convertNumber(value));
}

void RecordMenuObj::changeLocalString() {
  // Only the title is language text here; value and rank are rewritten by the next fill.
  if (rowKind == kStatisticRow && titleLabel) titleLabel->setString(rows::text(kFirstStatisticTitle + recordIndex));
}
