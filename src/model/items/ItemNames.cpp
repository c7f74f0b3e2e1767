// An item's display name and the names and colours of the item grades.
#include <array>

#include "model/items/Item.h"
#include "model/data/DataManager.h"

namespace {

constexpr int kItemNameTextBase = 50000;  // + part x 1000 + item number
constexpr int kGradeNameTextBase = 23000;
constexpr int kTopGrade = 10;

// Grades 1 to 10.
constexpr std::array<engine::Color3B, 10> kGradeColours = {{
    {255, 255, 255},
    {255, 204, 0},
    {0, 120, 255},
    {0, 225, 37},
    {174, 0, 255},
    {255, 114, 180},
    {255, 114, 0},
    {0, 66, 255},
    {0, 255, 174},
    {216, 255, 0},
}};

bool isGrade(int grade) { return grade >= 1 && grade <= kTopGrade; }

}  // namespace

void Item::genItemNameProcess() {
  itemName = DataManager::getInstance()->getLocalStringData(kItemNameTextBase + part * 1000 + itemCode % 1000);
}

engine::Color3B Item::getColorByItemGrade(int grade) {
  return isGrade(grade) ? kGradeColours[grade - 1] : engine::Color3B::WHITE;
}

std::string Item::getGradeNameByItemGrade(int grade) {
  return isGrade(grade) ? DataManager::getInstance()->getLocalStringData(kGradeNameTextBase + grade) : std::string();
}
