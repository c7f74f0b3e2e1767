// The class tab's page: the class page, its OK button the panel's class change.
#include "menus/detail/DetailPages.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/classes/ClassChangeLayer.h"

DetailPage* createClassPage(UnitDetailLayer* owner) {
  auto* page = new ClassChangeLayer();
  page->owner = owner;
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->setOkBtnCallback([owner](engine::Ref* s) { owner->changeClassCallback(s); });
  page->autorelease();
  return page;
}
