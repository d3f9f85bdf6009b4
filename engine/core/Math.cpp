/*
 * Implements the engine's vector, quaternion, matrix, bounds and scalar maths. Rotations are
 * quaternions that pass through a 3x3 Basis when axes or Euler angles are needed, and Mat4::trs
 * uses the same Basis to build object matrices. Products apply the right-hand operand first, for
 * quaternions and matrices alike. Angles are in degrees at the interface and radians inside.
 * Degenerate input such as a near-zero length is mostly caught by small thresholds that return a
 * fixed fallback instead of dividing.
 */
#include "engine/core/Math.h"

#include "engine/core/Registry.h"

namespace pitch {

namespace {
// Indexed row first, whereas Mat4 is column first, so copying between them swaps the indices.
struct Basis {
  float m[3][3];  // m[row][col]
};

// Expects a unit quaternion. Column c is where axis c ends up: 90 degrees about y has y = w =
// 0.7071, which makes column 2 (1, 0, 0), so forward turns to right.
Basis toBasis(Quat q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// Each branch takes the root for a component that is well away from zero and divides by s, four
// times that component, so the division stays accurate. Identity has trace 3, giving s = 4 and w =
// 1; a half turn about y has trace -1 and takes the third branch with y = 1.
Quat fromBasis(const Basis& b) {
  const float(&m)[3][3] = b.m;
  const float trace = m[0][0] + m[1][1] + m[2][2];
  Quat q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
  } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
    const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
    q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
  } else if (m[1][1] > m[2][2]) {
    const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
    q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
  } else {
    const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
    q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
  }
  return q.normalized();
}

float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-6 rounds to exactly 360 after the addition; this keeps the result
  // below 360.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Quat slerpUnclamped(Quat a, Quat b, float t) {
  float d = Quat::dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close to parallel, sin(theta) nears zero and the weights below lose precision, so a normalised
  // straight blend stands in.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}
}  // namespace

// Equal means closer than about 1e-5, so equality is not transitive and does not suit hashing.
bool Vec2::operator==(const Vec2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

Vec2 Vec2::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : Vec2{};
}

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * math::clamp01(t); }

Vec2 Vec2::moveTowards(Vec2 a, Vec2 b, float maxDelta) {
  const Vec2 d = b - a;
  const float m = d.magnitude();
  // The zero test matters for a negative maxDelta, where the first test fails even at distance 0
  // and the division below would be by zero.
  if (m <= maxDelta || m == 0.0f) return b;
  return a + d / m * maxDelta;
}

float Vec2::angle(Vec2 a, Vec2 b) { return Vec3::angle(Vec3(a), Vec3(b)); }

bool Vec3::operator==(const Vec3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }

Vec3 Vec3::normalized() const {
  const float m = magnitude();
  return m > 1e-5f ? *this / m : Vec3{};
}

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, math::clamp01(t)); }
Vec3 Vec3::lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec3 Vec3::moveTowards(Vec3 a, Vec3 b, float maxDelta) {
  const Vec3 d = b - a;
  const float m = d.magnitude();
  if (m <= maxDelta || m == 0.0f) return b;
  return a + d / m * maxDelta;
}

