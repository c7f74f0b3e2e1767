/*
 * Draws equipment icons from simple shapes, with every position and size given as a share of the
 * target rectangle so that a picture scales with it. The variant's remainder picks the form, and
 * separately a shade and a stone colour, so the same variant gives the same picture. Shapes are
 * painted back to front: a dark, slightly larger copy usually goes down first and shows as an
 * outline round the coloured one. Reordering the calls therefore changes what is visible.
 */
#include "artgen/ItemIcons.h"

#include <array>
#include <cmath>
#include <vector>

#include "artgen/Shapes.h"

namespace artgen::items {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Rgba kWood{130, 85, 45, 255};
constexpr Rgba kShadow{25, 20, 25, 255};
constexpr Rgba kBone{235, 225, 200, 255};
// Stones set into pieces, picked by the variant.
constexpr std::array<Rgba, 5> kStones{{{220, 50, 60, 255}, {60, 120, 235, 255}, {60, 200, 110, 255}, {170, 80, 220, 255}, {60, 210, 220, 255}}};

using shapes::tint;

// A point of r given in shares of its width and height.
struct Frame {
  // Shares run from 0 to 1, with y growing downwards. In a 40 by 20 rectangle at the origin, (0.5,
  // 0.5) is the point (20, 10), w(0.1) is 4 and h(0.1) is 2, so circles become ellipses when r is
  // not square.
  SDL_FRect r;
  SDL_FPoint operator()(float x, float y) const { return {r.x + r.w * x, r.y + r.h * y}; }
  float w(float share) const { return r.w * share; }
  float h(float share) const { return r.h * share; }
};

// The piece's colour moved a little lighter or darker by its variant.
Rgba varied(Rgba color, int variant) { return tint(color, static_cast<float>((variant * 7) % 5 - 2) * 0.12f); }
// Wraps round the five stones: variant 6 gives index 1, the blue one.
Rgba stone(int variant) { return kStones[static_cast<size_t>(variant) % kStones.size()]; }

// An elliptic arc as a stroke, from `from` to `to` turns (0 = right, 0.25 = down).
void band(SDL_Renderer* renderer, SDL_FPoint centre, float rx, float ry, float width, Rgba color, float from = 0, float to = 1) {
  // The count is fixed, so a short arc gets finer steps than a full turn. The 28 segments need 29
  // points, and the first one only sets the start.
  constexpr int kSegments = 28;
  SDL_FPoint last{};
  for (int i = 0; i <= kSegments; ++i) {
    const float a = 2 * kPi * (from + (to - from) * static_cast<float>(i) / kSegments);
    const SDL_FPoint p{centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)};
    if (i > 0) shapes::line(renderer, last, p, width, color);
    last = p;
  }
}

// Here x and y are the gem's centre, and size is a share of both the width and the height. Size
// 0.34 at (0.5, 0.3) covers 0.33 to 0.67 across and 0.13 to 0.47 down.
void gemAt(SDL_Renderer* renderer, const Frame& f, float x, float y, float size, Rgba color) {
  shapes::gem(renderer, {f.r.x + f.r.w * (x - size / 2), f.r.y + f.r.h * (y - size / 2), f.w(size), f.h(size)}, color);
}

}  // namespace

