#include "artgen/Figure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "artgen/Shapes.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// Where the figure looks, per direction block, in screen space (y down).
constexpr std::array<SDL_FPoint, 5> kFacing{{{0, 1}, {-0.7071f, 0.7071f}, {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}}};

// Posture of one frame; lengths are in figure units, a thirteenth of the figure box's height (the
// figure stands 11.6 units tall, leaving room for a raised arm).
struct Posture {
  float bob = 0;           // lift of the whole body
  float squash = 1;        // 1 standing, towards 0 lying
  float knock = 0;         // push away from the facing direction
  float legSwing = 0;      // stride, positive lifts the left leg
  float armLength = 2.5f;  // the weapon arm
  SDL_FPoint armDir{0.35f, 0.94f};
  bool armForward = false;  // the arm follows the facing direction instead of armDir
  float darken = 0;         // 0..1, towards black
  float redFlash = 0;       // 0..1, towards red
  float ring = 0;           // radius of a charge or skill ring, 0 for none
  Rgba ringColor{255, 230, 60, 220};
};

using PostureFn = void (*)(Posture&, int frame);

struct PostureRow {
  const char* tag;
  PostureFn apply;
};

// Frames run 0..7 within a block.
float phase(int frame) { return static_cast<float>(frame) * kPi / 4; }

constexpr std::array<PostureRow, 8> kPostures{{
    {"idl", [](Posture& p, int f) { p.bob = 0.3f * std::sin(phase(f)); }},
    {"std", [](Posture&, int) {}},
    {"mov", [](Posture& p, int f) {
       p.legSwing = std::sin(phase(f));
       p.bob = 0.4f * std::fabs(std::sin(phase(f)));
     }},
    {"att", [](Posture& p, int f) {
       p.armForward = true;
       p.armLength = 2 + 2.5f * std::sin(kPi * static_cast<float>(f) / 7);
     }},
    {"die", [](Posture& p, int f) {
       p.squash = 1 - 0.75f * static_cast<float>(f) / 7;
       p.darken = 0.5f * static_cast<float>(f) / 7;
     }},
    {"dmg", [](Posture& p, int f) {
       p.knock = 0.6f * static_cast<float>(f + 1);
       p.redFlash = 0.7f;
     }},
    {"thr", [](Posture& p, int f) {
       if (f < 4) {
         p.armDir = {0.3f, -0.95f};
       } else {
         p.armForward = true;
       }
       p.armLength = 3;
     }},
    {"cha", [](Posture& p, int f) {
       p.armDir = {0.2f, -0.98f};
       p.ring = 1.5f + 0.5f * static_cast<float>(f);
       p.ringColor = {120, 200, 255, 200};
     }},
}};

// Skill frame sets ("skl0", "skl1", ...) share one posture: arm forward and a growing ring.
void skillPosture(Posture& p, int f) {
  p.armForward = true;
  p.armLength = 3.5f;
  p.ring = 2 + 0.6f * static_cast<float>(f);
}

Posture postureFor(const Pose& pose, int frame) {
  Posture p;
  for (const auto& row : kPostures) {
    if (pose.tag == row.tag) {
      row.apply(p, frame);
      return p;
    }
  }
  if (pose.tag.rfind("skl", 0) == 0) skillPosture(p, frame);
  return p;
}

Rgba mix(Rgba a, Rgba b, float t) {
  auto channel = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t)); };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), a.a};
}

Rgba shade(Rgba c, const Posture& p) { return mix(mix(c, {230, 30, 30, c.a}, p.redFlash), {0, 0, 0, c.a}, p.darken); }

}  // namespace

