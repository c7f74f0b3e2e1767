#pragma once
// A page of the unit detail panel's lower half (inventory, skills, class change, records). The panel
// creates its four pages once and keeps them for its whole life; it tells a page when a new unit is
// shown, when the page's tab comes up, when the stat block was refilled and when the language
// changed, and passes it the touches that fall in the page band while the page is on show.
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class Unit;
class UnitDetailLayer;

class DetailPage : public engine::Layer {
 public:
  using engine::Layer::init;

  // The panel shows another unit (the page rebuilds what it shows of it).
  virtual void showUnit(Unit* unit) { (void)unit; }
  // The page's tab was pressed and the page slid in.
  virtual void pageShown() {}
  // The stat block was refilled for the shown unit (weapon marks, record values).
  virtual void unitStatsChanged() {}
  virtual void changeLocalString() {}
  // Touches inside the page band while the page is on show; the pages return whether they took it.
  virtual bool pageTouchBegan(engine::Vec2 location) { (void)location; return false; }
  virtual bool pageTouchMoved(engine::Vec2 delta, engine::Vec2 location) {
    (void)delta;
    (void)location;
    return false;
  }
  virtual bool pageTouchEnded(engine::Vec2 location) { (void)location; return false; }

  // The panel that holds the page; set before init.
  UnitDetailLayer* owner = nullptr;
  // Where the page stands while it is on show (its y is reset there when the panel closes).
  engine::Vec2 restPosition;
};
