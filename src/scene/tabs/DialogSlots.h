#pragma once
// The main screen's dialog slots: the main dialog, the one opened over it, and the timed black
// caption.
#include "popups/PopupSlot.h"

struct DialogSlots {
  PopupSlot mainPopup{PopupDepth::kMainSlot};
  PopupSlot subPopup{PopupDepth::kSubSlot};
  PopupSlot blackCaption{PopupDepth::kTimedNotice};
};
