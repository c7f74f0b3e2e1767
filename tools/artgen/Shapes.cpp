#include "artgen/Shapes.h"

#include <algorithm>
#include <cmath>

namespace artgen::shapes {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kArcSegments = 12;  // per quarter turn

void arc(std::vector<SDL_FPoint>& out, SDL_FPoint centre, float rx, float ry, float fromTurn, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float a = (fromTurn + 0.25f * static_cast<float>(i) / static_cast<float>(segments)) * 2 * kPi;
    out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
}

}  // namespace

void polygon(SDL_Renderer* renderer, const std::vector<SDL_FPoint>& points, Rgba color, bool replace) {
  if (points.size() < 3) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(points.size());
  for (const auto& p : points) vertices.push_back({p, SDL_Color{color.r, color.g, color.b, color.a}, {0, 0}});
  std::vector<int> indices;
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    indices.push_back(0);
    indices.push_back(static_cast<int>(i));
    indices.push_back(static_cast<int>(i + 1));
  }
  // An opaque colour blends to itself; writing it straight is the same picture and much quicker in
  // SDL's software rasteriser, which blends each triangle through a scratch surface.
  SDL_SetRenderDrawBlendMode(renderer, replace || color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void rect(SDL_Renderer* renderer, SDL_FRect r, Rgba color, bool replace) {
  polygon(renderer, {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}, color, replace);
}

void ellipse(SDL_Renderer* renderer, SDL_FPoint centre, float rx, float ry, Rgba color, bool replace) {
  std::vector<SDL_FPoint> points;
  for (int q = 0; q < 4; ++q) arc(points, centre, rx, ry, 0.25f * static_cast<float>(q), kArcSegments);
  polygon(renderer, points, color, replace);
}

void roundRect(SDL_Renderer* renderer, SDL_FRect r, float radius, Rgba color, bool replace) {
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  if (radius < 0.5f) return rect(renderer, r, color, replace);
  std::vector<SDL_FPoint> points;
  // Corners clockwise on screen (y down), starting at the bottom right.
  arc(points, {r.x + r.w - radius, r.y + r.h - radius}, radius, radius, 0.0f, kArcSegments / 2);
  arc(points, {r.x + radius, r.y + r.h - radius}, radius, radius, 0.25f, kArcSegments / 2);
  arc(points, {r.x + radius, r.y + radius}, radius, radius, 0.5f, kArcSegments / 2);
  arc(points, {r.x + r.w - radius, r.y + radius}, radius, radius, 0.75f, kArcSegments / 2);
  polygon(renderer, points, color, replace);
}

void line(SDL_Renderer* renderer, SDL_FPoint from, SDL_FPoint to, float width, Rgba color) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) return;
  const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  polygon(renderer, {{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}}, color);
}

void shape(SDL_Renderer* renderer, Shape kind, SDL_FRect r, Rgba color, bool replace) {
  switch (kind) {
    case Shape::Rect:
      return rect(renderer, r, color, replace);
    case Shape::RoundRect:
      return roundRect(renderer, r, std::min(r.w, r.h) * 0.2f, color, replace);
    case Shape::Circle:
      return ellipse(renderer, {r.x + r.w / 2, r.y + r.h / 2}, r.w / 2, r.h / 2, color, replace);
    case Shape::None:
    case Shape::Figure:
      return;
  }
}

SDL_FRect inset(SDL_FRect r, float by) { return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)}; }

}  // namespace artgen::shapes
