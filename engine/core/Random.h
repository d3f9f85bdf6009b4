#pragma once
// The one random generator of the whole game, seedable so that a run can be replayed exactly.

#include <cstdint>

namespace pitch::random {
void seed(uint64_t s);
uint64_t currentSeed();
// Uniform float in [a, b], both ends included.
float range(float a, float b);
// Uniform integer in [a, b), b excluded; returns a when b <= a.
int range(int a, int b);
// Uniform float in [0, 1].
float value();
uint64_t next();
}  // namespace pitch::random
