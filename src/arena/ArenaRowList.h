#pragma once
// What the arena lists of rows share: each row is a layer of the type `Row` whose info bar opens the
// entry's details in the lobby; the list keeps its rows in list order in `rows` and adds each at
// depth 10. What uses the rows is built where `Row` is complete: a list's constructor, destructor and
// init are out of line.
#include <cstdint>

#include "arena/ArenaListLayer.h"
#include "engine/base/RefVector.h"

template <class Row>
class ArenaRowList : public ArenaListLayer {
 public:
  ~ArenaRowList() override {
    removeAllChildren();
    rows.clear();
  }
  using ArenaListLayer::init;
  bool init() override {
    if (!ArenaListLayer::init()) return false;
    rows.clear();
    loadedCount = 0;
    return true;
  }

  engine::RefVector<Row> rows;
  int32_t loadedCount = 0;  // rows already built
  int32_t listTop = 0;

 protected:
  // Builds a row, binds its bar to the lobby's details, lets `fill` give it its entry and place, then
  // adds it. Null, and nothing added, when the row cannot be made.
  template <class Fill>
  Row* appendRow(Fill&& fill) {
    auto* row = new Row();
    if (!row->init()) {
      row->release();
      return nullptr;
    }
    openDetailsOnTap(row->infoBarButton);
    fill(*row);
    rows.pushBack(row);
    addChild(row, 10);
    row->release();
    return row;
  }

  // Removes every row; loadedCount = 0.
  void removeRows() {
    for (Row* row : rows) removeChild(row, true);
    rows.clear();
    loadedCount = 0;
  }
};
