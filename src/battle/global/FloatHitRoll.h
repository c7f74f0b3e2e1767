#pragma once
// The blow's roll (0.7 to 1.3 times the base, never below 1) computed in single precision on a
// single-precision base, with one float draw; the double form is rollHitValue.

float rollHitValueFloat(float base);
