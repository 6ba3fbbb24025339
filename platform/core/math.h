/*
 * Small value types for positions and colours, with the arithmetic the engine needs; equality
 * compares the floats exactly.
 */
#pragma once
#include <cmath>

namespace sp {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec2 xy() const { return {x, y}; }
};

// Moves `from` toward `to` by at most `maxStep`.
inline Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float len = d.Length();
  // Returning the target itself makes the arrival exact, and the zero test avoids a division by
  // zero.
  if (len <= maxStep || len == 0.0f) return to;
  // From (0, 0, 0) to (3, 4, 0) with a step of 2, the length is 5 and the scale 0.4, giving (1.2,
  // 1.6, 0).
  return from + d * (maxStep / len);
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
};

// Takes 0xRRGGBB: 0xFF8000 gives r 1, g 128 / 255 (about 0.5) and b 0. Higher bits are ignored.
inline Color Rgb(unsigned hex, float a = 1.0f) {
  return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, a};
}

constexpr float kPi = 3.14159265358979f;

}  // namespace sp
