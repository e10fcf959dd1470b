#pragma once
// Signed distances of 2D shapes, the vocabulary sprites and icons are drawn with: negative inside, positive
// outside, in the caller's units (a design grid; the painter converts to pixels). Combining with min (union),
// max (intersection) and max(a, −b) (cut b out of a) keeps the result a good distance near the edges, which
// is what anti-aliasing reads.

#include <vector>

#include "engine/core/Math.h"

namespace Sdf {

float Circle(Vector2 p, Vector2 center, float radius);
float Ellipse(Vector2 p, Vector2 center, Vector2 radii);  // a close estimate, exact on the axes
float Box(Vector2 p, Vector2 center, Vector2 half, float cornerRadius = 0.0f);
// A stroke from a to b with round ends.
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth);
// Any simple polygon (either winding).
float Polygon(Vector2 p, const std::vector<Vector2>& points);
// A band of the given half width along a circle, between two angles (degrees, anticlockwise from +x).
float Arc(Vector2 p, Vector2 center, float radius, float halfWidth, float fromDegrees, float toDegrees);
// A regular star with `points` tips.
std::vector<Vector2> StarPoints(Vector2 center, float outer, float inner, int points,
                                float rotationDegrees = 90.0f);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Cut(float a, float b) { return a > -b ? a : -b; }
// Turns p about `center` by −degrees: evaluating a shape at the result draws it turned by +degrees.
Vector2 Rotate(Vector2 p, Vector2 center, float degrees);

}  // namespace Sdf
