#pragma once
// What a unit reads from the master data and settings. DataManager implements this and installs
// itself, so that units work (and are tested) before and apart from it.
#include <string>

class UnitServices {
 public:
  virtual ~UnitServices() = default;
  // A text of the localised string table by id, in the current language.
  virtual std::string getLocalStringData(int textId) const = 0;
  // The BattleType of the battle the board runs (6: arena).
  virtual int battleType() const = 0;

  // The installed services; without any, texts read "error: <id>" and the battle type is 0.
  static const UnitServices& get();
  // Installs the services (null uninstalls); the caller keeps them alive while installed.
  static void install(const UnitServices* services);
};
