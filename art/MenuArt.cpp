/*
 * Paints the menus' pictures and registers a generator for each kind. A request arrives as name
 * parts; menuArt checks them, works out size and colour, and hands lazyPicture a closure that does
 * the painting. Buttons and panels are built from signed distances through Painter, the stadium
 * and the glow pixel by pixel. Symbols come from content: symbolSteps finds a step list, drawSteps
 * walks it, and readShape turns each JSON shape into an Sd that the painter samples. Malformed
 * requests give a null texture, while malformed steps inside a symbol are skipped one by one.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "art/ArtData.h"
#include "art/Generators.h"
#include "engine/render/Paint.h"
#include "engine/render/TextureGen.h"

namespace art {

namespace {

using namespace pitch;
using namespace pitch::paint;
using pitch::textures::Args;
using pitch::textures::colorArg;
using pitch::textures::intArg;
using pitch::textures::lazyPicture;
using pitch::textures::lower;

// Digits only, so signs and blanks fail, and the limit of four characters caps the value at 9999,
// far from overflow. On failure out may hold a partial value: "12a" leaves 12 there.
bool parseWhole(std::string_view t, int& out) {
  if (t.empty() || t.size() > 4) return false;
  out = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// Reads "320x48" as w = 320, h = 48. The split is at the first x, so a second one ends up in the
// height and fails as a non-digit. Each side must be 8 to 2048 pixels; button relies on the lower
// limit.
bool parseSize(std::string_view s, int& w, int& h) {
  const size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  return parseWhole(s.substr(0, x), w) && parseWhole(s.substr(x + 1), h) && w >= 8 && h >= 8 && w <= 2048 && h <= 2048;
}

// ---- buttons and panels --------------------------------------------------------------------

Image button(Color base, int w, int h, float radiusPx) {
  // Shapes are measured in units of the shorter side, so pixel sizes are divided by s: 320x48
  // gives s = 48, W = 6.67 and H = 1.
  Painter p(w, h);
  const float s = static_cast<float>(std::min(w, h));
  const float W = static_cast<float>(w) / s, H = static_cast<float>(h) / s, r = radiusPx / s;
  const float lip = 5.0f / s;  // the darker edge under the face that makes it look raised
  const Vec2 c{W / 2, H / 2};
  const Box all{0, 0, W, H};
  // The dark body fills the whole outline first and the face then covers all but the lip at the
  // bottom. The half-pixel inset leaves room for the antialiased edge inside the picture.
  p.fill(shape([&](Vec2 q) { return sdBox(q, c, {W / 2 - 0.5f / s, H / 2 - 0.5f / s}, r); }, all), shade(base, 0.62f));
  const Vec2 faceC{W / 2, (H - lip) / 2};
  const Vec2 faceHalf{W / 2 - 0.5f / s, (H - lip) / 2 - 0.5f / s};
  const Color top = shade(base, 1.22f), bottom = shade(base, 0.92f);
  // The gradient divides by H - lip, which stays positive because the height is at least 8 pixels
  // and the lip takes 5.
  p.fill(shape([&](Vec2 q) { return sdBox(q, faceC, faceHalf, r); }, all),
         [&](Vec2 q) { return mix(top, bottom, std::clamp(q.y / (H - lip), 0.0f, 1.0f)); });
  // A thin highlight along the top of the face.
  p.fill(shape(
             [&](Vec2 q) {
               const float outer = sdBox(q, faceC, faceHalf, r);
               const float inner = sdBox(q, {faceC.x, faceC.y + 2.5f / s}, faceHalf, r);
               // Taking the maximum with the negated inner distance subtracts the same face moved
               // down 2.5 pixels, which leaves a crescent along the top edge and round the upper
               // corners.
               return std::max(outer, -inner);
             },
             Box{0, 0, W, faceC.y - faceHalf.y + r + 4.0f / s}),
         Color{1, 1, 1, 0.35f});
  return p.image();
}

// Uses the same shorter-side units as button, but with a flat outline: one gradient fill and then
// a translucent rim.
Image panel(Color base, int w, int h, float radiusPx) {
  Painter p(w, h);
  const float s = static_cast<float>(std::min(w, h));
  const float W = static_cast<float>(w) / s, H = static_cast<float>(h) / s, r = radiusPx / s;
  const Vec2 c{W / 2, H / 2}, half{W / 2 - 0.5f / s, H / 2 - 0.5f / s};
  const Color top = shade(base, 1.15f), bottom = shade(base, 0.85f);
  p.fill(shape([&](Vec2 q) { return sdBox(q, c, half, r); }, Box{0, 0, W, H}),
         [&](Vec2 q) { return mix(top, bottom, std::clamp(q.y / H, 0.0f, 1.0f)); });
  // The rim, in four strips that do not overlap, so the middle is never visited.
  const float rim = 2.0f / s, band = r + rim + 2.0f / s;
  // The outline minus a copy inset by the rim's width. The inner corner radius shrinks by the same
  // amount to keep the rim even round corners, and stops at 0 for square ones.
  const auto rimShape = [&](Vec2 q) {
    return std::max(sdBox(q, c, half, r), -sdBox(q, c, {half.x - rim, half.y - rim}, std::max(0.0f, r - rim)));
  };
  const Color light{1, 1, 1, 0.22f};
  const float edge = 1.0f / s;  // the painter widens each box by a pixel
  p.fill(shape(rimShape, Box{0, 0, W, band}), light);
  p.fill(shape(rimShape, Box{0, H - band, W, H}), light);
  // The gap of two pixels allows for both widened boxes. With an 18 pixel radius the band is 22:
  // the top strip reaches 23, and this one starts at 24, widened to 23. An overlap would blend the
  // translucent white twice and show as a brighter patch.
  p.fill(shape(rimShape, Box{0, band + 2 * edge, band, H - band - 2 * edge}), light);
  p.fill(shape(rimShape, Box{W - band, band + 2 * edge, W, H - band - 2 * edge}), light);
  return p.image();
}

// ---- icons -------------------------------------------------------------------------------

std::vector<Vec2> star(Vec2 c, float outer, float inner, int points = 5) {
  std::vector<Vec2> v;
  for (int i = 0; i < points * 2; ++i) {
    const float a = (static_cast<float>(i) * 180.0f / static_cast<float>(points) - 90.0f) * kDeg2Rad;
    const float r = (i % 2 == 0) ? outer : inner;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}

// ---- symbols, drawn as assets/art/symbols.json describes them -----------------------------

// A shape read from content: a signed distance in the picture's unit square.
struct Sd {
  enum class Kind { Circle, Ring, Segment, Box, Polygon, Union, Intersect, Outside, Turned, Above, Below };
  // readShape fills Sd by position with brace lists, so the order kind, a, b, r, t must be kept
  // when fields are added or moved.
  Kind kind = Kind::Circle;
  Vec2 a, b;                 // centre or ends; for a box its half size in b
  // For Below, r is neither of these but the height of the dividing line.
  float r = 0, t = 0;        // radius or corner; a ring's half width
  float squash = 0;          // a ring narrowed that many times across
  float degrees = 0;         // turned
  std::vector<Vec2> points;  // polygon
  std::vector<float> cuts;   // above: the values whose sum is the line
  std::vector<Sd> kids;

  // Negative inside, positive outside. The kinds that combine or alter shapes read kids[0]
  // unchecked, and Polygon needs its points; readShape guarantees both by refusing empty lists.
  float operator()(Vec2 q) const {
    switch (kind) {
      case Kind::Circle:
        return sdCircle(q, a, r);
      case Kind::Ring:
        // Stretching x by squash before measuring narrows the ring: radius 0.4 with squash 2
        // crosses at 0.2 either side of the centre. Dividing afterwards undoes the stretch in the
        // distance, so the line keeps its half width t at the sides.
        if (squash > 0) return std::fabs(sdCircle({(q.x - a.x) * squash + a.x, q.y}, a, r)) / squash - t;
        return std::fabs(sdCircle(q, a, r)) - t;
      case Kind::Segment:
        return sdSegment(q, a, b, r);
      case Kind::Box:
        return sdBox(q, a, b, r);
      case Kind::Polygon:
        return sdPolygon(q, points);
      case Kind::Union: {
        float d = kids[0](q);
        // The nearest child decides, so a point inside one child is inside the union; Intersect
        // takes the maximum, which is negative only where every child is.
        for (size_t i = 1; i < kids.size(); ++i) d = std::min(d, kids[i](q));
        return d;
      }
      case Kind::Intersect: {
        float d = kids[0](q);
        for (size_t i = 1; i < kids.size(); ++i) d = std::max(d, kids[i](q));
        return d;
      }
      case Kind::Outside:
        return -kids[0](q);
      case Kind::Turned:
        // The query point is rotated, not the child, so the shape appears turned the opposite way
        // to the one rotate moves a point.
        return kids[0](rotate(q, a, degrees));
      case Kind::Above: {
        // y grows downward, so the distance is negative for points higher in the picture than the
        // line. Cuts of 0.5 and 0.1 put that line at 0.6.
        float d = q.y;
        for (float c : cuts) d -= c;
        return d;
      }
      case Kind::Below:
        return r - q.y;
    }
    return 1;
  }

  // A plain shape's box; a combined one is painted everywhere.
  Box box() const {
    switch (kind) {
      case Kind::Circle:
        return {a.x - r, a.y - r, a.x + r, a.y + r};
      case Kind::Ring:
        // A squash below 1 widens the ring instead, past the plain ring's box: 0.5 doubles its
        // reach across.
        if (squash > 0) return kEverywhere;
        return {a.x - r - t, a.y - r - t, a.x + r + t, a.y + r + t};
      case Kind::Segment:
        return {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
      case Kind::Box:
        return {a.x - b.x, a.y - b.y, a.x + b.x, a.y + b.y};
      case Kind::Polygon: {
        // Starts inside out, so the first corner replaces all four limits.
        Box bx{1e9f, 1e9f, -1e9f, -1e9f};
        for (Vec2 q : points)
          bx = {std::min(bx.x0, q.x), std::min(bx.y0, q.y), std::max(bx.x1, q.x), std::max(bx.y1, q.y)};
        return bx;
      }
      default:
        return kEverywhere;
    }
  }
};

// The numbers of an array, or none when it is not one of numbers.
std::vector<float> numbers(const json& j) {
  std::vector<float> out;
  if (!j.is_array()) return out;
  for (const json& v : j) {
    float f;
    // Drops what was already read, so a list with one bad entry fails the callers' length checks
    // instead of passing as a shorter list.
    if (!jsonFloat(v, f)) return {};
    out.push_back(f);
  }
  return out;
}

using Place = std::function<Vec2(Vec2)>;

// Turns one JSON object into an Sd, recursing for children and giving up beyond depth 16. Only
// positions go through place; radii, half sizes and the lines of above and below are taken as
// written. out is touched only on success.
bool readShape(const json& j, const Place& place, Sd& out, int depth = 0) {
  if (!j.is_object() || depth > 16) return false;
  Sd s;
  auto kidsOf = [&](const json& list) {
    // An empty list is refused here, which is what lets Sd read kids[0] without a check. One bad
    // child fails the whole shape.
    if (!list.is_array() || list.empty()) return false;
    for (const json& k : list) {
      Sd kid;
      if (!readShape(k, place, kid, depth + 1)) return false;
      s.kids.push_back(std::move(kid));
    }
    return true;
  };
  // The order matters when an object holds several of these keys: the first in this table wins, so
  // one with both "circle" and "box" is read as a circle.
  static const char* const kKinds[] = {"circle", "ring",      "segment", "box",    "polygon", "star",
                                       "union",  "intersect", "outside", "turned", "above",   "below"};
  const char* kind = nullptr;
  for (const char* k : kKinds)
    if (j.contains(k)) {
      kind = k;
      break;
    }
  if (!kind) return false;
  const json* v = &j[kind];
  const std::string_view is = kind;
  if (is == "circle") {
    const auto n = numbers(*v);
    if (n.size() != 3) return false;
    // Replaces the whole of s, so optional keys have to be read after such an assignment, as the
    // ring does with squash.
    s = {Sd::Kind::Circle, place({n[0], n[1]}), {}, n[2]};
  } else if (is == "ring") {
    const auto n = numbers(*v);
    if (n.size() != 4) return false;
    s = {Sd::Kind::Ring, place({n[0], n[1]}), {}, n[2], n[3]};
    readFloat(j, "squash", s.squash);
  } else if (is == "segment") {
    const auto n = numbers(*v);
    if (n.size() != 5) return false;
    s = {Sd::Kind::Segment, place({n[0], n[1]}), place({n[2], n[3]}), n[4]};
  } else if (is == "box") {
    const auto n = numbers(*v);
    if (n.size() != 5) return false;
    // Only the centre is placed, so a box inside a turning repeat travels round but stays upright.
    // A polygon has each corner placed and turns with it.
    s = {Sd::Kind::Box, place({n[0], n[1]}), {n[2], n[3]}, n[4]};
  } else if (is == "polygon") {
    s.kind = Sd::Kind::Polygon;
    if (!v->is_array() || v->size() < 3) return false;
    for (const json& corner : *v) {
      const auto n = numbers(corner);
      if (n.size() != 2) return false;
      s.points.push_back(place({n[0], n[1]}));
    }
  } else if (is == "star") {
    const auto n = numbers(*v);
    float ratio = 0;
    // With three numbers the inner radius is a share of the outer: [0.5, 0.5, 0.4] and ratio 0.5
    // give 0.2. Four numbers state both radii, and ratio is then not read.
    if (n.size() == 3 && readFloat(j, "ratio", ratio)) {
      s.points = star(place({n[0], n[1]}), n[2], n[2] * ratio);
    } else if (n.size() == 4) {
      s.points = star(place({n[0], n[1]}), n[2], n[3]);
    } else {
      return false;
    }
    s.kind = Sd::Kind::Polygon;
  } else if (is == "union") {
    s.kind = Sd::Kind::Union;
    if (!kidsOf(*v)) return false;
  } else if (is == "intersect") {
    s.kind = Sd::Kind::Intersect;
    if (!kidsOf(*v)) return false;
  } else if (is == "outside") {
    s.kind = Sd::Kind::Outside;
    // Wraps the single child in a list of one so that kidsOf can read it with the same depth
    // limit.
    if (!kidsOf(json::array({*v}))) return false;
  } else if (is == "turned") {
    s.kind = Sd::Kind::Turned;
    if (!kidsOf(json::array({*v})) || !readVec2(j, "about", s.a) || !readFloat(j, "degrees", s.degrees)) return false;
    // The child's points were placed while it was read, so the pivot has to be placed as well or
    // the two would part inside a repeat.
    s.a = place(s.a);
  } else if (is == "above") {
    s.kind = Sd::Kind::Above;
    s.cuts = numbers(*v);
    if (s.cuts.empty()) return false;
  } else if (is == "below") {
    s.kind = Sd::Kind::Below;
    if (!jsonFloat(*v, s.r)) return false;
  }
  out = std::move(s);
  return true;
}

// Accepts "ink" for the caller's colour, {"shade": [paint, factor]}, or whatever readColor takes.
// The paint inside a shade is read by this same function, so shades can be nested and applied from
// the inside out.
bool readPaint(const json& j, Color ink, Color& out) {
  if (j.is_string() && j.get<std::string>() == "ink") {
    out = ink;
    return true;
  }
  if (j.is_object()) {
    auto sh = j.find("shade");
    Color c;
    float k = 1;
    if (sh == j.end() || !sh->is_array() || sh->size() != 2 || !readPaint((*sh)[0], ink, c) || !jsonFloat((*sh)[1], k))
      return false;
    out = shade(c, k);
    return true;
  }
  return readColor(j, out);
}

// Steps run in list order: later fills cover earlier ones, and an erase affects only what is
// painted so far. An unreadable step is skipped and the rest still draw. The depth limit lets four
// repeats nest; the contents of a fifth draw nothing.
void drawSteps(Painter& p, const json& steps, Color ink, const Place& place, int depth = 0) {
  if (!steps.is_array() || depth > 4) return;
  for (const json& step : steps) {
    if (!step.is_object()) continue;
    // Keys are tried in the order repeat, fill, erase, and the first one present decides what the
    // step is.
    if (auto n = step.find("repeat"); n != step.end()) {
      long long count = 0;
      float turn = 0;
      Vec2 about{0.5f, 0.5f};
      // At most 64 copies; a count that is out of range or not whole skips the step.
      if (!jsonWholeNumber(*n, 0, 64, count)) continue;
      readFloat(step, "turn", turn);
      readVec2(step, "about", about);
      for (int i = 0; i < static_cast<int>(count); ++i) {
        // Copy 0 is not turned. A repeat of 8 with turn 45 draws at 0, 45 and so on to 315
        // degrees.
        const float a = turn * static_cast<float>(i);
        drawSteps(
            p, step.value("steps", json::array()), ink,
            [&place, about, a](Vec2 v) { return rotate(place(v), about, a); }, depth + 1);
      }
      continue;
    }
    Sd sd;
    if (auto f = step.find("fill"); f != step.end()) {
      Color c;
      // Without a "colour" the fill uses the ink, which is how a symbol takes the colour asked for
      // in its name.
      if (!readShape(*f, place, sd) || !readPaint(step.value("colour", json("ink")), ink, c)) continue;
      p.fill(shape([&sd](Vec2 q) { return sd(q); }, sd.box()), c);
    } else if (auto e = step.find("erase"); e != step.end()) {
      if (readShape(*e, place, sd)) p.erase(shape([&sd](Vec2 q) { return sd(q); }, sd.box()));
    }
  }
}

// Points into the symbols document rather than copying it; null means there is no symbol of that
// name.
const json* symbolSteps(const std::string& name) {
  const json& doc = artFile("symbols").doc;
  auto it = doc.find(name);
  return it == doc.end() ? nullptr : &*it;
}

// Steps are in the unit square and the outermost placement changes nothing. The lookup is repeated
// here because menuArt keeps only the name, and a missing symbol leaves the picture undrawn.
Image icon(const std::string& name, Color ink) {
  Painter p(128, 128);
  if (const json* steps = symbolSteps(name)) drawSteps(p, *steps, ink, [](Vec2 v) { return v; });
  return p.image();
}

// ---- backdrops ---------------------------------------------------------------------------

// The backdrop is painted at about the size it is shown (a 720-pixel screen draws it 1.25 times
// larger), every edge antialiased, so it stays smooth when the screen filters it up.
constexpr int kBackdropW = 1024, kBackdropH = 576;

// Each pixel is layered from back to front: sky, then stands or pitch by height, then added
// floodlight, then the vignette. u and v run 0 to 1 across and down, sampled at pixel centres.
Image stadium() {
  const int W = kBackdropW, H = kBackdropH;
  const float fw = static_cast<float>(W), fh = static_cast<float>(H);
  Image img(W, H);
  const Color skyTop = rgb(0x050b1f), skyLow = rgb(0x1b3366);
  static const Color shirts[] = {rgb(0xe53935), rgb(0xfdd835), rgb(0x1e88e5), rgb(0xffffff),
                                 rgb(0x43a047), rgb(0xfb8c00), rgb(0x8e24aa), rgb(0x263238)};
  static const Color skins[] = {rgb(0xf1c27d), rgb(0xc68642), rgb(0x8d5524), rgb(0xe0ac69)};
  constexpr float kSeatW = 6, kSeatH = 7;  // pixels of one spectator's place
  const float px = 1.0f / fh;              // a pixel in v
  // Coverage of a line of half-width `half` (in v units) at distance d, over about a pixel.
  auto line = [px](float d, float half) { return 1 - smooth(half - px, half + px, d); };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / fw, v = (static_cast<float>(y) + 0.5f) / fh;
      Color c = mix(skyTop, skyLow, std::clamp(v / 0.3f, 0.0f, 1.0f));
      if (v > 0.14f && v < 0.56f) {
        // The stands: a roof line, then rows of spectators lit from the pitch side.
        const float roof = 0.14f + 0.02f * std::sin(u * 6.283f);
        // Brightness climbs from 0.3 at the top of the stands to 0.7 beside the pitch.
        const float lit = 0.3f + 0.4f * std::clamp((v - 0.2f) / 0.36f, 0.0f, 1.0f);
        // The whole part of row picks the row and the fraction the place within it: y = 100 gives
        // 14.29, so row 14, two pixels down. Tiers change shade every eight rows.
        const float row = static_cast<float>(y) / kSeatH;
        const int cy = static_cast<int>(row);
        const Color tier = shade((cy / 8) % 2 ? rgb(0x1a2030) : rgb(0x151a27), lit);
        c = tier;
        // Each place, a little off the grid so the rows do not read as a mesh.
        const uint32_t rowHash = hash32(static_cast<uint32_t>(cy) * 104729u);
        const float col = (static_cast<float>(x) + static_cast<float>(rowHash % 5)) / kSeatW;
        const int cx = static_cast<int>(col);
        const uint32_t h = hash32(static_cast<uint32_t>(cx) * 7919u ^ rowHash);
        // About one seat in four stays empty. This test, the shirt and the skin use separate bits
        // of the hash, so the choices do not follow one another.
        if ((h & 3) != 0) {
          const float lx = (col - static_cast<float>(cx)) * kSeatW, ly = (row - static_cast<float>(cy)) * kSeatH;
          // Distances in pixels within the 6 by 7 place: a circle of radius 1.5 for the head and a
          // box for the body. The head is mixed in last so that it lies over the shirt.
          const float head = std::sqrt((lx - 3) * (lx - 3) + (ly - 2.2f) * (ly - 2.2f)) - 1.5f;
          const float body = std::max(std::fabs(lx - 3) - 2.4f, std::fabs(ly - 5.6f) - 1.9f);
          const float aHead = 1 - smooth(-0.5f, 0.5f, head), aBody = 1 - smooth(-0.5f, 0.5f, body);
          c = mix(c, shade(shirts[(h >> 4) % 8], lit), aBody);
          c = mix(c, shade(skins[(h >> 8) % 4], lit * 0.9f), aHead);
        }
        const float roofEdge = smooth(roof + 0.05f - px, roof + 0.05f + px, v);
        // Everything above the wavy line becomes roof, hiding the rows already painted there.
        c = mix(rgb(0x0d1424), c, roofEdge);
      } else if (v >= 0.56f) {
        // The pitch in perspective: stripes that widen toward the viewer.
        const float depth = (v - 0.56f) / 0.44f;
        // Falls from 6.67 at the far edge to 0.87 at the near one. Stripes are counted in z, so
        // many are squeezed in at the far side and a few wide ones lie in front.
        const float z = 1.0f / (0.15f + depth);
        const float stripe = z * 3.0f;
        // Stripes blend over a pixel's worth of z, so their edges are not stair-stepped either.
        const float dz = 3.0f * px / 0.44f / ((0.15f + depth) * (0.15f + depth));
        const float f = stripe - std::floor(stripe);
        // Each stripe fades into the next over its last dz, even ones from 1 to 0 and odd ones
        // from 0 to 1, so the value is continuous where the count steps.
        const float light = static_cast<int>(stripe) % 2 == 0 ? 1 - smooth(1 - dz, 1.0f, f) : smooth(1 - dz, 1.0f, f);
        c = mix(rgb(0x358a3b), rgb(0x3f9e45), light);
        c = shade(c, 0.72f + 0.4f * depth);
        c = mix(c, Color::white(), 0.85f * line(std::fabs(v - 0.585f), 0.004f));
        // The centre circle as an ellipse; its distance is measured in pixels across the line.
        const float ex = (u - 0.5f) / 0.34f, ey = (v - 0.8f) / 0.14f;
        const float er = std::sqrt(ex * ex + ey * ey);
        // Slope of er per unit of v; the fh / fw factor converts the horizontal part from u.
        // Dividing by it turns the ellipse's uneven measure into a true width, and the small
        // minimums prevent a division by zero at the centre.
        const float grad =
            std::sqrt((ex / 0.34f) * (ex / 0.34f) * (fh / fw) * (fh / fw) + (ey / 0.14f) * (ey / 0.14f)) /
            std::max(er, 1e-4f);
        const float dist = std::fabs(er - 1.0f) / std::max(grad, 1e-4f);  // in v units
        c = mix(c, Color::white(), 0.75f * line(dist, 0.0035f + 0.001f * depth));
        c = mix(c, Color::white(), 0.75f * line(std::fabs(u - 0.5f) * fw / fh, 0.002f + 0.003f * depth));
      }
      // Floodlights: four glows above the roof, their light falling across the stands.
      for (float fx : {0.12f, 0.37f, 0.63f, 0.88f}) {
        if (std::fabs(u - fx) > 0.25f || v > 0.5f) continue;  // beyond that the glow is below a byte
        // 1.78 is the picture's width over its height, which keeps the glow round.
        const float dx = (u - fx) * 1.78f, dy = v - 0.09f;
        const float d2 = dx * dx + dy * dy;
        // A tight core plus a wide halo at a quarter of the strength. The sum reaches 1.25 at a
        // lamp, one reason colours are clamped when stored.
        const float g = std::exp(-d2 / 0.0016f) + 0.25f * std::exp(-d2 / 0.02f);
        c = c + Color{1.0f, 0.97f, 0.85f, 0} * g;
      }
      // A vignette keeps text over the middle legible.
      const float du = u - 0.5f, dv = v - 0.5f;
      // Leaves the centre unchanged and darkens the corners to 0.67, since 0.25 + 0.25 * 1.4 =
      // 0.6.
      c = shade(c, 1.0f - 0.55f * std::clamp(du * du + dv * dv * 1.4f, 0.0f, 1.0f));
      img.set(x, y, {std::min(1.0f, c.r), std::min(1.0f, c.g), std::min(1.0f, c.b), 1});
    }
  return img;
}

Image glow(Color c) {
  Image img(64, 64, Color::clear());
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / 32 - 1, dy = (static_cast<float>(y) + 0.5f) / 32 - 1;
      // The bell curve alone is still about 0.018 at the picture's edge, enough to show a square
      // outline; the linear factor brings it to exactly 0 at radius 1. Only alpha varies, the
      // colour stays constant.
      const float a = std::exp(-(dx * dx + dy * dy) * 4.0f) * std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      img.set(x, y, {c.r, c.g, c.b, c.a * a});
    }
  return img;
}

// parts[0] is the kind and the arguments follow, as in "menubutton:<colour>:320x48:12". Arguments
// are checked before any painting is set up, and the closures capture by value because they
// outlive this call.
TexturePtr menuArt(const std::string& kind, const Args& parts) {
  // A missing part gives the fallback, but one that is present and unreadable gives no colour, so
  // the request is refused rather than drawn in white.
  auto colour = [&](size_t i, Color fallback) -> std::optional<Color> {
    if (i >= parts.size()) return fallback;
    return pitch::textures::parseColor(parts[i]);
  };
  if ((kind == "menubutton" || kind == "menupanel") && (parts.size() == 3 || parts.size() == 4)) {
    const auto c = colour(1, Color::white());
    int w = 0, h = 0;
    if (!c || !parseSize(parts[2], w, h)) return nullptr;
    // Without a fourth part a button gets fully rounded ends and a panel 18 pixel corners.
    float radius = kind == "menubutton" ? static_cast<float>(h) / 2 : 18.0f;
    if (parts.size() == 4) {
      int r = 0;
      if (!parseWhole(parts[3], r)) return nullptr;
      // A radius cannot exceed half the shorter side: 30 on a 200x40 button becomes 20.
      radius = static_cast<float>(std::min(r, std::min(w, h) / 2));
    }
    if (kind == "menubutton") return lazyPicture(w, h, [c = *c, w, h, radius] { return button(c, w, h, radius); });
    return lazyPicture(w, h, [c = *c, w, h, radius] { return panel(c, w, h, radius); });
  }
  if (kind == "symbol" && (parts.size() == 2 || parts.size() == 3)) {
    const auto c = colour(2, Color::white());
    if (!c) return nullptr;
    const std::string name(parts[1]);
    // An unknown name is refused here, so it gives no texture instead of a blank one.
    if (!symbolSteps(name)) return nullptr;
    return lazyPicture(128, 128, [name, c = *c] { return icon(name, c); });
  }
  if (kind == "backdrop" && parts.size() == 2 && parts[1] == "stadium")
    return lazyPicture(kBackdropW, kBackdropH, [] { return stadium(); });
  if (kind == "glow" && parts.size() <= 2) {
    const auto c = colour(1, Color::white());
    if (!c) return nullptr;
    return lazyPicture(64, 64, [c = *c] { return glow(c); });
  }
  return nullptr;
}

}  // namespace

void addMenuArt() {
  using pitch::textures::addGenerator;
  // Raise with any change to how these are painted; the content they read stamps itself.
  constexpr uint32_t kVersion = 1;
  // These kinds read no content file, so a plain version number is enough. Each closure owns a
  // copy of its kind as a string.
  for (const char* kind : {"menubutton", "menupanel", "glow"})
    addGenerator(
        kind, [kind = std::string(kind)](const Args& parts) { return menuArt(kind, parts); }, kVersion);
  addGenerator(
      "backdrop", [](const Args& parts) { return menuArt("backdrop", parts); },
      [] { return kVersion * 2654435761U ^ artFile("grounds").stamp; });
  // Mixing in the stamp of the symbols file makes the version follow that file as well as
  // kVersion, so edited steps count as a change without touching the code.
  addGenerator(
      "symbol", [](const Args& parts) { return menuArt("symbol", parts); },
      [] { return kVersion * 2654435761U ^ artFile("symbols").stamp; });
}

}  // namespace art
