/*
 * Draws filled pictures by reducing them to triangle fans: rect, ellipse, roundRect and line work
 * out corner points and pass them to polygon, which makes the SDL geometry call. The larger
 * pictures stack these primitives from back to front, mostly in tints of one colour, with sizes
 * taken from r so that they scale with it. shape picks a drawing by kind and hands equipment on to
 * the items functions. Nothing is kept between calls except the renderer's draw blend mode, which
 * polygon sets and does not restore.
 */
#include "artgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "artgen/ItemIcons.h"

namespace artgen::shapes {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kArcSegments = 12;  // per quarter turn

// Appends segments + 1 points over a quarter turn, both ends included. fromTurn counts whole turns
// from the right-hand side, and as y points down the angle grows clockwise on screen: 0.25 starts
// at the bottom and ends at the left.
void arc(std::vector<SDL_FPoint>& out, SDL_FPoint centre, float rx, float ry, float fromTurn, int segments) {
  for (int i = 0; i <= segments; ++i) {
    const float a = (fromTurn + 0.25f * static_cast<float>(i) / static_cast<float>(segments)) * 2 * kPi;
    out.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
}

}  // namespace

// Triangle i joins points 0, i and i + 1, so n points give n - 2 triangles: five points give
// (0,1,2), (0,2,3) and (0,3,4). Fewer than three points draw nothing.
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
  // Without a texture SDL takes the blend mode from the renderer's draw state, so the mode has to
  // be set before this call.
  SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
}

void rect(SDL_Renderer* renderer, SDL_FRect r, Rgba color, bool replace) {
  polygon(renderer, {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}, color, replace);
}

void ellipse(SDL_Renderer* renderer, SDL_FPoint centre, float rx, float ry, Rgba color, bool replace) {
  std::vector<SDL_FPoint> points;
  // Neighbouring quarters both add the point where they meet. The doubled points only make
  // triangles of no area, which leave the picture unchanged.
  for (int q = 0; q < 4; ++q) arc(points, centre, rx, ry, 0.25f * static_cast<float>(q), kArcSegments);
  polygon(renderer, points, color, replace);
}

void roundRect(SDL_Renderer* renderer, SDL_FRect r, float radius, Rgba color, bool replace) {
  // A radius over half the shorter side would make the corner arcs cross, so a 10 x 4 box is held
  // to 2. Under half a pixel the rounding would hardly show, and a plain rect does.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
  if (radius < 0.5f) return rect(renderer, r, color, replace);
  // Only the corners are added. The straight sides come from the polygon joining the end of one
  // arc to the start of the next, which is why the arcs must follow each other in order.
  std::vector<SDL_FPoint> points;
  // Corners clockwise on screen (y down), starting at the bottom right.
  arc(points, {r.x + r.w - radius, r.y + r.h - radius}, radius, radius, 0.0f, kArcSegments / 2);
  arc(points, {r.x + radius, r.y + r.h - radius}, radius, radius, 0.25f, kArcSegments / 2);
  arc(points, {r.x + radius, r.y + radius}, radius, radius, 0.5f, kArcSegments / 2);
  arc(points, {r.x + r.w - radius, r.y + radius}, radius, radius, 0.75f, kArcSegments / 2);
  polygon(renderer, points, color, replace);
}

// Widens the stroke by half the width to each side along the normal: from (0,0) to (10,0) with
// width 2 the normal is (0,1), giving corners at y = 1 and y = -1. Two equal ends have no
// direction and would divide by zero, so they draw nothing.
void line(SDL_Renderer* renderer, SDL_FPoint from, SDL_FPoint to, float width, Rgba color) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0) return;
  const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  polygon(renderer, {{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}}, color);
}