void helmet(SDL_Renderer* renderer, SDL_FRect r, Rgba color, int variant) {
  const Frame f{r};
  const Rgba metal = varied(color, variant), dark = tint(metal, -0.45f), light = tint(metal, 0.45f);
  // Four forms and five shades share no common factor, so a pairing of form and shade comes back
  // only after 20 variants.
  const int form = variant % 4;
  // Horns and crest are drawn before the dome, which then covers their lower ends. The factor s
  // mirrors a horn about the centre line: 0.5 + s * 0.26 gives 0.24 and 0.76.
  if (form == 1) {
    for (float s : {-1.0f, 1.0f}) {
      shapes::polygon(renderer, {f(0.5f + s * 0.26f, 0.48f), f(0.5f + s * 0.44f, 0.08f), f(0.5f + s * 0.38f, 0.06f), f(0.5f + s * 0.2f, 0.36f)}, kBone);
    }
  }
  if (form == 2) {
    shapes::polygon(renderer, {f(0.42f, 0.24f), f(0.5f, 0.0f), f(0.74f, 0.06f), f(0.58f, 0.26f)}, stone(variant));
  }
  // The dome, its rim and the cheek guards around a shadowed face opening.
  shapes::ellipse(renderer, f(0.5f, 0.5f), f.w(0.38f), f.h(0.36f), dark);
  // The radii are 0.04 smaller than the dark ellipse's, which leaves that much showing as an
  // outline.
  shapes::ellipse(renderer, f(0.5f, 0.5f), f.w(0.34f), f.h(0.32f), metal);
  shapes::rect(renderer, {f(0.14f, 0.5f).x, f(0, 0.5f).y, f.w(0.72f), f.h(0.36f)}, dark);
  shapes::rect(renderer, {f(0.17f, 0.5f).x, f(0, 0.53f).y, f.w(0.66f), f.h(0.3f)}, metal);
  shapes::roundRect(renderer, {f(0.3f, 0).x, f(0, 0.6f).y, f.w(0.4f), f.h(0.3f)}, f.w(0.06f), kShadow);
  // Covers the seam at 0.5 where the round dome meets the straight-sided lower part.
  shapes::rect(renderer, {f(0.12f, 0).x, f(0, 0.5f).y, f.w(0.76f), f.h(0.07f)}, tint(metal, -0.25f));
  shapes::ellipse(renderer, f(0.38f, 0.3f), f.w(0.08f), f.h(0.05f), light);
  if (form == 0) shapes::line(renderer, f(0.5f, 0.56f), f(0.5f, 0.84f), f.w(0.08f), metal);
  if (form == 3) {
    // The same rectangle as the face opening, so the visor closes it completely. The slits go on
    // top afterwards.
    shapes::roundRect(renderer, {f(0.3f, 0).x, f(0, 0.6f).y, f.w(0.4f), f.h(0.3f)}, f.w(0.06f), tint(metal, -0.1f));
    for (float y : {0.68f, 0.76f, 0.84f}) shapes::line(renderer, f(0.34f, y), f(0.66f, y), f.h(0.035f), kShadow);
  }
}

void armour(SDL_Renderer* renderer, SDL_FRect r, Rgba color, int variant) {
  const Frame f{r};
  const Rgba cloth = varied(color, variant), dark = tint(cloth, -0.45f), light = tint(cloth, 0.35f);
  const int form = variant % 3;
  if (form == 1) {
    // A robe: long and flared, with wide sleeves, a collar and a sash.
    for (float s : {-1.0f, 1.0f}) shapes::polygon(renderer, {f(0.5f + s * 0.2f, 0.14f), f(0.5f + s * 0.46f, 0.5f), f(0.5f + s * 0.34f, 0.56f), f(0.5f + s * 0.16f, 0.3f)}, dark);
    shapes::polygon(renderer, {f(0.3f, 0.1f), f(0.7f, 0.1f), f(0.88f, 0.96f), f(0.12f, 0.96f)}, dark);
    shapes::polygon(renderer, {f(0.32f, 0.13f), f(0.68f, 0.13f), f(0.84f, 0.93f), f(0.16f, 0.93f)}, cloth);
    shapes::polygon(renderer, {f(0.38f, 0.13f), f(0.62f, 0.13f), f(0.5f, 0.36f)}, light);
    shapes::line(renderer, f(0.28f, 0.46f), f(0.74f, 0.6f), f.h(0.07f), stone(variant));
    return;
  }
  // A breastplate or a jerkin: the torso, shoulder pieces, the neck and a belt.
  shapes::polygon(renderer, {f(0.24f, 0.18f), f(0.76f, 0.18f), f(0.82f, 0.5f), f(0.74f, 0.92f), f(0.26f, 0.92f), f(0.18f, 0.5f)}, dark);
  shapes::polygon(renderer, {f(0.27f, 0.21f), f(0.73f, 0.21f), f(0.78f, 0.5f), f(0.71f, 0.89f), f(0.29f, 0.89f), f(0.22f, 0.5f)}, cloth);
  for (float s : {-1.0f, 1.0f}) {
    shapes::ellipse(renderer, f(0.5f + s * 0.3f, 0.26f), f.w(0.17f), f.h(0.12f), dark);
    shapes::ellipse(renderer, f(0.5f + s * 0.3f, 0.26f), f.w(0.14f), f.h(0.09f), light);
  }
  // Drawn after the torso and shoulders so that the neck opening stays visible on top of them.
  shapes::ellipse(renderer, f(0.5f, 0.18f), f.w(0.13f), f.h(0.07f), kShadow);
  shapes::rect(renderer, {f(0.23f, 0).x, f(0, 0.66f).y, f.w(0.54f), f.h(0.08f)}, kWood);
  // The buckle spans 0.655 to 0.745, just past the belt's 0.66 to 0.74 on both edges.
  shapes::rect(renderer, {f(0.45f, 0).x, f(0, 0.655f).y, f.w(0.1f), f.h(0.09f)}, {225, 190, 80, 255});
  if (form == 0) {
    // The ridge stops at 0.64, just above the belt.
    shapes::line(renderer, f(0.5f, 0.26f), f(0.5f, 0.64f), f.w(0.05f), light);
    shapes::ellipse(renderer, f(0.38f, 0.42f), f.w(0.06f), f.h(0.1f), tint(cloth, 0.55f));
  } else {
    // The uneven rows leave out the belt, which lies between 0.66 and 0.74.
    for (float y : {0.36f, 0.48f, 0.8f}) {
      for (float x : {0.36f, 0.5f, 0.64f}) shapes::ellipse(renderer, f(x, y), f.w(0.03f), f.h(0.03f), tint(cloth, 0.6f));
    }
  }
}

