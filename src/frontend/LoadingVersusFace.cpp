// The loading scene's face before an arena battle: both players' plates around the versus sign.
#include <cstdio>

#include "engine/sheets/Sprite.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "frontend/FrontEndParts.h"
#include "frontend/LoadingScene.h"
#include "model/data/DataManager.h"
#include "model/display/CountryFlag.h"
#include "model/display/NodeParts.h"
#include "model/player/UserData.h"

using engine::Vec2;

namespace {

constexpr engine::Color3B kRankColour(251, 209, 0);
constexpr float kPlateOffsetX = 210;
constexpr float kPlateOffsetY = 20;
constexpr float kRankedSignRise = 120;

}  // namespace

std::string LoadingScene::rankText(int ranking) {
  if (ranking == 0) return "Unranked";
  char text[32];
  std::snprintf(text, sizeof text, "Rank. %d", ranking);
  return text;
}

std::string LoadingScene::flagFrameName(const std::string& countryCode) { return countryFlagFrame(countryCode); }

void LoadingScene::buildVersusFace() {
  auto* frames = engine::SpriteFrameCache::getInstance();
  frames->addSpriteFramesWithFile("ui/arenaScene.plist");
  frames->addSpriteFramesWithFile("ui/battleScene.plist");
  const float w = dataManager->designSize.width;
  const float h = dataManager->designSize.height;
  addSpritePart(*this, "arena_vsSpr.png", Vec2(w / 2, h / 2), 10);
  if (userData->ArenaMatchType == FRIENDLY_MATCH) {
    addSpritePart(*this, "arena_friendlySpr.png", Vec2(w / 2, h / 2), 11);
  } else {
    addSpritePart(*this, "arena_rankingSpr.png", Vec2(w / 2, h / 2 + kRankedSignRise), 11);
  }

  if (engine::Sprite* own = buildPlate(userData->ranking, userData->arenaNickname, userData->countryCode)) {
    own->setPosition(Vec2(w / 2 - kPlateOffsetX, h / 2 + kPlateOffsetY));
    addChild(own, 20);
  }
  // Both arena battles fetch the opponent before they come here; should none be known, the plate
  // still stands, unranked and without a name, so the face keeps its shape.
  const ArenaEnemyUnitInfo placeholder;
  const ArenaEnemyUnitInfo& opponent = userData->arenaOpponent ? *userData->arenaOpponent : placeholder;
  if (engine::Sprite* other = buildPlate(opponent.ranking, opponent.nickname, opponent.countryCode)) {
    other->setPosition(Vec2(w / 2 + kPlateOffsetX, h / 2 + kPlateOffsetY));
    addChild(other, 20);
  }
}

namespace {
constexpr float kNameMargin = 8;  // between the name's end and the plate's right edge
}  // namespace

engine::Sprite* LoadingScene::buildPlate(int ranking, const std::string& nickname, const std::string& countryCode) {
  engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("btn_normal_n.png");
  if (!plate) return nullptr;
  if (engine::Label* rank = createShadowedLabel(rankText(ranking), frontend::CAPTION_FONT, 20, kRankColour)) {
    rank->setAnchorPoint(Vec2(0, 0));
    rank->setPosition(Vec2(12, 38));
    plate->addChild(rank, 5);
  }
  if (engine::Sprite* flag = addSpritePart(*plate, flagFrameName(countryCode), Vec2(14, 17), 5)) {
    flag->setAnchorPoint(Vec2(0, 0));
  }
  if (engine::Label* name = createShadowedLabel(nickname, frontend::TEXT_FONT, 18, engine::Color3B::WHITE)) {
    name->setAnchorPoint(Vec2(0, 0));
    name->setPosition(Vec2(38, 8));
    // A nickname of the full 16 characters is wider than the plate: it is narrowed to fit.
    const float room = plate->getContentSize().width - 38 - kNameMargin;
    const float width = name->getContentSize().width;
    if (width > room && width > 0) name->setScaleX(room / width);
    plate->addChild(name, 5);
  }
  return plate;
}
