#pragma once
// Vectors, quaternions, colours and the scalar helpers. The world is left-handed, y up, z
// forward; Euler angles are in degrees and apply z, then x, then y; interpolation is clamped
// unless its name says unclamped.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace pitch {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this to get radians: 90 * kDeg2Rad is about 1.5708.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// About 1.1e-44, a subnormal value, so it only matters in comparisons against numbers at or next
// to zero. Adding it to an ordinary float such as 1 leaves that float unchanged.
constexpr float kEpsilon = 1.40129846e-45f * 8.0f;  // eight times the smallest positive float

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // s must not be zero; the division is unchecked and would give infinite or NaN components.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  bool operator==(const Vec2& o) const;  // approximate: within 1e-5 of each other
  // Shares the tolerance of ==. That tolerance is not transitive: a == b and b == c do not imply a
  // == c, so these operators do not suit hashed or sorted keys.
  bool operator!=(const Vec2& o) const { return !(*this == o); }
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Needs no square root, which also lets it be constexpr. Compare it with a squared limit: (3, 4)
  // gives 25, to be tested against 5 * 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  Vec2 normalized() const;
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
  static Vec2 lerp(Vec2 a, Vec2 b, float t);
  static Vec2 moveTowards(Vec2 a, Vec2 b, float maxDelta);
  static float angle(Vec2 a, Vec2 b);
  static constexpr Vec2 zero() { return {0, 0}; }
  static constexpr Vec2 one() { return {1, 1}; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the content's engine
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  Vec3& operator/=(float s) { return *this = *this / s; }
  bool operator==(const Vec3& o) const;  // true within 1e-5 distance
  bool operator!=(const Vec3& o) const { return !(*this == o); }
  // No range check: 0 is x, 1 is y and every other index, negative ones included, is z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  // Drops z without a diagnostic. A Vec3 that passes through a Vec2 and back loses its depth: (1,
  // 2, 3) becomes (1, 2, 0).
  constexpr operator Vec2() const { return {x, y}; }  // NOLINT: implicit like the content's engine
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  Vec3 normalized() const;

  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, since swapping the arguments negates the result. cross(right(), up()) is (0, 0,
  // 1), which is forward(). Parallel inputs give the zero vector.
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
  static Vec3 lerp(Vec3 a, Vec3 b, float t);
  static Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
  static Vec3 moveTowards(Vec3 a, Vec3 b, float maxDelta);
  static float angle(Vec3 a, Vec3 b);  // degrees, 0 to 180
  static Vec3 project(Vec3 v, Vec3 onNormal);
  static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
  static Vec3 reflect(Vec3 v, Vec3 normal);
  static Vec3 clampMagnitude(Vec3 v, float maxLength);
  // Works on each component separately, so the result can differ from both inputs: min of (1, 5,
  // 0) and (2, 3, 0) is (1, 3, 0).
  static Vec3 min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vec3 max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 down() { return {0, -1, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
  static constexpr Vec3 back() { return {0, 0, -1}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 left() { return {-1, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

// A rotation with vector part x, y, z and scalar part w. Only unit-length values are rotations,
// and the component constructor stores what it is given, so call normalized() on components from
// outside.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  static Quat angleAxis(float degrees, Vec3 axis);
  // Rotation by z degrees about z, then x about x, then y about y.
  static Quat euler(float x, float y, float z);
  static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
  static Quat fromToRotation(Vec3 from, Vec3 to);
  static Quat slerp(Quat a, Quat b, float t);
  static Quat lerp(Quat a, Quat b, float t);
  static Quat rotateTowards(Quat from, Quat to, float maxDegrees);
  static float angle(Quat a, Quat b);  // degrees, 0 to 180
  // For unit quaternions this is the cosine of half the angle between the rotations. Values near 1
  // and near -1 both mean almost the same rotation.
  static float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Negating the vector part inverts a unit quaternion only; there is no division by the squared
  // length for other inputs.
  static Quat inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

  // Euler angles in degrees, each in [0, 360), that euler() turns back into this rotation.
  Vec3 eulerAngles() const;
  Quat normalized() const;
  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
  // q and -q are the same rotation, hence the absolute value. The threshold lets rotations up to
  // about 0.16 degrees apart compare equal. Both sides must be unit length: a zero quaternion is
  // not even equal to itself.
  bool operator==(const Quat& o) const { return std::fabs(dot(*this, o)) > 1.0f - 1e-6f; }
};

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  // Alpha is scaled along with the colour, so white() * 0.5f is half transparent as well as grey.
  // Nothing is clamped here or in the operators below, and adding two opaque colours gives an
  // alpha of 2.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Exact comparison, unlike the vectors: colours reached by different arithmetic may differ in
  // the last bit and compare unequal.
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  static Color lerp(Color a, Color b, float t);
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  // The green and blue parts are 235/255 and 4/255, so this does not equal Color(1, 1, 0).
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color magenta() { return {1, 0, 1, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // Half-open: the edges at x and y belong to the rectangle, the far edges do not. A point on the
  // border between two adjoining rectangles is therefore in just one of them, and a zero or
  // negative size contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
};

// An axis-aligned box kept as its centre and half its size, so extents of (1, 2, 3) span (2, 4,
// 6). Extents are expected to be non-negative, or min() and max() trade places. A default box is a
// single point at the origin, not a marker for an empty box.
struct Bounds {
  Vec3 center, extents;
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(Vec3 p) const;
  bool intersects(const Bounds& o) const;
  void encapsulate(Vec3 p);
};

// A half-line; `direction` is unit length when made by the engine (camera rays, physics queries).
struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::forward();
  // The parameter is a true distance only if direction has unit length: with direction (0, 0, 2),
  // getPoint(3) lies 6 units from the origin.
  constexpr Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

// Column-major 4x4 matrix; m[col][row].
struct Mat4 {
  // Each inner brace is a column, not a row. In an affine matrix the translation is in m[3][0] to
  // m[3][2], and the last row is m[0][3] to m[3][3].
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  Mat4 operator*(const Mat4& o) const;
  // The same product when both are affine (last row 0 0 0 1), as placement matrices are: the
  // same result for a third of the work.
  Mat4 affineTimes(const Mat4& o) const;
  Vec3 multiplyPoint(Vec3 p) const;
  Vec3 multiplyVector(Vec3 v) const;
  Vec4 operator*(Vec4 v) const;
  Mat4 inverse() const;
};

namespace math {
inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// a + b, held at the ends of the int range instead of wrapping round (a balance near the top
// that earns more stays at the top).
inline int addSaturated(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT_MAX : INT_MIN;
}
inline int subtractSaturated(int a, int b) {
  int difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? INT_MAX : INT_MIN;
}
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
float lerpAngle(float a, float b, float t);
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
float deltaAngle(float current, float target);  // shortest signed difference, -180 to 180
float repeat(float t, float length);
float pingPong(float t, float length);
float smoothStep(float from, float to, float t);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
float sign(float v);  // 1 for zero and positive values, like the content's engine
// Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4).
float round(float v);
int roundToInt(float v);
int floorToInt(float v);
int ceilToInt(float v);
// True when |a - b| < max(1e-6 * max(|a|, |b|), kEpsilon).
bool approximately(float a, float b);
}  // namespace math

}  // namespace pitch
