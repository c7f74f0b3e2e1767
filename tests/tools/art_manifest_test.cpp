// The repository's manifest holds every sheet, frame and image the game's first screens and its
// unit node load by name, with the frame numbering and cell grids the code expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "artgen/Manifest.h"

namespace artgen {
namespace {

const Plan& plan() {
  static const Plan p = loadManifest(KESTOR_ART_MANIFEST);
  return p;
}

std::map<std::string, Rect> framesOf(const std::string& plist) {
  std::map<std::string, Rect> out;
  for (const auto& sheet : plan().sheets) {
    if (sheet.plistPath != plist) continue;
    for (size_t i = 0; i < sheet.frameNames.size(); ++i) out[sheet.frameNames[i]] = sheet.frameTile(i).second->rect;
  }
  return out;
}

const Canvas* imageOf(const std::string& path) {
  for (const auto& image : plan().images) {
    if (image.path == path) return &image;
  }
  return nullptr;
}

std::string numbered(const std::string& prefix, int n, int digits, const std::string& suffix = ".png") {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", digits, n);
  return prefix + buffer + suffix;
}

// The unit class table's keys: player classes 1-25, machines 31-32, monsters 51-86, bosses 87-90.
const std::vector<std::pair<int, std::string>> kClasses = {
    {1, "soldier"}, {2, "archer"}, {3, "scout"}, {4, "thief"}, {5, "healer"}, {6, "warrior"}, {7, "sniper"},
    {8, "sorcerer"}, {9, "knight"}, {10, "ninja"}, {11, "alchemist"}, {12, "templeKnight"}, {13, "cannoneer"},
    {14, "necromancer"}, {15, "nightmare"}, {16, "assassin"}, {17, "cleric"}, {18, "paladin"}, {19, "meister"},
    {20, "summoner"}, {21, "holyKnight"}, {22, "shadowKnight"}, {23, "priest"}, {24, "royalGuard"}, {25, "wizard"},
    {31, "battleMachine"}, {32, "castleMachine"}, {51, "goblin"}, {52, "gremlin"}, {53, "bat"}, {54, "skeleton"},
    {55, "bowSkeleton"}, {56, "armorSkeleton"}, {57, "spider"}, {58, "beezMan"}, {59, "tentacles"}, {60, "zombie"},
    {61, "lilith"}, {62, "harpy"}, {63, "devilMan"}, {64, "cyclops"}, {65, "medusa"}, {66, "warLion"},
    {67, "warWolf"}, {68, "snowMan"}, {69, "bombMan"}, {70, "bodach"}, {71, "gargoyle"}, {72, "hurricano"},
    {73, "vampire"}, {74, "druid"}, {75, "scolpion"}, {76, "kentauros"}, {77, "manticore"}, {78, "volcano"},
    {79, "gladiator"}, {80, "gigantes"}, {81, "salamander"}, {82, "cockatrice"}, {83, "behemoth"}, {84, "chimera"},
    {85, "redDragon"}, {86, "earthDragon"}, {87, "giantRedDragon"}, {88, "giantEarthDragon"}, {89, "francia"},
    {90, "meteorDragon"}};

// Skill frame sets the class set-up builds animations from (each set: 8 frames in every block).
const std::map<int, std::vector<int>> kSkillSets = {{3, {0}}, {4, {0}}, {9, {0, 1}}, {12, {0, 1}}, {16, {0}}, {19, {0}},
                                                   {21, {0}}, {22, {0, 1}}, {23, {0}}, {65, {0}}, {76, {0}}};

// What the unit node asks the class sheet for: idle blocks 1 and 3; move, attack and death in all
// five blocks; three damage frames per block except for bosses; throw and charge for classes below
// 34 that are neither bosses nor machines; and the class's skill sets.
std::set<std::string> expectedUnitFrames(int classId, const std::string& key) {
  const std::string p = "unit_" + key + "_";
  const bool boss = classId >= 87;
  std::set<std::string> names;
  auto add = [&](const std::string& tag, std::vector<int> blocks, int perBlock) {
    for (int b : blocks) {
      for (int f = 1; f <= perBlock; ++f) names.insert(numbered(p + tag + "_", 8 * b + f, 2));
    }
  };
  add("idl", {1, 3}, 8);
  for (const char* tag : {"mov", "att", "die"}) add(tag, {0, 1, 2, 3, 4}, 8);
  if (!boss) add("dmg", {0, 1, 2, 3, 4}, 3);
  if (classId < 34 && !boss && classId != 31 && classId != 32) {
    add("thr", {0, 1, 2, 3, 4}, 8);
    add("cha", {0, 1, 2, 3, 4}, 8);
  }
  auto sets = kSkillSets.find(classId);
  if (sets != kSkillSets.end()) {
    for (int s : sets->second) add("skl" + std::to_string(s), {0, 1, 2, 3, 4}, 8);
  }
  return names;
}

std::set<std::string> keysOf(const std::map<std::string, Rect>& frames) {
  std::set<std::string> out;
  for (const auto& [name, rect] : frames) out.insert(name);
  return out;
}

TEST(ArtManifest, EveryClassHasItsUnitSheetWithTheFramesTheUnitNodeBuilds) {
  for (const auto& [classId, key] : kClasses) {
    const auto frames = framesOf("unit/unit_" + key + ".plist");
    EXPECT_EQ(keysOf(frames), expectedUnitFrames(classId, key)) << key;
    for (const auto& [name, rect] : frames) {
      EXPECT_EQ(rect.w, 80) << name;
      EXPECT_EQ(rect.h, 80) << name;
    }
  }
}

TEST(ArtManifest, EveryClassHasAPreviewAndAFace) {
  const auto previews = framesOf("unit/unit_simpleAni.plist");
  const auto faces = framesOf("ui/unitFace.plist");
  for (const auto& [classId, key] : kClasses) {
    for (int n = 9; n <= 16; ++n) EXPECT_TRUE(previews.count(numbered("simple_unit_" + key + "_idl_", n, 2))) << key << " " << n;
    EXPECT_TRUE(previews.count("simple_unit_" + key + "_std_09.png")) << key;
    EXPECT_TRUE(faces.count("face_" + key + ".png")) << key;
  }
}

TEST(ArtManifest, UnitPartsLiveInTheSheetsTheUnitNodeLoadsFirst) {
  // A preview loads only the battle scene and face sheets before it takes its shadow.
  const auto scene = framesOf("ui/battleScene.plist");
  EXPECT_TRUE(scene.count("shadowSpr.png"));
  const auto objects = framesOf("ui/battleObject.plist");
  for (const char* name : {"hpBar.png", "hpBar_r.png", "hpBar_back.png"}) {
    ASSERT_TRUE(objects.count(name)) << name;
    EXPECT_EQ(objects.at(name).w, 20) << name;  // 10 left of the unit to 10 right of it
  }
  std::set<std::string> both = keysOf(scene);
  for (const auto& name : keysOf(objects)) both.insert(name);
  for (const char* name : {"towerSpr.png", "gaugeBar2_blue.png", "gaugeBar2_blue_bg.png", "mine_orb.png", "mine_crystal.png"})
    EXPECT_TRUE(both.count(name)) << name;
  const auto condition = framesOf("ui/condition.plist");
  for (int c = 1; c <= 5; ++c) {
    for (int f = 1; f <= 16; ++f) EXPECT_TRUE(condition.count(numbered("condition" + std::to_string(c) + "_", f, 2))) << c << " " << f;
  }
  const auto cube = framesOf("ui/cube.plist");
  const auto cubeBlue = framesOf("ui/cube_blue.plist");
  for (int f = 1; f <= 48; ++f) {
    EXPECT_TRUE(cube.count(numbered("cube_", f, 2))) << f;
    EXPECT_TRUE(cubeBlue.count(numbered("cube_blue_", f, 2))) << f;
  }
}

TEST(ArtManifest, ItemSheetHoldsEveryPictureAndMark) {
  const auto items = framesOf("ui/itemSprite.plist");
  std::set<std::string> expected;
  const std::vector<std::pair<std::string, int>> pictures = {{"item_head", 17}, {"item_body", 20}, {"item_weapon", 111}, {"item_acc", 55}};
  for (const auto& [prefix, count] : pictures) {
    for (int n = 1; n <= count; ++n) expected.insert(numbered(prefix, n, 3));
  }
  for (const char* name : {"item_pack.png", "item_shadow.png", "item_lock.png", "type_head.png", "type_body.png", "type_weapon.png",
                           "type_acc.png", "newSpr.png", "selectItemBox.png"})
    expected.insert(name);
  for (int g = 2; g <= 10; ++g) expected.insert("grade_" + std::to_string(g) + ".png");
  EXPECT_EQ(keysOf(items), expected);
  // The grade badge's right edge sits at x = 60 of the icon, so icons are 64 wide.
  EXPECT_EQ(items.at("item_weapon031.png").w, 64);
}

// Every shape drawn in a look, the look's own and its parts'; and whether any of them writes text.
void shapesOf(const Look& look, std::set<Shape>& shapes, bool& text) {
  shapes.insert(look.shape);
  text = text || !look.caption.empty();
  for (const auto& part : look.parts) shapesOf(part.look, shapes, text);
}

// Item pictures show a piece of their kind and unit faces the unit itself, with no caption: a
// caption such as "head 017" or the class key reads as a debug label.
TEST(ArtManifest, ItemPicturesAndFacesAreDrawnAsWhatTheyShowWithoutText) {
  const std::vector<std::pair<std::string, Shape>> kinds = {
      {"item_head", Shape::Helmet},      {"item_body", Shape::Armour},      {"item_weapon", Shape::WeaponIcon},
      {"item_acc", Shape::Trinket},      {"item_pack", Shape::Bag},         {"item_lock", Shape::Padlock},
      {"faceX2_", Shape::Portrait},      {"face_", Shape::Portrait},        {"infoFace_soldier", Shape::Portrait},
      {"infoFace_battleMachine", Shape::Portrait}, {"arenaUnit_soldier", Shape::Portrait}};
  std::map<std::string, int> seen;
  for (const auto& sheet : plan().sheets) {
    for (size_t i = 0; i < sheet.frameNames.size(); ++i) {
      const std::string& name = sheet.frameNames[i];
      for (const auto& [prefix, shape] : kinds) {
        if (name.rfind(prefix, 0) != 0) continue;
        std::set<Shape> shapes;
        bool text = false;
        shapesOf(sheet.frameTile(i).second->look, shapes, text);
        EXPECT_TRUE(shapes.count(shape)) << name;
        EXPECT_FALSE(text) << name;
        ++seen[prefix];
      }
    }
  }
  for (const auto& [prefix, shape] : kinds) EXPECT_GT(seen[prefix], 0) << prefix;
  EXPECT_EQ(seen["item_weapon"], 111);
  EXPECT_EQ(seen["faceX2_"], static_cast<int>(kClasses.size()));
}

TEST(ArtManifest, EffectSheetsHaveTheirCellGrids) {
  struct Grid {
    const char* path;
    int cell, perRow, cells;
  };
  // The sheet animations' tables: cell size, cells per row and the frames played.
  const std::vector<Grid> grids = {
      {"effect/smokeEff.png", 128, 4, 16},      {"effect/lightningEffect.png", 128, 4, 16}, {"effect/elecshork.png", 128, 4, 16},
      {"effect/fireBomb.png", 128, 4, 16},      {"effect/fireBomb2.png", 128, 4, 16},       {"effect/fireBomb3.png", 128, 4, 16},
      {"effect/fireBomb4.png", 128, 4, 16},     {"effect/fireBomb5.png", 128, 4, 16},       {"effect/fireBall.png", 128, 4, 16},
      {"effect/protectEff.png", 64, 8, 63},     {"effect/sunkenEff.png", 128, 4, 16},       {"effect/magicCircle.png", 128, 4, 24},
      {"effect/shockEffect.png", 128, 4, 16},   {"effect/explotion.png", 64, 4, 10},        {"effect/loungexflow.png", 64, 4, 16},
      {"effect/hitEffect.png", 128, 4, 16},     {"effect/bladeEff.png", 128, 4, 7},         {"effect/greenFireEff.png", 128, 4, 26},
      {"effect/magicHole.png", 128, 4, 36},     {"effect/cutEffect.png", 128, 4, 8},        {"effect/eff_whirlWind.png", 128, 4, 16},
      {"effect/etherBomb.png", 128, 4, 16},     {"effect/fallingEff.png", 128, 4, 16},      {"effect/etherBall.png", 128, 4, 24},
      {"effect/eff_hurricane.png", 128, 4, 16}, {"effect/healCloud.png", 128, 4, 16},       {"effect/fireFrameEff.png", 64, 8, 64},
  };
  for (const auto& g : grids) {
    const Canvas* image = imageOf(g.path);
    ASSERT_NE(image, nullptr) << g.path;
    EXPECT_EQ(image->width, g.cell * g.perRow) << g.path;
    EXPECT_EQ(image->height, g.cell * ((g.cells + g.perRow - 1) / g.perRow)) << g.path;
    ASSERT_EQ(image->tiles.size(), static_cast<size_t>(g.cells)) << g.path;
    const Rect last = image->tiles.back().rect;
    EXPECT_EQ(last, (Rect{g.cell * ((g.cells - 1) % g.perRow), g.cell * ((g.cells - 1) / g.perRow), g.cell, g.cell})) << g.path;
  }
}

TEST(ArtManifest, BrandImagesFitTheSmallestDesignSize) {
  for (const char* path : {"ui/pellucor.png", "ui/talvineGloamery.png"}) {
    const Canvas* image = imageOf(path);
    ASSERT_NE(image, nullptr) << path;
    EXPECT_LE(image->width, 640) << path;
    EXPECT_LE(image->height, 960) << path;
  }
  EXPECT_NE(imageOf("effect/iced.png"), nullptr);
}

}  // namespace
}  // namespace artgen
