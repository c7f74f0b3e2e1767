#pragma once
// The player's team damage meter on the battle board: the damage of the current battle second, the
// per-second samples it averages, and the average and best damage per second.
#include <vector>

struct TeamDamage {
  std::vector<double> teamDpsSamples;  // the last 21 battle seconds
  double teamSecondDamage = 0;
  double teamBestDps = 0;
  double teamDps = 0;
};
