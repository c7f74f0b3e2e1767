// Until its page is built, the class tab shows an empty page.
#include "engine/base/Create.h"
#include "menus/detail/DetailPage.h"
#include "menus/detail/DetailPages.h"

DetailPage* createClassPage(UnitDetailLayer* owner) {
  auto* page = new DetailPage();
  page->owner = owner;
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->autorelease();
  return page;
}