// `replace` reaches only the rect, roundRect and circle; the pictures are layered and blend by
// their colour's alpha. `variant` matters only to the helmet, armour, weapon and trinket.
void shape(SDL_Renderer* renderer, Shape kind, SDL_FRect r, Rgba color, bool replace, int variant) {
  switch (kind) {
    case Shape::Rect:
      return rect(renderer, r, color, replace);
    case Shape::RoundRect:
      return roundRect(renderer, r, std::min(r.w, r.h) * 0.2f, color, replace);
    case Shape::Circle:
      return ellipse(renderer, {r.x + r.w / 2, r.y + r.h / 2}, r.w / 2, r.h / 2, color, replace);
    case Shape::Coin:
      return coin(renderer, r, color);
    case Shape::Gem:
      return gem(renderer, r, color);
    case Shape::Orb:
      return orb(renderer, r, color);
    case Shape::Tower:
      return tower(renderer, r, color);
    case Shape::Airship:
      return airship(renderer, r, color);
    case Shape::Helmet:
      return items::helmet(renderer, r, color, variant);
    case Shape::Armour:
      return items::armour(renderer, r, color, variant);
    case Shape::WeaponIcon:
      return items::weapon(renderer, r, color, variant);
    case Shape::Trinket:
      return items::trinket(renderer, r, color, variant);
    case Shape::Bag:
      return items::bag(renderer, r, color);
    case Shape::Padlock:
      return items::padlock(renderer, r, color);
    case Shape::None:
    case Shape::Figure:
    case Shape::Portrait:
      return;
  }
}

