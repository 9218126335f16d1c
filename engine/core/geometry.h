#pragma once
// Value types beside math.h for 3D helpers that the 2D game rarely needs: integer vectors and
// boxes, a 4x4 matrix, planes and rays.
#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct Vec2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vec2Int&) const = default;
};

struct Vec3Int {
  int x = 0, y = 0, z = 0;
  constexpr Vec3Int operator+(Vec3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3Int operator-(Vec3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr bool operator==(const Vec3Int&) const = default;
};

// Integer box by position and size; max = position + size.
struct BoundsInt {
  Vec3Int position, size;
  constexpr Vec3Int min() const { return position; }
  constexpr Vec3Int max() const { return position + size; }
  // Moves the minimum corner, keeping the maximum.
  constexpr void setMin(Vec3Int v) {
    Vec3Int oldMax = max();
    position = v;
    size = oldMax - v;
  }
  // Moves the maximum corner, keeping the minimum.
  constexpr void setMax(Vec3Int v) { size = v - position; }
  constexpr bool operator==(const BoundsInt&) const = default;
};

// Column-major: m[c][r] is row r of column c; column 3 holds the translation.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  constexpr Vec4 column(int c) const { return {m[c][0], m[c][1], m[c][2], m[c][3]}; }
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // normalised by the constructor
  Ray() = default;
  Ray(Vec3 o, Vec3 d) : origin(o), direction(d.normalized()) {}
  Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

// Points p with dot(normal, p) + distance = 0.
struct Plane {
  Vec3 normal;
  float distance = 0;
  Plane() = default;
  Plane(Vec3 inNormal, Vec3 inPoint) : normal(inNormal.normalized()), distance(-Vec3::dot(normal, inPoint)) {}
  Plane flipped() const {
    Plane p;
    p.normal = -normal;
    p.distance = -distance;
    return p;
  }
  // Distance along the ray to the plane; false (enter 0) for a parallel ray, false with the
  // signed distance when the plane lies behind the origin.
  bool raycast(const Ray& ray, float& enter) const {
    float vdot = Vec3::dot(ray.direction, normal);
    float ndot = -Vec3::dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-6f) {
      enter = 0;
      return false;
    }
    enter = ndot / vdot;
    return enter > 0;
  }
};

}  // namespace engine
