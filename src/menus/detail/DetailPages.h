#pragma once
// The makers of the detail panel's four pages. Each lives in its own file beside the page it makes,
// so that a page can be swapped without touching the panel. A maker returns the page autoreleased, or
// null when the page cannot be built (the panel then fails to build).
class DetailPage;
class UnitDetailLayer;

DetailPage* createInventoryPage(UnitDetailLayer* owner);
DetailPage* createSkillPage(UnitDetailLayer* owner);
DetailPage* createClassPage(UnitDetailLayer* owner);
DetailPage* createRecordPage(UnitDetailLayer* owner);
