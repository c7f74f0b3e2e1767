#include "model/UnitServices.h"

namespace {

// What a unit sees while nothing is installed: the missing-row text and a stage battle.
class NoServices final : public UnitServices {
 public:
  std::string getLocalStringData(int textId) const override { return "error: " + std::to_string(textId); }
  int battleType() const override { return 0; }
};

const NoServices kNoServices;
const UnitServices* installed = nullptr;

}  // namespace

const UnitServices& UnitServices::get() { return installed ? *installed : kNoServices; }

void UnitServices::install(const UnitServices* services) { installed = services; }
