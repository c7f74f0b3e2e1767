#pragma once
// The unit detail panel opened the player's way: the units tab, a tap on the second row's detail
// button (the first row's lies under the top bar) and the slide-up.
#include "../menus_fixture.h"
#include "engine/testing/InputHelpers.h"
#include "menus/detail/UnitDetailLayer.h"

namespace menus_test {

class DetailTest : public MenusTest {
 protected:
  // Opens the panel on the second row's unit; call under ASSERT_NO_FATAL_FAILURE.
  void openDetailPanel() {
    openTab(0);
    panel = screen->detailPanel;
    ASSERT_NE(panel, nullptr);
    engine::testing::tap(row(1)->sideButton);
    tick(1.f);
    ASSERT_TRUE(panel->isOpen);
  }

  UnitDetailLayer* panel = nullptr;
};

}  // namespace menus_test