float Vec3::angle(Vec3 a, Vec3 b) {
  const float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN. The result is unsigned, 0 to
  // 180.
  return std::acos(math::clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// n need not be unit length, since dividing by dot(n, n) cancels its scale: v = (3, 4, 0) on n =
// (2, 0, 0) gives 6 / 4 * n = (3, 0, 0).
Vec3 Vec3::project(Vec3 v, Vec3 n) {
  const float s = dot(n, n);
  return s < 1e-15f ? Vec3{} : n * (dot(v, n) / s);
}

Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 n) { return v - project(v, n); }
// Unlike project, this needs a unit n: (1, -1, 0) off (0, 1, 0) gives (1, 1, 0).
Vec3 Vec3::reflect(Vec3 v, Vec3 n) { return v - n * (2 * dot(v, n)); }

Vec3 Vec3::clampMagnitude(Vec3 v, float maxLength) {
  return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.normalized();
  const float h = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// Turns about z first, then x, then y; eulerAngles takes rotations apart in this same order, so
// the two must change together.
Quat Quat::euler(float x, float y, float z) {
  return angleAxis(y, Vec3::up()) * angleAxis(x, Vec3::right()) * angleAxis(z, Vec3::forward());
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  // up only hints at the roll and need not be perpendicular to forward; u is rebuilt from f and r
  // below so that the three axes are orthogonal.
  Vec3 r = Vec3::cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Looking straight along the up vector: any right vector will do; keep it stable.
    r = Vec3::cross(std::fabs(f.y) < 0.999f ? Vec3::up() : Vec3::back(), f);
  }
  r = r.normalized();
  const Vec3 u = Vec3::cross(f, r);
  return fromBasis({{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}});
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.normalized(), b = to.normalized();
  const float d = Vec3::dot(a, b);
  if (d > 1 - 1e-6f) return identity();
  // For opposite vectors the formula below collapses to zero, so this makes a half turn about a
  // perpendicular axis, switching to the up vector when a lies along right.
  if (d < -1 + 1e-6f) {
    Vec3 axis = Vec3::cross(Vec3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
    return angleAxis(180, axis);
  }
  const Vec3 c = Vec3::cross(a, b);
  // The cross product has length sin and w is 1 + cos, which is the half-angle quaternion times
  // 2cos(half), so normalising finishes it without any acos. At 90 degrees, 1 and 1 become 0.7071
  // each.
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, math::clamp01(t)); }

// Cheaper than slerp along the same shorter arc, but the turning speed is not constant over t.
Quat Quat::lerp(Quat a, Quat b, float t) {
  t = math::clamp01(t);
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
}

float Quat::angle(Quat a, Quat b) {
  // The absolute value treats q and -q as one rotation. The dot is the cosine of half the angle,
  // hence the doubling; angles under about 0.16 degrees report 0.
  const float d = std::min(std::fabs(dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float a = angle(from, to);
  if (a == 0.0f) return to;
  // 30 of 90 degrees gives t = 1/3. A negative maxDegrees gives a negative t and turns away from
  // the target.
  return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / a));
}

Vec3 Quat::eulerAngles() const {
  const Basis b = toBasis(normalized());
  const float(&m)[3][3] = b.m;
  // For the y, x, z product of euler, this entry is minus the sine of x; the clamp keeps rounding
  // from taking asin out of its domain.
  const float sx = math::clamp(-m[1][2], -1.0f, 1.0f);
  const float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m[0][2], m[2][2]);
    ez = std::atan2(m[1][0], m[1][1]);
  } else {
    // With x at plus or minus 90, y and z turn about the same line, so only their combination is
    // known; all of it goes to y.
    ey = std::atan2(-m[2][0], m[0][0]);
    ez = 0;
  }
  return {wrap360(ex * kRad2Deg), wrap360(ey * kRad2Deg), wrap360(ez * kRad2Deg)};
}

Quat Quat::normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  return m < 1e-12f ? identity() : Quat{x / m, y / m, z / m, w / m};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Equals q * v * conjugate(q) for a unit q, done with two cross products.
Vec3 Quat::operator*(Vec3 v) const {
  const Vec3 u{x, y, z};
  const Vec3 t = Vec3::cross(u, v) * 2.0f;
  return v + t * w + Vec3::cross(u, t);
}

Color Color::lerp(Color a, Color b, float t) {
  t = math::clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Faces count as inside, and in intersects boxes that merely touch overlap.
bool Bounds::contains(Vec3 p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
  const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

// Only ever grows the box: x from -1 to 1 with p.x = 3 becomes -1 to 3, so centre 1 and extent 2.
void Bounds::encapsulate(Vec3 p) {
  const Vec3 lo = Vec3::min(min(), p), hi = Vec3::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

// Scales, then rotates, then translates; r must be unit length, as toBasis does not normalise.
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
  const Basis b = toBasis(r);
  Mat4 out;
  for (int c = 0; c < 3; ++c) {
    const float sc = c == 0 ? s.x : (c == 1 ? s.y : s.z);
    for (int row = 0; row < 3; ++row) out.m[c][row] = b.m[row][c] * sc;
    out.m[c][3] = 0;
  }
  out.m[3][0] = t.x;
  out.m[3][1] = t.y;
  out.m[3][2] = t.z;
  out.m[3][3] = 1;
  return out;
}

// Left-handed: view space looks down +z; clip depth in [-1, 1] as OpenGL expects.
Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 p;
  const float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  p.m[0][0] = t / aspect;
  p.m[1][1] = t;
  p.m[2][2] = (f + n) / (f - n);
  // Copies view z into clip w, so the later divide by w shrinks distant things. With n = 1 and f =
  // 3, depth is (2z - 3) / z: -1 at z = 1 and 1 at z = 3.
  p.m[2][3] = 1;
  p.m[3][2] = -2 * f * n / (f - n);
  p.m[3][3] = 0;
  return p;
}

// Maps each range linearly to [-1, 1]: with l = 0 and r = 200, x = 50 becomes 0.01 * 50 - 1 =
// -0.5.
Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
  Mat4 p;
  p.m[0][0] = 2 / (r - l);
  p.m[1][1] = 2 / (t - b);
  p.m[2][2] = 2 / (f - n);
  p.m[3][0] = -(r + l) / (r - l);
  p.m[3][1] = -(t + b) / (t - b);
  p.m[3][2] = -(f + n) / (f - n);
  return p;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 out;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][r] * o.m[c][k];
      out.m[c][r] = s;
    }
  return out;
}

