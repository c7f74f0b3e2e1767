// The rebirth and discharge question comes with the unit actions; until then none is built.
#include "popups/PopupLayer.h"

PopupLayer* PopupLayer::showDiscahrgeUnitPop(int, int, int, const ButtonAction&, const ButtonAction&) {
  return nullptr;
}
