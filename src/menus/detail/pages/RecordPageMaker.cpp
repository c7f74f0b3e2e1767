/*
 * Makes the record page and fills its list before handing it over, or returns null when init
 * fails.
 */
#include "engine/base/Create.h"
#include "menus/detail/DetailPages.h"
#include "menus/records/RecordListLayer.h"

DetailPage* createRecordPage(UnitDetailLayer* owner) {
  auto* page = new RecordListLayer();
  page->owner = owner;
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->reloardRecordObjList();
  page->autorelease();
  return page;
}
