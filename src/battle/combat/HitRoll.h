#pragma once
// The raw value of a blow: 0.7 to 1.3 times the attacker's attack value, never below 1.

// One double draw from the shared engine.
double rollHitValue(double attackValue);