// Moves each channel the fraction |t| of its way to 255 or 0: 200 with t = -0.45 becomes 200 - 90
// = 110. t has to stay within -1 to 1, or the result may not fit the byte.
Rgba tint(Rgba c, float t) {
  const float target = t > 0 ? 255.0f : 0.0f;
  const float k = std::fabs(t);
  auto channel = [&](uint8_t v) { return static_cast<uint8_t>(std::lround(static_cast<float>(v) + (target - static_cast<float>(v)) * k)); };
  return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// Each smaller ellipse covers the middle of the one before, leaving rings: the dark rim is what
// shows between 0.5 and 0.44 of the size. The order of the calls is therefore part of the picture.
void coin(SDL_Renderer* renderer, SDL_FRect r, Rgba color) {
  const SDL_FPoint c{r.x + r.w / 2, r.y + r.h / 2};
  ellipse(renderer, c, r.w / 2, r.h / 2, tint(color, -0.45f));
  ellipse(renderer, c, r.w * 0.44f, r.h * 0.44f, color);
  ellipse(renderer, c, r.w * 0.30f, r.h * 0.30f, tint(color, -0.2f));
  ellipse(renderer, c, r.w * 0.24f, r.h * 0.24f, tint(color, 0.15f));
  ellipse(renderer, {c.x - r.w * 0.16f, c.y - r.h * 0.18f}, r.w * 0.09f, r.h * 0.07f, tint(color, 0.7f));
}

void gem(SDL_Renderer* renderer, SDL_FRect r, Rgba color) {
  // Maps fractions of r to pixels, so (0,0) is its top left corner and (1,1) its bottom right.
  auto p = [&](float x, float y) { return SDL_FPoint{r.x + r.w * x, r.y + r.h * y}; };
  polygon(renderer, {p(0.22f, 0.08f), p(0.78f, 0.08f), p(1, 0.38f), p(0.5f, 1), p(0, 0.38f)}, tint(color, -0.4f));
  polygon(renderer, {p(0.26f, 0.14f), p(0.74f, 0.14f), p(0.92f, 0.38f), p(0.5f, 0.9f), p(0.08f, 0.38f)}, color);
  polygon(renderer, {p(0.26f, 0.14f), p(0.74f, 0.14f), p(0.92f, 0.38f), p(0.08f, 0.38f)}, tint(color, 0.35f));
  polygon(renderer, {p(0.36f, 0.38f), p(0.64f, 0.38f), p(0.5f, 0.86f)}, tint(color, 0.15f));
  polygon(renderer, {p(0.3f, 0.18f), p(0.46f, 0.18f), p(0.38f, 0.32f)}, tint(color, 0.75f));
}

// The body sits slightly below the centre of the dark disc, so the rim is thicker at the top. The
// glow goes low and right, and the highlight high and left.
void orb(SDL_Renderer* renderer, SDL_FRect r, Rgba color) {
  const SDL_FPoint c{r.x + r.w / 2, r.y + r.h / 2};
  ellipse(renderer, c, r.w / 2, r.h / 2, tint(color, -0.5f));
  ellipse(renderer, {c.x, c.y + r.h * 0.02f}, r.w * 0.43f, r.h * 0.43f, color);
  ellipse(renderer, {c.x + r.w * 0.05f, c.y + r.h * 0.1f}, r.w * 0.3f, r.h * 0.28f, tint(color, 0.25f));
  ellipse(renderer, {c.x - r.w * 0.15f, c.y - r.h * 0.17f}, r.w * 0.13f, r.h * 0.09f, tint(color, 0.85f));
}

void tower(SDL_Renderer* renderer, SDL_FRect r, Rgba color) {
  const Rgba dark = tint(color, -0.45f), light = tint(color, 0.2f);
  // Widths and most heights are in sixteenths of the width, so a taller r stretches the wall but
  // not the battlements, window or gate.
  const float u = r.w / 16;
  // Battlements: five merlons on the parapet.
  const SDL_FRect body{r.x + 2 * u, r.y + 3 * u, r.w - 4 * u, r.h - 3 * u};
  // The merlons start at 1, 4, 7, 10 and 13 units and are 2 wide, so the last ends at 15, flush
  // with the parapet below.
  for (int i = 0; i < 5; ++i) rect(renderer, {r.x + u + static_cast<float>(i) * 3 * u, r.y, 2 * u, 3.5f * u}, dark);
  rect(renderer, {r.x + u, r.y + 3 * u, r.w - 2 * u, 1.5f * u}, dark);
  rect(renderer, body, dark);
  rect(renderer, inset(body, u * 0.6f), color);
  // Stone courses.
  for (float y = body.y + 3 * u; y < body.y + body.h - u; y += 3 * u) rect(renderer, {body.x + u, y, body.w - 2 * u, 0.35f * u}, dark);
  // Drawn after the courses, so this lit strip covers their left part.
  rect(renderer, {body.x + u, body.y + u, body.w * 0.3f, body.h - 2 * u}, light);
  // A window and the gate.
  roundRect(renderer, {r.x + r.w / 2 - 1.2f * u, body.y + 4 * u, 2.4f * u, 4 * u}, 1.2f * u, {30, 25, 35, 255});
  const SDL_FRect gate{r.x + r.w / 2 - 3 * u, r.y + r.h - 8 * u, 6 * u, 8 * u};
  roundRect(renderer, gate, 3 * u, {35, 25, 20, 255});
  // A radius of half the gate's width makes a round arch but rounds the foot as well; this rect
  // squares the lower part again.
  rect(renderer, {gate.x, gate.y + 3 * u, gate.w, gate.h - 3 * u}, {35, 25, 20, 255});
  rect(renderer, {gate.x + 0.5f * u, gate.y + 3.5f * u, gate.w - u, gate.h - 3.5f * u}, {90, 60, 35, 255});
}

void airship(SDL_Renderer* renderer, SDL_FRect r, Rgba color) {
  const Rgba dark = tint(color, -0.5f);
  auto p = [&](float x, float y) { return SDL_FPoint{r.x + r.w * x, r.y + r.h * y}; };
  // Fins at the tail (left), the balloon, its bands, the gondola under it and a propeller.
  polygon(renderer, {p(0.04f, 0.12f), p(0.22f, 0.3f), p(0.22f, 0.5f), p(0.04f, 0.62f)}, dark);
  // The dark ellipse is a little larger and lower than the coloured one, so the outline is 0.01 of
  // the height at the top and 0.03 at the bottom.
  ellipse(renderer, p(0.52f, 0.36f), r.w * 0.42f, r.h * 0.26f, dark);
  ellipse(renderer, p(0.52f, 0.35f), r.w * 0.40f, r.h * 0.24f, color);
  ellipse(renderer, p(0.58f, 0.28f), r.w * 0.26f, r.h * 0.09f, tint(color, 0.4f));
  for (float x : {0.34f, 0.52f, 0.70f}) rect(renderer, {r.x + r.w * x, r.y + r.h * 0.12f, r.w * 0.025f, r.h * 0.47f}, tint(color, -0.25f));
  // The ropes run to 0.7 of the height, past the gondola's top at 0.68. The gondola is drawn after
  // them and hides their ends.
  line(renderer, p(0.4f, 0.58f), p(0.44f, 0.7f), r.w * 0.015f, dark);
  line(renderer, p(0.64f, 0.58f), p(0.6f, 0.7f), r.w * 0.015f, dark);
  roundRect(renderer, {r.x + r.w * 0.36f, r.y + r.h * 0.68f, r.w * 0.32f, r.h * 0.14f}, r.h * 0.05f, {110, 70, 35, 255});
  for (float x : {0.41f, 0.5f, 0.59f}) rect(renderer, {r.x + r.w * x, r.y + r.h * 0.715f, r.w * 0.04f, r.h * 0.045f}, {255, 230, 150, 255});
  ellipse(renderer, p(0.95f, 0.36f), r.w * 0.02f, r.h * 0.12f, {200, 200, 210, 255});
}

void texture(SDL_Renderer* renderer, SDL_FRect r, Texture kind, Rgba base, int seed) {
  if (kind == Texture::None) return;
  // A small linear congruential sequence: the same picture on every machine.
  uint32_t state = 2166136261u ^ static_cast<uint32_t>(seed) * 16777619u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits over 2^24 give a value from 0 up to but not including 1, which a float holds
    // exactly. The low bits of such a sequence repeat too soon to be useful.
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  const float area = r.w * r.h;
  if (kind == Texture::Stone) {
    // A height of 120 gives courses of 20 and bricks of 40; low areas keep courses of 8. Odd rows
    // start half a brick in, so the joints alternate.
    const float course = std::max(8.0f, r.h / 6);
    const float brick = course * 2;
    int row = 0;
    for (float y = r.y; y < r.y + r.h; y += course, ++row) {
      rect(renderer, {r.x, y, r.w, 1}, tint(base, -0.3f));
      for (float x = r.x + (row % 2 ? brick / 2 : 0); x < r.x + r.w; x += brick) rect(renderer, {x, y, 1, course}, tint(base, -0.3f));
    }
  }
  // Leaves are larger than specks and so fewer: an area of 9000 gets 40 leaves or 100 specks.
  // Stone gets its specks on top of the joints.
  const int count = static_cast<int>(area / (kind == Texture::Foliage ? 220 : 90));
  for (int i = 0; i < count; ++i) {
    // Each draw has its own declarator, which fixes the order. As arguments of one call their
    // order would be up to the compiler, and the picture with it.
    const float x = r.x + next() * r.w, y = r.y + next() * r.h;
    const float shade = (next() - 0.5f) * (kind == Texture::Foliage ? 0.5f : 0.22f);
    if (kind == Texture::Foliage) {
      const float size = 4 + next() * 10;
      ellipse(renderer, {x, y}, size, size * 0.8f, tint(base, shade));
    } else {
      const float size = 1 + next() * 2.5f;
      rect(renderer, {x, y, size, size}, tint(base, shade));
    }
  }
  if (kind == Texture::Ground) {
    // Tufts of grass and a few pebbles.
    const int tufts = static_cast<int>(area / 700);
    for (int i = 0; i < tufts; ++i) {
      const float x = r.x + next() * r.w, y = r.y + next() * r.h;
      // One draw picks a light or a dark shade for both blades of the tuft.
      const Rgba blade = tint(base, next() < 0.5f ? 0.18f : -0.25f);
      line(renderer, {x, y}, {x - 2, y - 5}, 1.2f, blade);
      line(renderer, {x + 2, y}, {x + 3, y - 6}, 1.2f, blade);
    }
  }
}

// An inset of more than half a side gives an empty side, not a negative one: 10 wide less 6 on
// each side becomes 0.
SDL_FRect inset(SDL_FRect r, float by) { return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)}; }

}  // namespace artgen::shapes
