#pragma once
// The random spread of a hit around its base value: 0.7 to 1.3 times the base, never below 1. The
// factors are the single-precision 0.7 and 1.3; the double form widens them, as the rolls of the
// fighters' impacts do.

// One double draw in [0, 1) from the shared engine.
double rollOnBase(double base);
// The same in single precision on a single-precision base, with one float draw.
float rollOnBaseFloat(float base);