void weapon(SDL_Renderer* renderer, SDL_FRect r, Rgba color, int variant) {
  const Frame f{r};
  const Rgba steel = varied(color, variant), dark = tint(steel, -0.5f);
  // The weapon lies from the lower left (t = 0) to the upper right (t = 1).
  const SDL_FPoint from = f(0.12f, 0.88f), to = f(0.88f, 0.12f);
  // Gives the point at share t of the weapon's length, moved sideways by a share of r's width:
  // positive towards the lower right, negative towards the upper left. The factor 0.7071 splits
  // the offset equally over x and y, so it is at right angles to the weapon only when r is square.
  // With a width of 100, side 0.1 adds about 7.07 to both.
  auto along = [&](float t, float side = 0) {
    const float k = 0.7071f * side * r.w;
    return SDL_FPoint{from.x + (to.x - from.x) * t + k, from.y + (to.y - from.y) * t + k};
  };
  const float thick = r.w * 0.09f;
  switch (variant % 7) {
    case 0:  // sword
      shapes::line(renderer, along(0.3f), along(0.9f), thick * 1.3f, dark);
      shapes::line(renderer, along(0.3f), along(0.9f), thick, steel);
      // The tip's base is 0.045 to either side, 0.09 in all, which equals the blade's thickness
      // and so joins it without a step.
      shapes::polygon(renderer, {along(0.9f, -0.045f), along(1.0f), along(0.9f, 0.045f)}, steel);
      shapes::line(renderer, along(0.3f, -0.16f), along(0.3f, 0.16f), thick, {200, 160, 60, 255});
      shapes::line(renderer, along(0.1f), along(0.3f), thick * 0.8f, kWood);
      shapes::ellipse(renderer, along(0.08f), thick * 0.8f, thick * 0.8f, {200, 160, 60, 255});
      return;
    case 1: {  // bow: the limbs bent away from the string
      std::vector<SDL_FPoint> curve;
      for (int i = 0; i <= 12; ++i) {
        const float t = static_cast<float>(i) / 12;
        // The sine is 0 at both ends and 1 in the middle, so the limbs start and end on the axis,
        // where the string runs, and bulge by 0.22 at the grip.
        curve.push_back(along(0.05f + 0.9f * t, -0.22f * std::sin(kPi * t)));
      }
      for (size_t i = 1; i < curve.size(); ++i) shapes::line(renderer, curve[i - 1], curve[i], thick, kWood);
      // Keeps the string at least one unit wide: at a width of 40 a quarter of the thickness is
      // only 0.9.
      shapes::line(renderer, curve.front(), curve.back(), std::max(1.0f, thick * 0.25f), {240, 240, 240, 255});
      shapes::line(renderer, along(0.45f, -0.2f), along(0.55f, -0.2f), thick * 1.2f, steel);
      return;
    }
    case 2:  // staff with a stone at its head
      shapes::line(renderer, along(0.02f), along(0.78f), thick, kWood);
      for (float t : {0.25f, 0.7f}) shapes::line(renderer, along(t), along(t + 0.05f), thick * 1.5f, steel);
      shapes::ellipse(renderer, along(0.86f), r.w * 0.12f, r.h * 0.12f, dark);
      shapes::ellipse(renderer, along(0.86f), r.w * 0.1f, r.h * 0.1f, stone(variant));
      shapes::ellipse(renderer, along(0.84f, -0.02f), r.w * 0.03f, r.h * 0.03f, {255, 255, 255, 220});
      return;
    case 3:  // gun
      shapes::polygon(renderer, {along(0.05f, -0.1f), along(0.38f, -0.04f), along(0.38f, 0.06f), along(0.05f, 0.1f)}, kWood);
      shapes::line(renderer, along(0.3f), along(0.98f), thick * 1.3f, dark);
      // Ends at 0.96 while the dark barrel below reaches 0.98, which leaves a dark muzzle.
      shapes::line(renderer, along(0.3f), along(0.96f), thick * 0.8f, steel);
      shapes::line(renderer, along(0.36f, 0.04f), along(0.32f, 0.14f), thick * 0.6f, dark);
      return;
    case 4:  // dagger
      shapes::line(renderer, along(0.45f), along(0.78f), thick * 1.2f, dark);
      shapes::line(renderer, along(0.45f), along(0.78f), thick * 0.9f, steel);
      shapes::polygon(renderer, {along(0.78f, -0.035f), along(0.88f), along(0.78f, 0.035f)}, steel);
      shapes::line(renderer, along(0.45f, -0.1f), along(0.45f, 0.1f), thick * 0.8f, {200, 160, 60, 255});
      shapes::line(renderer, along(0.26f), along(0.45f), thick * 0.8f, kWood);
      return;
    case 5:  // axe
      shapes::line(renderer, along(0.02f), along(0.92f), thick * 0.9f, kWood);
      // The head sits on one side of the shaft only and widens from 0.22 of the length there to
      // 0.34 at the cutting edge.
      shapes::polygon(renderer, {along(0.62f, 0.02f), along(0.56f, 0.26f), along(0.9f, 0.26f), along(0.84f, 0.02f)}, dark);
      shapes::polygon(renderer, {along(0.64f, 0.03f), along(0.59f, 0.23f), along(0.87f, 0.23f), along(0.82f, 0.03f)}, steel);
      return;
    default:  // spear
      shapes::line(renderer, along(0.0f), along(0.78f), thick * 0.8f, kWood);
      // The head covers the end of the shaft, which runs on to 0.78 beneath it.
      shapes::polygon(renderer, {along(0.72f, -0.07f), along(1.0f), along(0.72f, 0.07f), along(0.68f)}, steel);
      shapes::line(renderer, along(0.68f), along(0.72f), thick * 1.4f, stone(variant));
      return;
  }
}

