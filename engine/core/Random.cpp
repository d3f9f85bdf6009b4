#include "engine/core/Random.h"

namespace pitch::random {

namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same on every platform, unlike the
// standard distributions whose results differ between library implementations.
struct Generator {
  uint64_t s[4];
  uint64_t seedValue;
};

Generator& gen() {
  static Generator g = [] {
    Generator x{};
    x.seedValue = 0;
    return x;
  }();
  return g;
}

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct AutoSeed {
  AutoSeed() { seed(0); }
} autoSeed;
}  // namespace

void seed(uint64_t s) {
  Generator& g = gen();
  g.seedValue = s;
  uint64_t x = s;
  for (uint64_t& w : g.s) w = splitmix(x);
}

uint64_t currentSeed() { return gen().seedValue; }

uint64_t next() {
  uint64_t* s = gen().s;
  const uint64_t result = rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  return result;
}

float value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float range(float a, float b) { return a + (b - a) * value(); }

int range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(next() % span));
}

}  // namespace pitch::random