void drawFigure(SDL_Renderer* renderer, SDL_FRect box, const Look& look) {
  const int index = std::max(0, look.pose.number - 1);
  const int block = std::min(4, index / 8);
  const int frame = index % 8;
  const Posture p = postureFor(look.pose, frame);
  const SDL_FPoint facing = kFacing[static_cast<size_t>(block)];
  const float u = box.h / 13;
  const float groundY = box.y + box.h - 0.5f * u;
  const float cx = box.x + box.w / 2 - facing.x * p.knock * u;

  // Body points are given as (x from the centre, height above the ground) in units.
  auto at = [&](float x, float height) {
    return SDL_FPoint{cx + x * u, groundY - (height * p.squash + p.bob) * u};
  };
  const Rgba body = shade(look.fill, p);
  const Rgba dark = shade(mix(look.fill, {20, 20, 30, 255}, 0.6f), p);
  const Rgba skin = shade({240, 208, 170, 255}, p);
  const Rgba hair = shade({90, 60, 40, 255}, p);

  if (p.ring > 0) shapes::ellipse(renderer, at(0, 5), p.ring * u, p.ring * u * 0.9f, p.ringColor);

  // The facing mark on the ground: a wedge pointing where the figure looks.
  const SDL_FPoint foot{cx, groundY};
  const SDL_FPoint tip{foot.x + facing.x * 2.6f * u, foot.y + facing.y * 1.3f * u};
  const SDL_FPoint side{-facing.y * 0.9f * u, facing.x * 0.45f * u};
  shapes::polygon(renderer, {{foot.x + side.x, foot.y + side.y}, tip, {foot.x - side.x, foot.y - side.y}}, {255, 255, 255, 200});

  // Legs, with the stride lifting one foot and then the other.
  const float lift = 0.8f * p.legSwing;
  shapes::line(renderer, at(-1.0f, 3.6f), at(-1.0f, std::max(0.0f, lift)), 1.4f * u, dark);
  shapes::line(renderer, at(1.0f, 3.6f), at(1.0f, std::max(0.0f, -lift)), 1.4f * u, dark);

  // Torso with an outline.
  const SDL_FPoint torsoTop = at(-2.4f, 7.6f), torsoBottom = at(2.4f, 3.2f);
  const SDL_FRect torso{torsoTop.x, torsoTop.y, torsoBottom.x - torsoTop.x, std::max(1.0f, torsoBottom.y - torsoTop.y)};
  shapes::roundRect(renderer, torso, 0.9f * u, dark);
  shapes::roundRect(renderer, shapes::inset(torso, 0.35f * u), 0.7f * u, body);

  // The weapon arm from the shoulder on the facing side (the right shoulder when facing down).
  const SDL_FPoint shoulder = at(block == 0 ? 2.2f : -1.5f, 7.0f);
  const SDL_FPoint dir = p.armForward ? SDL_FPoint{facing.x, facing.y * 0.6f + 0.2f} : p.armDir;
  const SDL_FPoint hand{shoulder.x + dir.x * p.armLength * u, shoulder.y + dir.y * p.armLength * u};
  shapes::line(renderer, shoulder, hand, 1.1f * u, dark);
  shapes::ellipse(renderer, hand, 0.8f * u, 0.8f * u, {230, 230, 240, 255});

  // Head: a face for the front and side blocks, the back of the head for the up blocks.
  const SDL_FPoint head = at(0, 9.6f);
  const float r = 2.0f * u;
  if (block >= 3) {
    shapes::ellipse(renderer, head, r, r, hair);
    return;
  }
  shapes::ellipse(renderer, head, r, r, skin);
  shapes::ellipse(renderer, {head.x - facing.x * 0.5f * u, head.y - 0.8f * u}, r * 0.95f, r * 0.55f, hair);
  const float eyeY = head.y + 0.3f * u;
  const float lookX = facing.x * 0.7f * u;
  if (block == 2) {
    shapes::ellipse(renderer, {head.x + lookX - 0.4f * u, eyeY}, 0.3f * u, 0.35f * u, {20, 20, 20, 255});
  } else {
    shapes::ellipse(renderer, {head.x + lookX - 0.6f * u, eyeY}, 0.3f * u, 0.35f * u, {20, 20, 20, 255});
    shapes::ellipse(renderer, {head.x + lookX + 0.6f * u, eyeY}, 0.3f * u, 0.35f * u, {20, 20, 20, 255});
  }
}

}  // namespace artgen