void trinket(SDL_Renderer* renderer, SDL_FRect r, Rgba color, int variant) {
  const Frame f{r};
  const Rgba gold = varied(color, variant), dark = tint(gold, -0.45f);
  switch (variant % 3) {
    case 0:  // a ring with its stone
      band(renderer, f(0.5f, 0.62f), f.w(0.27f), f.h(0.24f), f.w(0.12f), dark);
      band(renderer, f(0.5f, 0.62f), f.w(0.27f), f.h(0.24f), f.w(0.08f), gold);
      // From 0.55 to 0.7 turns lies on the upper left, so the ring seems lit from there.
      band(renderer, f(0.5f, 0.62f), f.w(0.27f), f.h(0.24f), f.w(0.03f), tint(gold, 0.5f), 0.55f, 0.7f);
      // The stone reaches down to 0.47 and the ring's centre line peaks at 0.38, so it must come
      // last to sit over the band.
      gemAt(renderer, f, 0.5f, 0.3f, 0.34f, stone(variant));
      return;
    case 1:  // an amulet on its chain
      shapes::line(renderer, f(0.2f, 0.08f), f(0.5f, 0.52f), f.w(0.05f), gold);
      shapes::line(renderer, f(0.8f, 0.08f), f(0.5f, 0.52f), f.w(0.05f), gold);
      // The disc starts at 0.44, above the point at 0.52 where the chains meet, and so hides their
      // join.
      shapes::ellipse(renderer, f(0.5f, 0.68f), f.w(0.24f), f.h(0.24f), dark);
      shapes::ellipse(renderer, f(0.5f, 0.68f), f.w(0.2f), f.h(0.2f), gold);
      gemAt(renderer, f, 0.5f, 0.68f, 0.24f, stone(variant));
      return;
    default:  // a bracelet with three stones
      band(renderer, f(0.5f, 0.55f), f.w(0.36f), f.h(0.2f), f.w(0.14f), dark);
      band(renderer, f(0.5f, 0.55f), f.w(0.36f), f.h(0.2f), f.w(0.1f), gold);
      // The x positions add 3, 5 and 7 to the variant, which differ modulo 5, so the three stones
      // always have different colours. Variant 2 gives indexes 0, 2 and 4.
      for (float x : {0.3f, 0.5f, 0.7f}) gemAt(renderer, f, x, 0.72f, 0.16f, stone(variant + static_cast<int>(x * 10)));
      return;
  }
}

