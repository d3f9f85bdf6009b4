// The 3D scale follows the frames' durations: a model renderer whose frame costs a fixed part
// plus a part that grows with the pixels drawn stands in for a slow machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/RenderScaleGovernor.h"

using pitch::RenderScaleGovernor;

namespace {

constexpr double kPeriod = 1.0 / 30;

// Frame cost in seconds at `scale` for a renderer that needs `fill` seconds for the full size.
double cost(double fill, float scale) { return 0.004 + fill * scale * scale; }

struct Played {
  int late = 0;  // frames over 34 ms after the first `settle` frames
  float scale = 1;
};

Played play(RenderScaleGovernor& g, double fill, int frames, int settle) {
  Played r;
  for (int i = 0; i < frames; ++i) {
    const double c = cost(fill, g.scale());
    if (i >= settle && c > 0.034) ++r.late;
    r.scale = g.frame(c, kPeriod);
  }
  return r;
}

}  // namespace

TEST(RenderScaleGovernor, SettlesWhereTheFramesFitAndStaysThere) {
  struct Case {
    const char* name;
    double fill;  // seconds to fill the full size
    float lowest, highest;
  };
  // A machine with room to spare, one a little short, a software rasteriser that needs half the
  // pixels, and one too slow for even the lowest scale.
  for (const Case& c : {Case{"fast", 0.01, 0.5f, 1}, Case{"a little short", 0.036, 0.5f, 1},
                        Case{"software", 0.07, 0.5f, 1}, Case{"hopeless", 0.5, 0.5f, 1}}) {
    SCOPED_TRACE(c.name);
    RenderScaleGovernor g({c.lowest, c.highest, 1});
    const Played r = play(g, c.fill, 3000, 600);
    EXPECT_GE(r.scale, c.lowest);
    EXPECT_LE(r.scale, c.highest);
    if (cost(c.fill, c.lowest) > 0.034) {
      EXPECT_EQ(r.scale, c.lowest) << "as small as it may be";
      continue;
    }
    EXPECT_EQ(r.late, 0) << "settled frames fit the period";
    // Not smaller than it needs: one step up would be late, or it is at the top already.
    EXPECT_TRUE(r.scale == c.highest || cost(c.fill, r.scale * 1.06f) > kPeriod * 0.6) << r.scale;
  }
}

TEST(RenderScaleGovernor, OneHiccupLeavesTheScaleAlone) {
  RenderScaleGovernor g;
  for (int i = 0; i < 300; ++i) g.frame(i % 100 == 50 ? 0.2 : 0.02, kPeriod);
  EXPECT_EQ(g.scale(), 1.0f);
}

TEST(RenderScaleGovernor, TheCapHoldsAndALowerCapPullsTheScaleDown) {
  RenderScaleGovernor g({0.25f, 2.0f / 3, 1});
  EXPECT_FLOAT_EQ(g.scale(), 2.0f / 3) << "the start is within the cap";
  for (int i = 0; i < 1000; ++i) g.frame(0.001, kPeriod);
  EXPECT_FLOAT_EQ(g.scale(), 2.0f / 3) << "room to spare never goes past the cap";
  g.setHighest(0.5f);
  EXPECT_FLOAT_EQ(g.scale(), 0.5f);
  g.setHighest(1);
  for (int i = 0; i < 3000; ++i) g.frame(0.001, kPeriod);
  EXPECT_FLOAT_EQ(g.scale(), 1.0f) << "a raised cap is reached again, slowly";
}

TEST(RenderScaleGovernor, FromTheTimeBetweenAPagesFramesItHoldsTheRateProbingUpNowAndThen) {
  // A page sees only when its frames come: two refreshes of a 60 Hz display when drawing keeps
  // up, three or more when it does not. Drawing the full size takes 70 ms.
  RenderScaleGovernor::Settings s{1.0f / 3, 2.0f / 3, 2.0f / 3};
  s.late = 1.25;
  s.room = 1.1;
  RenderScaleGovernor g(s);
  constexpr double kRefresh = 1.0 / 60;
  int late = 0, frames = 0;
  for (int i = 0; i < 6000; ++i) {
    const double drawn = cost(0.07, g.scale());
    const double interval = std::max(2.0, std::ceil(drawn / kRefresh)) * kRefresh;
    if (i >= 600) {
      ++frames;
      if (interval > kPeriod * 1.25) ++late;
    }
    g.frame(interval, kPeriod);
  }
  EXPECT_LT(late, frames / 20) << "at most one frame in twenty late once settled";
  EXPECT_LT(g.scale(), 2.0f / 3);
  EXPECT_GE(g.scale(), 1.0f / 3);
}
