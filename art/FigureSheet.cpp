#include "art/FigureSheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "art/ArtData.h"
#include "engine/core/Run.h"
#include "engine/render/Paint.h"
#include "engine/render/TextureGen.h"

namespace art {

namespace {

using namespace pitch;
using pitch::paint::rgb;

// ---- paints ---------------------------------------------------------------------------------

// What a shape leaves on the sheet: a fixed colour, or kit weights (primary, secondary, skin in
// r, g, b) that the kit layer carries.
struct Paint {
  bool kit = false;
  Color c;
};

constexpr Paint primary(float w = 1) { return {true, {w, 0, 0, 1}}; }
constexpr Paint secondary(float w = 1) { return {true, {0, w, 0, 1}}; }
constexpr Paint skin(float w = 1) { return {true, {0, 0, w, 1}}; }

constexpr float kOutlineWidth = 0.02f;  // figure units (a figure is 1.8 tall)

// ---- one cell, drawn at twice its pixel resolution ------------------------------------------

struct Sample {
  uint8_t kind = 0;  // 0 clear, 1 fixed colour, 2 kit weights
  Color c;
};

Vec2 vmin(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 vmax(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
Vec2 mixv(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

// A turn by `degrees`, worked out once for all the points it turns.
struct Turn {
  explicit Turn(float degrees) {
    const float r = degrees * kDeg2Rad;
    c = std::cos(r);
    s = std::sin(r);
  }
  Vec2 operator()(Vec2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
  float c, s;
};

// Direction at `degrees` from straight down, turning toward +x: 0 down, 90 right, 180 up.
Vec2 fromDown(float degrees) {
  const float r = degrees * kDeg2Rad;
  return {std::sin(r), -std::cos(r)};
}

class Cell {
 public:
  Cell(int pixels, float metres, Color outline)
      : n_(pixels * 2), ppm_(static_cast<float>(pixels * 2) / metres), outline_(outline) {
    samples_.resize(static_cast<size_t>(n_) * static_cast<size_t>(n_));
    originX_ = static_cast<float>(n_) * 0.5f;
    groundY_ = static_cast<float>(n_) * 0.96f;
  }
  void clear() { std::fill(samples_.begin(), samples_.end(), Sample{}); }

  void capsule(Vec2 a, Vec2 b, float ra, float rb, Paint p, bool outline = true) {
    const Vec2 ab = b - a;
    const float len2 = std::max(1e-8f, ab.sqrMagnitude());
    const float r = std::max(ra, rb);
    shape(vmin(a, b) - Vec2(r, r), vmax(a, b) + Vec2(r, r), outline, p, [&](Vec2 q, float& shade) {
      const float t = math::clamp01(Vec2::dot(q - a, ab) / len2);
      const Vec2 c = a + ab * t;
      const float rad = ra + (rb - ra) * t;
      const Vec2 off = q - c;
      shade = lightOf(off / std::max(rad, 1e-4f));
      return off.magnitude() - rad;
    });
  }

  void disc(Vec2 c, float r, Paint p, bool outline = true) { ellipse(c, r, r, 0, p, outline); }

  void ellipse(Vec2 c, float rx, float ry, float degrees, Paint p, bool outline = true) {
    const float r = std::max(rx, ry);
    const Turn in(-degrees), out(degrees);
    shape(c - Vec2(r, r), c + Vec2(r, r), outline, p, [&](Vec2 q, float& shade) {
      const Vec2 l = in(q - c);
      const Vec2 u{l.x / rx, l.y / ry};
      const float m = u.magnitude();
      shade = lightOf(out(u));
      return (m - 1) * std::min(rx, ry);
    });
  }

  // A convex polygon (either winding) with corners rounded by `round`.
  void polygon(std::initializer_list<Vec2> corners, float round, Paint p, bool outline = true) {
    std::vector<Vec2> pts(corners);
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      area += a.x * b.y - b.x * a.y;
    }
    const float wind = area >= 0 ? 1.0f : -1.0f;
    Vec2 lo = pts[0], hi = pts[0], centre;
    for (Vec2 q : pts) {
      lo = vmin(lo, q);
      hi = vmax(hi, q);
      centre += q;
    }
    centre = centre / static_cast<float>(pts.size());
    const float halfWidth = std::max(1e-3f, (hi.x - lo.x) * 0.5f);
    // Each edge's outward normal, worked out once rather than at every sample.
    std::vector<Vec2> outwards(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec2 e = (pts[(i + 1) % pts.size()] - pts[i]).normalized();
      outwards[i] = {e.y * wind, -e.x * wind};
    }
    shape(lo - Vec2(round, round), hi + Vec2(round, round), outline, p, [&](Vec2 q, float& shade) {
      float d = -1e9f;
      for (size_t i = 0; i < pts.size(); ++i) d = std::max(d, Vec2::dot(q - pts[i], outwards[i]));
      shade = 1.0f - 0.12f * math::clamp((q.x - centre.x) / halfWidth, -1.0f, 1.0f);
      return d - round;
    });
  }

  // Mirrors what has been drawn so far left to right.
  void mirror() {
    for (int y = 0; y < n_; ++y)
      for (int x = 0; x < n_ / 2; ++x) std::swap(at(x, y), at(n_ - 1 - x, y));
  }

  // Resolves 2 x 2 samples per pixel into the fixed picture and the kit layer at (x0, y0).
  void resolve(Image& base, Image& kit, int x0, int y0) const {
    const int px = n_ / 2;
    for (int y = 0; y < px; ++y) {
      const Sample* upper = &samples_[static_cast<size_t>(y * 2) * static_cast<size_t>(n_)];
      const Sample* lower = upper + n_;
      for (int x = 0; x < px; ++x) {
        const Sample* quad[4] = {upper + x * 2, upper + x * 2 + 1, lower + x * 2, lower + x * 2 + 1};
        // Most of a cell is clear.
        if ((quad[0]->kind | quad[1]->kind | quad[2]->kind | quad[3]->kind) == 0) continue;
        int fixedCount = 0, kitCount = 0;
        Color f{0, 0, 0, 0}, k{0, 0, 0, 0};
        for (const Sample* q : quad) {
          const Sample& sm = *q;
          if (sm.kind == 1) {
            ++fixedCount;
            f = f + sm.c;
          } else if (sm.kind == 2) {
            ++kitCount;
            k = k + sm.c;
          }
        }
        if (fixedCount + kitCount == 0) continue;
        // The kit layer is drawn over the fixed one; with these alphas the two together give
        // each part its share of the pixel exactly.
        const float fk = static_cast<float>(kitCount) / 4.0f, ff = static_cast<float>(fixedCount) / 4.0f;
        if (kitCount > 0) {
          const float inv = 1.0f / static_cast<float>(kitCount);
          kit.set(x0 + x, y0 + y, {k.r * inv, k.g * inv, k.b * inv, fk});
        }
        if (fixedCount > 0) {
          const float inv = 1.0f / static_cast<float>(fixedCount);
          const float alpha = fk < 1 ? std::min(1.0f, ff / (1 - fk)) : 1.0f;
          base.set(x0 + x, y0 + y, {f.r * inv, f.g * inv, f.b * inv, alpha});
        } else if (kitCount == 4) {
          base.set(x0 + x, y0 + y, {outline_.r, outline_.g, outline_.b, 1});
        }
      }
    }
  }

 private:
  Sample& at(int x, int y) {
    return samples_[static_cast<size_t>(y) * static_cast<size_t>(n_) + static_cast<size_t>(x)];
  }

  // Light from the upper left, on a surface whose normal leans by `n` (length up to 1).
  static float lightOf(Vec2 n) {
    const Vec2 light{-0.55f, 0.83f};
    return math::clamp(0.9f + 0.16f * Vec2::dot(n, light), 0.72f, 1.06f);
  }

  // Paints the samples inside a shape given by its signed distance: the outline ring first, then
  // the fill; only the shape's box is visited.
  template <class Sd>
  void shape(Vec2 lo, Vec2 hi, bool outline, Paint p, Sd&& sd) {
    const float pad = kOutlineWidth + 2 / ppm_;
    const int x0 = std::max(0, static_cast<int>((lo.x - pad) * ppm_ + originX_));
    const int x1 = std::min(n_ - 1, static_cast<int>((hi.x + pad) * ppm_ + originX_) + 1);
    const int y0 = std::max(0, static_cast<int>(groundY_ - (hi.y + pad) * ppm_));
    const int y1 = std::min(n_ - 1, static_cast<int>(groundY_ - (lo.y - pad) * ppm_) + 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Vec2 q{(static_cast<float>(x) + 0.5f - originX_) / ppm_,
                     (groundY_ - static_cast<float>(y) - 0.5f) / ppm_};
        float shade = 1;
        const float d = sd(q, shade);
        Sample& s = at(x, y);
        if (d <= 0) {
          s.kind = p.kit ? 2 : 1;
          const float k = std::min(shade, p.kit ? 1.0f : 1.06f);
          s.c = {math::clamp01(p.c.r * k), math::clamp01(p.c.g * k), math::clamp01(p.c.b * k), 1};
        } else if (outline && d <= kOutlineWidth) {
          s.kind = 1;
          s.c = outline_;
        }
      }
  }

  int n_;
  float ppm_;
  Color outline_;
  float originX_, groundY_;
  std::vector<Sample> samples_;
};

// ---- figures ---------------------------------------------------------------------------------

constexpr float kNoBat = 1e9f;

// A figure's pose in its own plane: x to the viewer's right, y up, the ground at 0, between the
// feet at x = 0. Hands, feet and the bat grip are placed; elbows and knees follow.
struct Pose {
  Vec2 pelvis{0, 0.92f};
  float lean = 0;  // degrees, toward +x
  Vec2 footL{-0.16f, 0.08f}, footR{0.16f, 0.08f};
  Vec2 handL{-0.3f, 0.72f}, handR{0.3f, 0.72f};
  float kneeL = -1, kneeR = 1;  // which way the joint bends: -1 toward -x, 1 toward +x
  float elbowL = -1, elbowR = 1;
  // How far a knee or an elbow may stand out from the line of its limb: a limb swinging toward
  // or away from the viewer is foreshortened rather than bent sideways.
  float kneeReach = 1, elbowReach = 1;
  float crouch = 0;         // bent toward or away from the viewer: a shorter torso
  float headDrop = 0;       // the head bowed
  float bat = kNoBat;       // blade direction from the grip (0 down, 90 toward +x)
  Vec2 grip;                // the top hand on the handle; both hands hold it
  bool batBehind = false;   // the blade passes behind the body
  bool ballInHand = false;  // in the right hand (the viewer's right)
  bool armLBehind = false, armRBehind = false;
  bool keeper = false;  // keeping gloves, pads and helmet
};

enum class View { Front, Back };

struct Gear {
  bool helmet = false, cap = false, hat = false;
  bool pads = false, battingGloves = false;
  bool umpire = false;
};

Pose mix(const Pose& a, const Pose& b, float t) {
  Pose p = t < 0.5f ? a : b;
  auto v = [t](Vec2 x, Vec2 y) { return x + (y - x) * t; };
  auto f = [t](float x, float y) { return x + (y - x) * t; };
  p.pelvis = v(a.pelvis, b.pelvis);
  p.lean = f(a.lean, b.lean);
  p.footL = v(a.footL, b.footL);
  p.footR = v(a.footR, b.footR);
  p.handL = v(a.handL, b.handL);
  p.handR = v(a.handR, b.handR);
  p.crouch = f(a.crouch, b.crouch);
  p.headDrop = f(a.headDrop, b.headDrop);
  if (a.bat != kNoBat && b.bat != kNoBat) {
    p.bat = f(a.bat, b.bat);
    p.grip = v(a.grip, b.grip);
  }
  return p;
}

// The middle joint of a two-bone limb from `root` toward `target`; `end` receives where the limb
// actually ends (short of a target out of reach).
Vec2 limb(Vec2 root, Vec2 target, float a, float b, float side, Vec2& end, float reach = 1) {
  Vec2 d = target - root;
  float len = d.magnitude();
  if (len < 1e-5f) {
    end = root + Vec2(0, -(a - b));
    return root + Vec2(0, -a);
  }
  const Vec2 u = d / len;
  len = math::clamp(len, std::fabs(a - b) + 1e-3f, a + b - 1e-4f);
  end = root + u * len;
  const float x = (a * a - b * b + len * len) / (2 * len);
  const float h = std::min(reach, std::sqrt(std::max(0.0f, a * a - x * x)));
  return root + u * x + Vec2(-u.y, u.x) * (h * side);
}

// The fixed colours of the figures by name; a name content does not give paints magenta, so a
// missing colour shows.
struct Palette {
  std::map<std::string, Color, std::less<>> colours;
  Color get(std::string_view name) const {
    auto it = colours.find(name);
    return it == colours.end() ? Color::magenta() : it->second;
  }
};

class FigurePainter {
 public:
  FigurePainter(Cell& cell, View view, Gear gear, const Palette& palette)
      : c_(cell), view_(view), gear_(gear), palette_(palette) {}

  void draw(const Pose& p) {
    const Vec2 up{std::sin(p.lean * kDeg2Rad), std::cos(p.lean * kDeg2Rad)};
    const Vec2 side{up.y, -up.x};
    const float torso = 0.54f * (1 - 0.3f * p.crouch);
    const Vec2 neck = p.pelvis + up * torso;
    const Vec2 head = neck + up * (0.17f - p.headDrop * 0.08f) + side * (p.headDrop * 0.02f);
    const Vec2 shoulderL = neck - up * 0.05f - side * 0.19f, shoulderR = neck - up * 0.05f + side * 0.19f;
    const Vec2 hipL = p.pelvis - side * 0.1f, hipR = p.pelvis + side * 0.1f;

    Vec2 handL = p.handL, handR = p.handR;
    Vec2 batDir;
    if (p.bat != kNoBat) {
      batDir = fromDown(p.bat);
      // The top hand on the grip, the bottom hand a glove's width down the handle.
      handL = p.grip;
      handR = p.grip + batDir * 0.085f;
    }
    Vec2 endL, endR, footEndL, footEndR;
    const Vec2 elbowL = limb(shoulderL, handL, 0.29f, 0.27f, p.elbowL, endL, p.elbowReach);
    const Vec2 elbowR = limb(shoulderR, handR, 0.29f, 0.27f, p.elbowR, endR, p.elbowReach);
    const Vec2 kneeL = limb(hipL, p.footL, 0.44f, 0.43f, p.kneeL, footEndL, p.kneeReach);
    const Vec2 kneeR = limb(hipR, p.footR, 0.44f, 0.43f, p.kneeR, footEndR, p.kneeReach);

    if (p.armLBehind) arm(shoulderL, elbowL, endL, p, false);
    if (p.armRBehind) arm(shoulderR, elbowR, endR, p, true);
    if (p.bat != kNoBat && p.batBehind) bat(p.grip, batDir);
    leg(hipL, kneeL, footEndL, -1, p);
    leg(hipR, kneeR, footEndR, 1, p);
    body(shoulderL, shoulderR, hipL, hipR, neck, up, side);
    headAndNeck(neck, head, up, p);
    if (p.bat != kNoBat && !p.batBehind) bat(p.grip, batDir);
    if (!p.armLBehind) arm(shoulderL, elbowL, endL, p, false);
    if (!p.armRBehind) arm(shoulderR, elbowR, endR, p, true);
    if (p.ballInHand) c_.disc(endR + Vec2(0.01f, 0.05f), 0.045f, fixed("ball"));
  }

 private:
  bool keeperGear(const Pose& p) const { return p.keeper; }

  void leg(Vec2 hip, Vec2 knee, Vec2 ankle, float outward, const Pose& p) {
    const Paint trousers = gear_.umpire ? fixed("umpire trousers") : primary(0.86f);
    c_.capsule(hip, knee, 0.085f, 0.07f, trousers);
    const bool pads = gear_.pads || keeperGear(p);
    if (pads) {
      c_.capsule(ankle, ankle, 0.06f, 0.06f, trousers);
      const Vec2 along = (ankle - knee).normalized();
      c_.capsule(knee - along * 0.06f, ankle - along * 0.02f, 0.082f, 0.07f, fixed("pads"));
      // The pad's vertical ridges.
      const Vec2 across{along.y, -along.x};
      for (float k : {-0.035f, 0.0f, 0.035f})
        c_.capsule(knee + across * k, ankle - along * 0.04f + across * k, 0.007f, 0.007f, fixed("pad ridges"), false);
    } else {
      c_.capsule(knee, ankle, 0.068f, 0.055f, trousers);
    }
    // Shoes point outward a little when seen from the front or behind.
    const Vec2 toe = ankle + Vec2(outward * 0.05f, -0.035f);
    c_.ellipse(toe, 0.085f, 0.045f, 0, gear_.umpire ? fixed("umpire shoes") : fixed("shoes"));
  }

  void body(Vec2 sl, Vec2 sr, Vec2 hl, Vec2 hr, Vec2 neck, Vec2 up, Vec2 side) {
    if (gear_.umpire) {
      // A long white coat over dark trousers.
      c_.polygon({sl + up * 0.02f, sr + up * 0.02f, hr + side * 0.06f - up * 0.2f, hl - side * 0.06f - up * 0.2f},
                 0.04f, fixed("coat"));
      if (view_ == View::Front)
        c_.capsule(neck - up * 0.05f, mixv(hl, hr, 0.5f) - up * 0.15f, 0.008f, 0.008f, fixed("coat seam"), false);
      return;
    }
    c_.polygon({sl + up * 0.02f, sr + up * 0.02f, hr + side * 0.02f - up * 0.05f, hl - side * 0.02f - up * 0.05f},
               0.05f, primary());
    // Collar, and a band of the second colour across the chest or the back.
    c_.ellipse(neck - up * 0.01f, 0.07f, 0.035f, std::atan2(-side.y, side.x) * -kRad2Deg, secondary(), false);
    const Vec2 bandL = mixv(sl, hl, 0.33f), bandR = mixv(sr, hr, 0.33f);
    c_.capsule(bandL + side * 0.03f, bandR - side * 0.03f, 0.018f, 0.018f, secondary(0.95f), false);
  }

  void headAndNeck(Vec2 neck, Vec2 head, Vec2 up, const Pose& p) {
    const Paint face = gear_.umpire ? fixed("umpire skin") : skin();
    c_.capsule(neck - up * 0.02f, head - up * 0.05f, 0.045f, 0.045f, face);
    const bool helmet = gear_.helmet || keeperGear(p);
    if (helmet) {
      const Paint shell = secondary(0.8f);
      if (view_ == View::Front) {
        c_.disc(head, 0.11f, face);
        eyes(head);
        c_.ellipse(head + up * 0.045f, 0.13f, 0.1f, 0, shell);
        c_.ellipse(head + up * 0.01f, 0.125f, 0.025f, 0, shell);  // the peak
        for (float k : {-0.035f, -0.07f})                         // the grille
          c_.capsule(head + Vec2(-0.1f, k), head + Vec2(0.1f, k), 0.01f, 0.01f, fixed("grille"), false);
        c_.capsule(head + Vec2(0, -0.02f), head + Vec2(0, -0.1f), 0.009f, 0.009f, fixed("grille"), false);
      } else {
        c_.ellipse(head + up * 0.01f, 0.13f, 0.125f, 0, shell);
        c_.ellipse(head - up * 0.08f, 0.09f, 0.035f, 0, secondary(0.7f));  // neck guard
      }
      return;
    }
    c_.disc(head, 0.11f, face);
    if (gear_.hat) {
      c_.ellipse(head + up * 0.06f, 0.085f, 0.065f, 0, fixed("hat"));
      c_.ellipse(head + up * 0.03f, 0.17f, 0.03f, 0, fixed("hat"));
      c_.capsule(head + up * 0.05f + Vec2(-0.08f, 0), head + up * 0.05f + Vec2(0.08f, 0), 0.012f, 0.012f,
                 fixed("hat band"), false);
      if (view_ == View::Front) eyes(head);
      return;
    }
    if (view_ == View::Front) {
      eyes(head);
    } else {
      c_.ellipse(head + up * 0.02f, 0.105f, 0.095f, 0, fixed("hair"), false);  // hair
    }
    if (gear_.cap) {
      c_.ellipse(head + up * 0.055f, 0.112f, 0.07f, 0, secondary());
      if (view_ == View::Front) c_.ellipse(head + up * 0.03f, 0.13f, 0.028f, 0, secondary(0.75f));
    } else if (view_ == View::Front) {
      c_.ellipse(head + up * 0.08f, 0.1f, 0.045f, 0, fixed("hair"), false);
    }
  }

  void eyes(Vec2 head) {
    c_.disc(head + Vec2(-0.038f, 0.0f), 0.013f, fixed("eyes"), false);
    c_.disc(head + Vec2(0.038f, 0.0f), 0.013f, fixed("eyes"), false);
  }

  void arm(Vec2 shoulder, Vec2 elbow, Vec2 hand, const Pose& p, bool right) {
    (void)right;
    if (gear_.umpire) {
      c_.capsule(shoulder, elbow, 0.055f, 0.048f, fixed("coat"));
      c_.capsule(elbow, hand, 0.045f, 0.038f, fixed("coat cuff"));
      c_.disc(hand, 0.042f, fixed("umpire skin"));
      return;
    }
    c_.capsule(shoulder, elbow, 0.058f, 0.05f, secondary());
    c_.capsule(elbow, hand, 0.046f, 0.038f, skin());
    if (keeperGear(p))
      c_.ellipse(hand, 0.075f, 0.068f, 0, fixed("keeping gloves"));
    else if (gear_.battingGloves)
      c_.disc(hand, 0.052f, fixed("batting gloves"));
    else
      c_.disc(hand, 0.04f, skin());
  }

  void bat(Vec2 grip, Vec2 dir) {
    const Vec2 across{dir.y, -dir.x};
    c_.capsule(grip - dir * 0.1f, grip + dir * 0.16f, 0.02f, 0.02f, fixed("handle"));
    const Vec2 a = grip + dir * 0.15f, b = grip + dir * 0.8f;
    c_.polygon({a - across * 0.05f, a + across * 0.05f, b + across * 0.058f, b - across * 0.058f}, 0.012f,
               fixed("blade"));
    // The edge of the blade, and a maker's band.
    c_.capsule(a + across * 0.045f, b + across * 0.052f, 0.008f, 0.008f, fixed("blade edge"), false);
    c_.capsule(mixv(a, b, 0.35f) - across * 0.045f, mixv(a, b, 0.35f) + across * 0.045f, 0.016f, 0.016f, secondary(),
               false);
  }

  Paint fixed(std::string_view name) const { return {false, palette_.get(name)}; }

  Cell& c_;
  View view_;
  Gear gear_;
  const Palette& palette_;
};

// ---- the roles' frames ------------------------------------------------------------------------

struct Frame {
  Pose pose;
  View view = View::Front;
  bool mirror = false;
};

struct Role {
  int cellPixels = 192;
  int columns = 8;
  Gear gear;
  std::vector<Frame> frames;
  Palette palette;
};

// ---- reading the roles from content --------------------------------------------------------

// The running cycle of a role: a pose for each quarter turn.
struct Stride {
  float height = 0.9f, bob = 0.03f, sway = 2, feet = 0.12f, ground = 0.08f, lift = 0.38f, pump = 0.3f;
  Vec2 hands{0.3f, 0.95f};
  float kneeReach = 1, elbowReach = 1;
  bool ballInHand = false;

  Pose at(int quarterTurns) const {
    Pose p;
    const float phase = static_cast<float>(quarterTurns) * kPi / 2;
    p.ballInHand = ballInHand;
    const float s = std::sin(phase), c = std::cos(phase);
    p.pelvis = {0.0f, height + bob * std::fabs(c)};
    p.lean = sway * s;
    p.footL = {-feet, ground + std::max(0.0f, s) * lift};
    p.footR = {feet, ground + std::max(0.0f, -s) * lift};
    p.kneeReach = kneeReach;
    p.elbowReach = elbowReach;
    p.handL = {-hands.x, hands.y + pump * std::max(0.0f, -s)};
    p.handR = {hands.x, hands.y + pump * std::max(0.0f, s)};
    return p;
  }
};

void readPoseFields(const json& e, Pose& p) {
  readVec2(e, "pelvis", p.pelvis);
  readFloat(e, "lean", p.lean);
  readVec2(e, "footL", p.footL);
  readVec2(e, "footR", p.footR);
  readVec2(e, "handL", p.handL);
  readVec2(e, "handR", p.handR);
  readFloat(e, "kneeL", p.kneeL);
  readFloat(e, "kneeR", p.kneeR);
  readFloat(e, "elbowL", p.elbowL);
  readFloat(e, "elbowR", p.elbowR);
  readFloat(e, "kneeReach", p.kneeReach);
  readFloat(e, "elbowReach", p.elbowReach);
  readFloat(e, "crouch", p.crouch);
  readFloat(e, "headDrop", p.headDrop);
  readFloat(e, "bat", p.bat);
  readVec2(e, "grip", p.grip);
  for (auto [key, flag] : {std::pair<const char*, bool*>{"batBehind", &p.batBehind},
                           {"ballInHand", &p.ballInHand},
                           {"armLBehind", &p.armLBehind},
                           {"armRBehind", &p.armRBehind},
                           {"keeper", &p.keeper}})
    if (auto it = e.find(key); it != e.end() && it->is_boolean()) *flag = it->get<bool>();
}

class PoseReader {
 public:
  PoseReader(const json& poses, const Stride& stride) : poses_(poses), stride_(stride) {}

  // The pose an entry describes: a name of the role's poses or a pose of its own.
  bool read(const json& e, Pose& out, int depth = 0) {
    if (depth > 32) return false;  // a pose that comes from itself
    if (e.is_string()) return named(e.get<std::string>(), out, depth);
    if (!e.is_object()) return false;
    Pose p;
    if (auto from = e.find("from"); from != e.end()) {
      if (!read(*from, p, depth + 1)) return false;
    } else if (auto k = e.find("stride"); k != e.end()) {
      long long turns = 0;
      if (!jsonWholeNumber(*k, 0, 1000, turns)) return false;
      p = stride_.at(static_cast<int>(turns));
    } else if (auto m = e.find("mix"); m != e.end()) {
      Pose a, b;
      float t = 0;
      if (!m->is_array() || m->size() != 3 || !read((*m)[0], a, depth + 1) || !read((*m)[1], b, depth + 1) ||
          !jsonFloat((*m)[2], t))
        return false;
      p = mix(a, b, t);
    }
    readPoseFields(e, p);
    out = p;
    return true;
  }

 private:
  bool named(const std::string& name, Pose& out, int depth) {
    if (auto it = done_.find(name); it != done_.end()) {
      out = it->second;
      return true;
    }
    auto it = poses_.is_object() ? poses_.find(name) : poses_.end();
    if (it == poses_.end() || !read(*it, out, depth + 1)) return false;
    done_.emplace(name, out);
    return true;
  }
  const json& poses_;
  const Stride& stride_;
  std::map<std::string, Pose> done_;
};

View viewOf(const json& e, View fallback) {
  if (!e.is_string()) return fallback;
  return e.get<std::string>() == "back" ? View::Back : e.get<std::string>() == "front" ? View::Front : fallback;
}

// The role as assets/art/cricketers.json describes it; false for a role it does not list.
bool roleFor(std::string_view name, Role& out) {
  const json& doc = artFile("cricketers").doc;
  const json& roles = doc.value("roles", json::object());
  auto it = roles.is_object() ? roles.find(std::string(name)) : roles.end();
  if (it == roles.end() || !it->is_object()) return false;
  const json& r = *it;
  Role role;
  if (auto c = doc.find("colours"); c != doc.end() && c->is_object())
    for (auto entry = c->begin(); entry != c->end(); ++entry) {
      Color k;
      if (readColor(entry.value(), k)) role.palette.colours[entry.key()] = k;
    }
  long long n = 0;
  if (auto c = r.find("cell"); c != r.end() && jsonWholeNumber(*c, 16, 1024, n)) role.cellPixels = static_cast<int>(n);
  if (auto c = r.find("columns"); c != r.end() && jsonWholeNumber(*c, 1, 64, n)) role.columns = static_cast<int>(n);
  if (auto g = r.find("gear"); g != r.end() && g->is_array())
    for (const json& item : *g) {
      const std::string gear = item.is_string() ? item.get<std::string>() : "";
      for (auto [key, flag] : {std::pair<const char*, bool*>{"helmet", &role.gear.helmet},
                               {"cap", &role.gear.cap},
                               {"hat", &role.gear.hat},
                               {"pads", &role.gear.pads},
                               {"battingGloves", &role.gear.battingGloves},
                               {"umpire", &role.gear.umpire}})
        if (gear == key) *flag = true;
    }
  Stride stride;
  if (auto st = r.find("stride"); st != r.end() && st->is_object()) {
    readFloat(*st, "height", stride.height);
    readFloat(*st, "bob", stride.bob);
    readFloat(*st, "sway", stride.sway);
    readFloat(*st, "feet", stride.feet);
    readFloat(*st, "ground", stride.ground);
    readFloat(*st, "lift", stride.lift);
    readFloat(*st, "pump", stride.pump);
    readVec2(*st, "hands", stride.hands);
    readFloat(*st, "kneeReach", stride.kneeReach);
    readFloat(*st, "elbowReach", stride.elbowReach);
    stride.ballInHand = st->value("ballInHand", false);
  }
  const View view = viewOf(r.value("view", json()), View::Front);
  const json poseList = r.value("poses", json::object());
  PoseReader poses(poseList, stride);
  if (auto f = r.find("frames"); f != r.end() && f->is_array())
    for (const json& e : *f) {
      Frame frame;
      frame.view = view;
      if (e.is_object()) {
        frame.view = viewOf(e.value("view", json()), view);
        frame.mirror = e.value("mirror", false);
      }
      const json& pose = e.is_object() && e.contains("pose") ? e["pose"] : e;
      if (!poses.read(pose, frame.pose)) continue;
      role.frames.push_back(frame);
    }
  if (role.frames.empty()) return false;
  out = std::move(role);
  return true;
}

struct Sheet {
  Image base, kit;
};

constexpr float kCellMetres = 2.7f;
constexpr int kPad = 2;  // clear pixels round every cell, so filtering never reaches a neighbour

// Where a role's cells lie: the sheet's size and each frame's cell, from the bottom-left.
struct Layout {
  int width = 0, height = 0, step = 0, columns = 1;
  std::vector<Rect> frames;
};

Layout layout(const Role& role) {
  Layout l;
  l.step = role.cellPixels + 2 * kPad;
  const int count = static_cast<int>(role.frames.size());
  l.columns = std::min(role.columns, count);
  const int rows = (count + l.columns - 1) / l.columns;
  l.width = l.columns * l.step;
  l.height = rows * l.step;
  for (int i = 0; i < count; ++i) {
    const int x0 = (i % l.columns) * l.step + kPad, y0 = (i / l.columns) * l.step + kPad;
    // Cells are addressed from the bottom-left, image rows from the top.
    l.frames.push_back({static_cast<float>(x0), static_cast<float>(l.height - y0 - role.cellPixels),
                        static_cast<float>(role.cellPixels), static_cast<float>(role.cellPixels)});
  }
  return l;
}

Sheet paint(const Role& role) {
  const Layout l = layout(role);
  Sheet s;
  s.base = Image(l.width, l.height, Color::clear());
  s.kit = Image(l.width, l.height, Color::clear());
  Cell cell(role.cellPixels, kCellMetres, role.palette.get("outline"));
  for (size_t i = 0; i < role.frames.size(); ++i) {
    const Frame& f = role.frames[i];
    cell.clear();
    FigurePainter(cell, f.view, role.gear, role.palette).draw(f.pose);
    if (f.mirror) cell.mirror();
    const int n = static_cast<int>(i);
    cell.resolve(s.base, s.kit, (n % l.columns) * l.step + kPad, (n / l.columns) * l.step + kPad);
  }
  return s;
}

// Painting a sheet takes a few milliseconds, so each is painted once a run and every fresh
// texture of it (tests clear the texture cache often) copies it.
struct Sheets {
  std::unordered_map<std::string, std::shared_ptr<const Sheet>> byRole;
};

std::shared_ptr<const Sheet> painted(const std::string& roleName) {
  auto& sheets = pitch::Run::current().get<Sheets>().byRole;
  auto it = sheets.find(roleName);
  if (it != sheets.end()) return it->second;
  Role role;
  roleFor(roleName, role);
  auto sheet = std::make_shared<const Sheet>(paint(role));
  sheets.emplace(roleName, sheet);
  return sheet;
}

}  // namespace

TexturePtr generateFigureSheet(std::string_view roleName) {
  Role role;
  if (!roleFor(roleName, role)) return nullptr;
  const Layout l = layout(role);
  const std::string name(roleName);
  auto kit = pitch::textures::lazyPicture(l.width, l.height, [name] { return painted(name)->kit; });
  kit->repeat = false;
  auto t = pitch::textures::lazyPicture(l.width, l.height, [name] { return painted(name)->base; });
  t->repeat = false;
  t->frames = l.frames;
  t->kitLayer = std::move(kit);
  return t;
}

void addFigureSheets() {
  // Raise with any change to how a figure is painted; the poses stamp themselves.
  constexpr uint32_t kVersion = 1;
  pitch::textures::addGenerator(
      "figures",
      [](const pitch::textures::Args& parts) -> TexturePtr {
        return parts.size() == 2 ? generateFigureSheet(pitch::textures::lower(parts[1])) : nullptr;
      },
      [] { return kVersion * 2654435761U ^ artFile("cricketers").stamp; });
}

}  // namespace art
