// The inventory page, and the sort and best-equip buttons on the bar under it.
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemSprite.h"
#include "engine/sheets/Sprite.h"
#include "engine/text/Label.h"
#include "menus/RowParts.h"
#include "menus/detail/DetailPages.h"
#include "menus/detail/UnitDetailLayer.h"
#include "menus/detail/inventory/ItemListLayer.h"

namespace {

constexpr int kSortText = 10042;
constexpr int kBestEquipText = 10098;

// Builds a button from a frame name stem: "btn_small2" gives btn_small2_n.png and
// btn_small2_s.png. When no button can be made, the result is null and caption is left untouched.
engine::MenuItemSprite* barButton(const char* frames, int text, float x, engine::Label*& caption) {
  const std::string name(frames);
  engine::MenuItemSprite* button = rows::button(name + "_n.png", name + "_s.png", "");
  if (!button) return nullptr;
  button->setPosition(x, 0);
  const engine::Size size = button->getContentSize();
  caption = rows::label(rows::text(text), rows::kTextFont, 18, engine::Color3B::WHITE);
  if (caption) {
    caption->setPosition(size.width / 2, size.height / 2);
    button->addChild(caption, 1);
  }
  return button;
}

// Does nothing without the panel's info bar, so the bar must exist before the page is made. The
// callbacks keep the bare panel pointer, so the panel must outlive the buttons.
void addBarButtons(UnitDetailLayer* panel) {
  if (!panel || !panel->itemInfoBar) return;
  panel->sortButton = barButton("btn_small2", kSortText, 0, panel->sortCaption);
  panel->bestEquipButton = barButton("btn_itemSelectToggle", kBestEquipText, -150, panel->bestEquipCaption);
  std::vector<engine::MenuItem*> items;
  if (panel->sortButton) {
    panel->sortButton->setCallback([panel](engine::Ref* s) { panel->invenSortCallback(s); });
    items.push_back(panel->sortButton);
  }
  if (panel->bestEquipButton) {
    panel->bestEquipButton->setCallback([panel](engine::Ref* s) { panel->bestEquipCallback(s); });
    items.push_back(panel->bestEquipButton);
  }
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (!menu) return;
  // The buttons' own positions are offsets from here: sort sits at x 530, best equip at 530 - 150
  // = 380.
  menu->setPosition(530, 15);
  panel->itemInfoBar->addChild(menu, 2);
}

}  // namespace

DetailPage* createInventoryPage(UnitDetailLayer* owner) {
  auto* page = new ItemListLayer();
  page->owner = owner;
  // The page is not autoreleased yet, so a failed init is undone with delete, and the bar gets no
  // buttons.
  if (!page->init()) {
    delete page;
    return nullptr;
  }
  page->autorelease();
  addBarButtons(owner);
  return page;
}
