#pragma once
// What the records page of the detail panel and the battle record panel's ranking ask of the main
// screen: the board whose units they rank, and whether the screen has a detail panel whose unit the
// records page shows. The main screen implements it and hands itself to both lists
// (RecordListLayer::hostScene).
#include "menus/MenuPlayState.h"

class UnitDetailLayer;

class RecordsScreen : public virtual MenuPlayState {
 public:
  // The unit detail panel, null in the modes without one.
  virtual UnitDetailLayer* shownDetailPanel() const = 0;
};
