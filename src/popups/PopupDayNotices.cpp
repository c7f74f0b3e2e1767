#include <cstdio>

#include "model/data/DataManager.h"
#include "popups/PopupLayer.h"

namespace {
constexpr int kFreeBoxHeading = 10085;
constexpr int kFreeBoxCount = 10054;
constexpr int kOkText = 10002;
}  // namespace

// The plain one-button notice until the notice gets its own picture: the heading over the count.
PopupLayer* PopupLayer::showAddBoxCountPop(int boxes, const ButtonAction& ok) {
  const DataManager& dm = *DataManager::getInstance();
  char count[32];
  std::snprintf(count, sizeof count, " +%d", boxes);
  return showPopLayer(dm.getLocalStringData(kFreeBoxHeading) + "\n" + dm.getLocalStringData(kFreeBoxCount) + count,
                      dm.getLocalStringData(kOkText), ok, true);
}
