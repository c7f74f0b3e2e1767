/*
 * Makes the skills page, with its owner set before init, or returns null when init fails.
 */
#include "engine/base/Create.h"
#include "menus/detail/DetailPages.h"
#include "menus/detail/skills/SkillListLayer.h"

DetailPage* createSkillPage(UnitDetailLayer* owner) {
  auto* page = new SkillListLayer();
  page->owner = owner;
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->autorelease();
  return page;
}
