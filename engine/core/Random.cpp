/*
 * Produces repeatable random numbers: reseed() expands one 64-bit seed into the four state words,
 * next() steps them, and value() and range() build their results from it.
 */
#include "engine/core/Random.h"

#include "engine/core/Run.h"

namespace pitch {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomStream::reseed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // Each splitmix() call advances x, so the four words differ and even seed 0 avoids the all-zero
  // state, which next() could never leave.
  for (uint64_t& w : s_) w = splitmix(x);
}

uint64_t RandomStream::next() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

float RandomStream::value() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(next() >> 40) / static_cast<float>((1u << 24) - 1);
}

int RandomStream::range(int a, int b) {
  // An empty range returns without drawing, so the stream does not advance.
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(next() % span));
}

namespace random {
RandomStream& stream() { return Run::current().get<RandomStream>(); }
}  // namespace random

}  // namespace pitch
