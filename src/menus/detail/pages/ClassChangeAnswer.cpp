// The class page's change button; the class change comes with the class page.
#include "menus/detail/UnitDetailLayer.h"

void UnitDetailLayer::changeClassCallback(engine::Ref*) {}