// Gives the same result as operator* in 36 multiplications instead of 64, but only if both
// matrices have the bottom row 0, 0, 0, 1; a perspective matrix would lose its w row.
Mat4 Mat4::affineTimes(const Mat4& o) const {
  Mat4 out;
  for (int c = 0; c < 3; ++c) {
    const float x = o.m[c][0], y = o.m[c][1], z = o.m[c][2];
    out.m[c][0] = m[0][0] * x + m[1][0] * y + m[2][0] * z;
    out.m[c][1] = m[0][1] * x + m[1][1] * y + m[2][1] * z;
    out.m[c][2] = m[0][2] * x + m[1][2] * y + m[2][2] * z;
    out.m[c][3] = 0;
  }
  const float x = o.m[3][0], y = o.m[3][1], z = o.m[3][2];
  out.m[3][0] = m[0][0] * x + m[1][0] * y + m[2][0] * z + m[3][0];
  out.m[3][1] = m[0][1] * x + m[1][1] * y + m[2][1] * z + m[3][1];
  out.m[3][2] = m[0][2] * x + m[1][2] * y + m[2][2] * z + m[3][2];
  out.m[3][3] = 1;
  return out;
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
  const Vec4 v = *this * Vec4{p.x, p.y, p.z, 1};
  // The divide applies projection matrices; affine ones leave w at 1 and skip it. A w of 0 returns
  // the undivided values.
  return v.w != 0 && v.w != 1 ? Vec3{v.x / v.w, v.y / v.w, v.z / v.w} : Vec3{v.x, v.y, v.z};
}

// For directions: translation is left out and there is no divide by w.
Vec3 Mat4::multiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z + m[3][0] * v.w,
          m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z + m[3][1] * v.w,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z + m[3][2] * v.w,
          m[0][3] * v.x + m[1][3] * v.y + m[2][3] * v.z + m[3][3] * v.w};
}

Mat4 Mat4::inverse() const {
  // Cofactor expansion on the flat column-major array.
  const float* a = &m[0][0];
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] -
           a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] +
           a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] -
           a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] +
            a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
            a[8] * a[2] * a[5];
  // Reuses the cofactors already computed for the first column of the inverse.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 out;
  // A zero determinant yields a default-constructed Mat4, with no other sign to the caller.
  if (det == 0) return out;
  det = 1.0f / det;
  float* o = &out.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] * det;
  return out;
}

namespace math {
// floor makes negatives wrap upwards: -1 with length 3 gives 2. The clamp absorbs rounding at the
// ends.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }

float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  // Folds the second half back down: t = 5 with length 3 gives 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}

// Signed shortest turn, up to and including 180: from 350 to 10 is 20, from 10 to 350 is 340 - 360
// = -20.
float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float d = deltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Aiming at current + d rather than target keeps to the short way round: 350 towards 10 by 5
  // heads for 370 and returns 355.
  return moveTowards(current, current + d, maxDelta);
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  // The curve 3t^2 - 2t^3 is flat at both ends; t = 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// A critically damped spring stepped by dt. The caller must keep velocity between calls, since it
// is both read and updated.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float original = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed; the target is moved to match, so the real one is kept
  // in original.
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when out has passed the real target from either side; it then lands exactly on it.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    velocity = (out - original) / dt;
  }
  return out;
}

// Zero counts as positive, so the result is never 0.
float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// roundToInt does the same.
float round(float v) { return std::nearbyint(v); }
int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }

bool approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, and kEpsilon is its floor so values near zero
  // can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon);
}
}  // namespace math

}  // namespace pitch
