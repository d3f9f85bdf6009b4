#pragma once
// The game's random numbers: one generator type (xoshiro256** seeded through splitmix64), the
// same on every platform, unlike the standard distributions whose results differ between library
// implementations. The game draws from one seedable stream, so a run can be replayed exactly;
// cosmetic effects keep streams of their own so that they never shift the game's draws.

#include <cstdint>

namespace pitch {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 0) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  uint64_t next();
  // Uniform float in [0, 1], both ends included.
  float value();
  // Uniform float in [a, b], both ends included.
  float range(float a, float b) { return a + (b - a) * value(); }
  // Uniform integer in [a, b), b excluded; returns a when b <= a.
  int range(int a, int b);

 private:
  uint64_t s_[4];
  uint64_t seed_ = 0;
};

namespace random {
// The game's own stream, the run's: each run starts it from seed 0 and seeds it as it starts.
RandomStream& stream();
inline void seed(uint64_t s) { stream().reseed(s); }
inline uint64_t currentSeed() { return stream().seed(); }
inline float range(float a, float b) { return stream().range(a, b); }
inline int range(int a, int b) { return stream().range(a, b); }
inline float value() { return stream().value(); }
inline uint64_t next() { return stream().next(); }
}  // namespace random

}  // namespace pitch