void bag(SDL_Renderer* renderer, SDL_FRect r, Rgba color) {
  const Frame f{r};
  const Rgba dark = tint(color, -0.45f);
  shapes::polygon(renderer, {f(0.36f, 0.14f), f(0.64f, 0.14f), f(0.58f, 0.34f), f(0.42f, 0.34f)}, dark);
  shapes::ellipse(renderer, f(0.5f, 0.64f), f.w(0.38f), f.h(0.32f), dark);
  shapes::ellipse(renderer, f(0.5f, 0.64f), f.w(0.34f), f.h(0.28f), color);
  shapes::ellipse(renderer, f(0.4f, 0.56f), f.w(0.1f), f.h(0.08f), tint(color, 0.4f));
  // Drawn last to cover the seam between the neck and the round body, whose top is at 0.32.
  shapes::line(renderer, f(0.36f, 0.34f), f(0.64f, 0.34f), f.h(0.06f), kWood);
}

void padlock(SDL_Renderer* renderer, SDL_FRect r, Rgba color) {
  const Frame f{r};
  const Rgba dark = tint(color, -0.5f);
  // From 0.5 to 1 turns runs from the left over the top to the right, ending at x 0.28 and 0.72,
  // where the two straight legs carry on down. The body starts at 0.46 and covers their ends at
  // 0.5.
  band(renderer, f(0.5f, 0.42f), f.w(0.22f), f.h(0.26f), f.w(0.11f), {170, 170, 180, 255}, 0.5f, 1.0f);
  shapes::line(renderer, f(0.28f, 0.42f), f(0.28f, 0.5f), f.w(0.11f), {170, 170, 180, 255});
  shapes::line(renderer, f(0.72f, 0.42f), f(0.72f, 0.5f), f.w(0.11f), {170, 170, 180, 255});
  shapes::roundRect(renderer, {f(0.14f, 0).x, f(0, 0.46f).y, f.w(0.72f), f.h(0.48f)}, f.w(0.1f), dark);
  shapes::roundRect(renderer, {f(0.18f, 0).x, f(0, 0.5f).y, f.w(0.64f), f.h(0.4f)}, f.w(0.08f), color);
  shapes::ellipse(renderer, f(0.5f, 0.64f), f.w(0.07f), f.h(0.07f), kShadow);
  shapes::rect(renderer, {f(0.47f, 0).x, f(0, 0.64f).y, f.w(0.06f), f.h(0.14f)}, kShadow);
}

}  // namespace artgen::items
