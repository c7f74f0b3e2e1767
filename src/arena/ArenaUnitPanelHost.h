#pragma once
// What the opponent's unit grid asks of the main screen that shows the lobby: its unit detail panel,
// opened read-only on an opponent's unit. The main screen implements it next to ArenaLobbyHost; the
// grid finds it through the lobby's main screen.
class Unit;

class ArenaUnitPanelHost {
 public:
  virtual ~ArenaUnitPanelHost() = default;

  // Shows the unit read-only on the detail panel (UnitDetailLayer::updateUnitStatusArena with the
  // unit and its slot index) and slides the panel up; false, with nothing shown, when the screen has
  // no detail panel.
  virtual bool showArenaUnitDetail(Unit* unit, int index) = 0;
};
