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

// What every build shares: the frame's posture, the direction it faces and the figure's units.
struct FigureFrame {
  SDL_Renderer* renderer;
  Posture p;
  int block;
  SDL_FPoint facing;
  float u;
  float groundY;
  float cx;
  int frame;
  Rgba body, dark, light;

  // A point given as (x from the centre, height above the ground) in units.
  SDL_FPoint at(float x, float height) const { return {cx + x * u, groundY - (height * p.squash + p.bob) * u}; }
};

// The facing mark on the ground: a wedge pointing where the figure looks.
void facingMark(const FigureFrame& f) {
  const SDL_FPoint foot{f.cx, f.groundY};
  const SDL_FPoint tip{foot.x + f.facing.x * 2.6f * f.u, foot.y + f.facing.y * 1.3f * f.u};
  const SDL_FPoint side{-f.facing.y * 0.9f * f.u, f.facing.x * 0.45f * f.u};
  shapes::polygon(f.renderer, {{foot.x + side.x, foot.y + side.y}, tip, {foot.x - side.x, foot.y - side.y}}, {255, 255, 255, 160});
}

// Two eyes (one seen from the side) looking along the facing, none from behind.
void eyes(const FigureFrame& f, SDL_FPoint head, float spread, Rgba color = {20, 20, 20, 255}) {
  if (f.block >= 3) return;
  const float lookX = f.facing.x * 0.7f * f.u;
  const float r = std::max(0.8f, 0.32f * f.u);
  if (f.block == 2) {
    shapes::ellipse(f.renderer, {head.x + lookX - 0.4f * f.u, head.y}, r, r * 1.1f, color);
    return;
  }
  shapes::ellipse(f.renderer, {head.x + lookX - spread * f.u, head.y}, r, r * 1.1f, color);
  shapes::ellipse(f.renderer, {head.x + lookX + spread * f.u, head.y}, r, r * 1.1f, color);
}

// Wings behind the body, beating with the frame.
void wings(const FigureFrame& f, SDL_FPoint root) {
  const float beat = 0.6f + 0.4f * std::sin(phase(f.frame) * 2);
  const Rgba wing = mix(f.dark, {240, 240, 255, 255}, 0.15f);
  for (float side : {-1.0f, 1.0f}) {
    const SDL_FPoint tip{root.x + side * 5.5f * f.u, root.y - 4.5f * beat * f.u};
    const SDL_FPoint low{root.x + side * 4.5f * f.u, root.y + 1.5f * f.u};
    shapes::polygon(f.renderer, {root, tip, {tip.x - side * 0.4f * f.u, tip.y + 2 * f.u}, low}, wing);
  }
}

// The weapon in the hand, pointing along `dir`.
void weapon(const FigureFrame& f, Weapon kind, SDL_FPoint hand, SDL_FPoint dir) {
  const float u = f.u;
  const Rgba steel{215, 220, 232, 255}, wood{130, 85, 45, 255};
  auto along = [&](float t) { return SDL_FPoint{hand.x + dir.x * t * u, hand.y + dir.y * t * u}; };
  const SDL_FPoint across{-dir.y, dir.x};
  switch (kind) {
    case Weapon::Sword:
      shapes::line(f.renderer, along(-0.6f), along(4.2f), 0.7f * u, steel);
      shapes::line(f.renderer, {hand.x + across.x * u, hand.y + across.y * u}, {hand.x - across.x * u, hand.y - across.y * u}, 0.5f * u, {200, 160, 60, 255});
      return;
    case Weapon::Dagger:
      shapes::line(f.renderer, along(-0.3f), along(2.2f), 0.6f * u, steel);
      return;
    case Weapon::Axe: {
      shapes::line(f.renderer, along(-0.8f), along(3.8f), 0.5f * u, wood);
      const SDL_FPoint head = along(3.2f);
      shapes::polygon(f.renderer, {head, {head.x + across.x * 1.8f * u, head.y + across.y * 1.8f * u}, along(4.4f)}, steel);
      return;
    }
    case Weapon::Staff:
      shapes::line(f.renderer, along(-2.5f), along(3.5f), 0.5f * u, wood);
      shapes::ellipse(f.renderer, along(3.8f), 0.8f * u, 0.8f * u, {120, 200, 255, 255});
      return;
    case Weapon::Bow: {
      const SDL_FPoint top{hand.x + across.x * 2.6f * u, hand.y + across.y * 2.6f * u};
      const SDL_FPoint bottom{hand.x - across.x * 2.6f * u, hand.y - across.y * 2.6f * u};
      const SDL_FPoint bend = along(1.4f);
      shapes::line(f.renderer, top, bend, 0.45f * u, wood);
      shapes::line(f.renderer, bend, bottom, 0.45f * u, wood);
      shapes::line(f.renderer, top, bottom, 0.15f * u + 0.5f, {235, 235, 235, 255});
      return;
    }
    case Weapon::Gun:
      shapes::line(f.renderer, along(-1), along(3.4f), 0.9f * u, {60, 60, 70, 255});
      shapes::line(f.renderer, along(2.4f), along(3.6f), 0.5f * u, {30, 30, 35, 255});
      return;
    case Weapon::Shield:
      shapes::ellipse(f.renderer, along(0.6f), 1.5f * u, 1.8f * u, {150, 150, 165, 255});
      shapes::ellipse(f.renderer, along(0.6f), 1.1f * u, 1.4f * u, f.light);
      return;
    case Weapon::None:
      shapes::ellipse(f.renderer, hand, 0.8f * u, 0.8f * u, f.light);
      return;
  }
}

void humanoid(const FigureFrame& f, const Look& look) {
  const Posture& p = f.p;
  const float u = f.u;
  const Rgba skin = shade({240, 208, 170, 255}, p);
  const Rgba hair = shade({90, 60, 40, 255}, p);
  if (look.pose.winged) wings(f, f.at(0, 7.0f));

  // Legs, with the stride lifting one foot and then the other.
  const float lift = 0.8f * p.legSwing;
  shapes::line(f.renderer, f.at(-1.0f, 3.6f), f.at(-1.0f, std::max(0.0f, lift)), 1.4f * u, f.dark);
  shapes::line(f.renderer, f.at(1.0f, 3.6f), f.at(1.0f, std::max(0.0f, -lift)), 1.4f * u, f.dark);

  // Torso with an outline and a belt.
  const SDL_FPoint torsoTop = f.at(-2.4f, 7.6f), torsoBottom = f.at(2.4f, 3.2f);
  const SDL_FRect torso{torsoTop.x, torsoTop.y, torsoBottom.x - torsoTop.x, std::max(1.0f, torsoBottom.y - torsoTop.y)};
  shapes::roundRect(f.renderer, torso, 0.9f * u, f.dark);
  shapes::roundRect(f.renderer, shapes::inset(torso, 0.35f * u), 0.7f * u, f.body);
  shapes::rect(f.renderer, {torso.x + 0.35f * u, torso.y + torso.h * 0.62f, torso.w - 0.7f * u, 0.6f * u}, f.dark);

  // The weapon arm from the shoulder on the facing side (the right shoulder when facing down or up),
  // held out to that side when at rest so that the weapon stays clear of the head.
  const float sideSign = f.facing.x < 0 ? -1.0f : 1.0f;
  const SDL_FPoint shoulder = f.at(sideSign * 2.2f, 7.0f);
  const SDL_FPoint dir = p.armForward ? SDL_FPoint{f.facing.x, f.facing.y * 0.6f + 0.2f} : SDL_FPoint{sideSign * std::fabs(p.armDir.x), p.armDir.y};
  const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
  const SDL_FPoint unit{dir.x / length, dir.y / length};
  const SDL_FPoint hand{shoulder.x + unit.x * p.armLength * u, shoulder.y + unit.y * p.armLength * u};
  shapes::line(f.renderer, shoulder, hand, 1.1f * u, f.dark);
  // From behind, the weapon goes before the head; else after, in front of the body.
  const Weapon held = look.pose.weapon;
  const SDL_FPoint weaponDir = p.armForward ? unit : SDL_FPoint{sideSign * 0.3f, -0.95f};
  if (f.block >= 3) weapon(f, held, hand, weaponDir);

  // Head: a face for the front and side blocks, the back of the head for the up blocks.
  const SDL_FPoint head = f.at(0, 9.6f);
  const float r = 2.0f * u;
  if (f.block >= 3) {
    shapes::ellipse(f.renderer, head, r, r, hair);
    return;
  }
  shapes::ellipse(f.renderer, head, r, r, skin);
  shapes::ellipse(f.renderer, {head.x - f.facing.x * 0.5f * u, head.y - 0.8f * u}, r * 0.95f, r * 0.55f, hair);
  eyes(f, {head.x, head.y + 0.3f * u}, 0.6f);
  weapon(f, held, hand, weaponDir);
}

// Four legs under a long body, the head at the front; seen from the side unless it faces down or up.
void beast(const FigureFrame& f, const Look& look) {
  const Posture& p = f.p;
  const float u = f.u;
  const float side = f.block == 0 || f.block == 4 ? 0.45f : 1.0f;  // how much of the length shows
  const float ahead = f.facing.x != 0 ? (f.facing.x < 0 ? -1.0f : 1.0f) : 0.0f;
  const float half = 3.6f * side;
  if (look.pose.winged) wings(f, f.at(0, 6.5f));
  const float swing = 0.9f * p.legSwing;
  for (int i = 0; i < 4; ++i) {
    const float x = (i < 2 ? -1 : 1) * (half - 0.8f) + (i % 2 ? 0.5f : -0.5f) * side;
    const float step = (i % 2 ? swing : -swing);
    shapes::line(f.renderer, f.at(x, 4.0f), f.at(x + step * 0.6f, std::max(0.0f, step * 0.5f)), 1.1f * u, f.dark);
  }
  const SDL_FPoint centre = f.at(0, 5.2f);
  shapes::ellipse(f.renderer, centre, (half + 0.9f) * u, 2.3f * u * p.squash, f.dark);
  shapes::ellipse(f.renderer, centre, (half + 0.5f) * u, 1.9f * u * p.squash, f.body);
  // The tail behind.
  const SDL_FPoint tailRoot = f.at(-ahead * (half + 0.6f), 5.8f);
  shapes::line(f.renderer, tailRoot, {tailRoot.x - ahead * 2 * u, tailRoot.y - 2 * u}, 0.7f * u, f.dark);
  if (f.block >= 3) {
    shapes::ellipse(f.renderer, f.at(ahead * half * 0.6f, 7.6f), 1.7f * u, 1.6f * u, f.dark);
    return;
  }
  const SDL_FPoint head = f.at(ahead * (half + 0.4f), p.armForward ? 6.6f : 7.6f);
  shapes::ellipse(f.renderer, head, 2.0f * u, 1.8f * u, f.dark);
  shapes::ellipse(f.renderer, head, 1.7f * u, 1.5f * u, f.light);
  // Ears or horns.
  for (float e : {-1.0f, 1.0f}) {
    shapes::polygon(f.renderer, {{head.x + e * 1.4f * u, head.y - 0.8f * u}, {head.x + e * 0.5f * u, head.y - 1.3f * u}, {head.x + e * 1.6f * u, head.y - 2.6f * u}}, f.dark);
  }
  eyes(f, {head.x + ahead * 0.4f * u, head.y - 0.1f * u}, 0.7f);
  if (p.armForward) shapes::ellipse(f.renderer, {head.x + ahead * 1.4f * u, head.y + 0.8f * u}, 0.9f * u, 0.5f * u, {120, 20, 20, 255});
  if (look.pose.weapon != Weapon::None) weapon(f, look.pose.weapon, f.at(ahead * half * 0.3f, 8.5f), {f.facing.x, -0.3f});
}

// A low body on six bent legs, with pincers at the front.
void crawler(const FigureFrame& f, const Look& look) {
  const Posture& p = f.p;
  const float u = f.u;
  const float ahead = f.facing.x < 0 ? -1.0f : (f.facing.x > 0 ? 1.0f : 0.0f);
  if (look.pose.winged) wings(f, f.at(0, 4.5f));
  for (int i = 0; i < 3; ++i) {
    const float x = -2.4f + 2.4f * static_cast<float>(i);
    const float step = (i % 2 ? 1 : -1) * 0.6f * p.legSwing;
    for (float s : {-1.0f, 1.0f}) {
      const SDL_FPoint knee = f.at(x + s * 2.6f, 4.6f);
      shapes::line(f.renderer, f.at(x, 3.2f), knee, 0.7f * u, f.dark);
      shapes::line(f.renderer, knee, f.at(x + s * 3.6f + step, 0.2f), 0.6f * u, f.dark);
    }
  }
  const SDL_FPoint centre = f.at(-ahead * 1.0f, 3.4f);
  shapes::ellipse(f.renderer, centre, 4.0f * u, 2.2f * u * p.squash, f.dark);
  shapes::ellipse(f.renderer, centre, 3.6f * u, 1.8f * u * p.squash, f.body);
  shapes::ellipse(f.renderer, {centre.x - 1.2f * u, centre.y - 0.6f * u}, 1.4f * u, 0.6f * u, f.light);
  const SDL_FPoint head = f.at(ahead * 3.0f + (ahead == 0 ? 0 : 0), 3.6f);
  shapes::ellipse(f.renderer, head, 1.6f * u, 1.3f * u, f.dark);
  const float reach = p.armForward ? 2.6f : 1.6f;
  for (float s : {-1.0f, 1.0f}) {
    shapes::line(f.renderer, head, {head.x + (ahead == 0 ? s * 1.2f : ahead * reach) * u, head.y + s * 1.0f * u + f.facing.y * reach * u}, 0.6f * u, f.dark);
  }
  eyes(f, {head.x, head.y - 0.3f * u}, 0.5f, {240, 60, 40, 255});
}

// A round mass that squashes as it hops.
void blob(const FigureFrame& f, const Look& look) {
  const Posture& p = f.p;
  const float u = f.u;
  const float hop = 1 + 0.12f * p.legSwing;
  if (look.pose.winged) wings(f, f.at(0, 6.0f));
  const SDL_FPoint centre = f.at(0, 4.2f);
  const float rx = 4.2f * u / hop, ry = 4.0f * u * hop * p.squash;
  shapes::ellipse(f.renderer, centre, rx, ry, f.dark);
  shapes::ellipse(f.renderer, centre, rx - 0.4f * u, ry - 0.4f * u, f.body);
  shapes::ellipse(f.renderer, {centre.x - 1.4f * u, centre.y - ry * 0.45f}, 1.3f * u, 0.7f * u, f.light);
  eyes(f, {centre.x, centre.y - ry * 0.15f}, 1.1f, {20, 20, 20, 255});
  if (p.armForward) shapes::ellipse(f.renderer, {centre.x + f.facing.x * 1.2f * u, centre.y + ry * 0.35f}, 1.2f * u, 0.6f * u, {100, 20, 30, 255});
  if (look.pose.weapon != Weapon::None) weapon(f, look.pose.weapon, f.at(2.8f, 5.0f), {f.facing.x * 0.8f, -0.6f});
}

// A box on wheels with a barrel pointing where it faces.
void machine(const FigureFrame& f, const Look& look) {
  const Posture& p = f.p;
  const float u = f.u;
  const SDL_FRect hull{f.cx - 4.0f * u, f.at(0, 7.0f).y, 8.0f * u, std::max(1.0f, 4.6f * u * p.squash)};
  const float recoil = p.armForward ? -0.6f : 0;
  const SDL_FPoint muzzleRoot = f.at(0, 6.4f);
  const SDL_FPoint muzzle{muzzleRoot.x + (f.facing.x * 5.2f + f.facing.x * recoil) * u, muzzleRoot.y + f.facing.y * 2.4f * u - (f.block >= 3 ? 1.5f * u : 0)};
  if (f.block >= 3) shapes::line(f.renderer, muzzleRoot, muzzle, 1.4f * u, {50, 50, 58, 255});
  shapes::roundRect(f.renderer, hull, 0.8f * u, f.dark);
  shapes::roundRect(f.renderer, shapes::inset(hull, 0.4f * u), 0.6f * u, f.body);
  for (float x = hull.x + 1.2f * u; x < hull.x + hull.w - u; x += 2.2f * u) shapes::rect(f.renderer, {x, hull.y + 0.8f * u, 0.4f * u, 0.4f * u}, f.dark);
  shapes::roundRect(f.renderer, {f.cx - 2.2f * u, hull.y - 2.2f * u, 4.4f * u, 2.6f * u}, 0.8f * u, f.dark);
  const float turn = phase(f.frame);
  for (float x : {-2.8f, 0.0f, 2.8f}) {
    const SDL_FPoint hub = f.at(x, 1.3f);
    shapes::ellipse(f.renderer, hub, 1.4f * u, 1.4f * u, {40, 40, 45, 255});
    shapes::line(f.renderer, {hub.x - std::cos(turn) * u, hub.y - std::sin(turn) * u}, {hub.x + std::cos(turn) * u, hub.y + std::sin(turn) * u}, 0.4f * u, {150, 150, 160, 255});
  }
  if (f.block < 3) shapes::line(f.renderer, muzzleRoot, muzzle, 1.4f * u, {50, 50, 58, 255});
  if (look.pose.winged) wings(f, f.at(0, 7.5f));
}

// The figure, with or without the facing mark on the ground under it.
void figure(SDL_Renderer* renderer, SDL_FRect box, const Look& look, bool withFacingMark) {
  const int index = std::max(0, look.pose.number - 1);
  FigureFrame f{renderer, postureFor(look.pose, index % 8), std::min(4, index / 8), {}, box.h / 13, 0, 0, index % 8, {}, {}, {}};
  f.facing = kFacing[static_cast<size_t>(f.block)];
  f.groundY = box.y + box.h - 0.5f * f.u;
  f.cx = box.x + box.w / 2 - f.facing.x * f.p.knock * f.u;
  f.body = shade(look.fill, f.p);
  f.dark = shade(mix(look.fill, {20, 20, 30, 255}, 0.6f), f.p);
  f.light = shade(mix(look.fill, {255, 255, 255, 255}, 0.45f), f.p);

  if (f.p.ring > 0) shapes::ellipse(renderer, f.at(0, 5), f.p.ring * f.u, f.p.ring * f.u * 0.9f, f.p.ringColor);
  if (withFacingMark) facingMark(f);
  switch (look.pose.build) {
    case Build::Humanoid:
      return humanoid(f, look);
    case Build::Beast:
      return beast(f, look);
    case Build::Crawler:
      return crawler(f, look);
    case Build::Blob:
      return blob(f, look);
    case Build::Machine:
      return machine(f, look);
  }
}

}  // namespace

void drawFigure(SDL_Renderer* renderer, SDL_FRect box, const Look& look) { figure(renderer, box, look, true); }

namespace {

// The band of each build a portrait shows, in figure units above the ground: a person from the
// waist up, the low builds whole.
struct PortraitBand {
  Build build;
  float low, high;
};
constexpr std::array<PortraitBand, 5> kPortraitBands{{
    {Build::Humanoid, 3.0f, 12.2f}, {Build::Beast, 0.5f, 10.5f}, {Build::Crawler, -0.5f, 7.5f}, {Build::Blob, -0.3f, 9.0f}, {Build::Machine, -0.2f, 10.0f},
}};

}  // namespace

void drawPortrait(SDL_Renderer* renderer, SDL_FRect box, const Look& look) {
  const float border = look.hasOutline ? std::max(1.0f, std::floor(std::min(box.w, box.h) / 32)) : 0;
  if (look.hasOutline) shapes::roundRect(renderer, box, std::min(box.w, box.h) * 0.2f, look.outline);
  const SDL_FRect inside = shapes::inset(box, border);
  const float radius = std::min(inside.w, inside.h) * 0.2f;
  shapes::roundRect(renderer, inside, radius, mix(look.fill, {25, 28, 40, 255}, 0.72f), look.hasOutline);
  shapes::ellipse(renderer, {inside.x + inside.w / 2, inside.y + inside.h * 0.42f}, inside.w * 0.42f, inside.h * 0.36f, mix(look.fill, {25, 28, 40, 255}, 0.5f));

  PortraitBand band = kPortraitBands[0];
  for (const auto& row : kPortraitBands) {
    if (row.build == look.pose.build) band = row;
  }
  // drawFigure stands the figure 0.5 units above its box's bottom in a box 13 units tall.
  const float u = inside.h / (band.high - band.low);
  const float groundY = inside.y + inside.h + band.low * u;
  Look front = look;
  front.pose.tag = "std";
  front.pose.number = 1;
  // The figure is clipped to the backdrop, its rounded corners kept clear.
  const SDL_Rect clip{static_cast<int>(std::ceil(inside.x + radius * 0.3f)), static_cast<int>(std::ceil(inside.y + radius * 0.3f)),
                      static_cast<int>(inside.w - radius * 0.6f), static_cast<int>(inside.h - radius * 0.6f)};
  SDL_Rect previous;
  SDL_RenderGetClipRect(renderer, &previous);
  SDL_RenderSetClipRect(renderer, &clip);
  figure(renderer, {inside.x, groundY + 0.5f * u - 13 * u, inside.w, 13 * u}, front, false);
  SDL_RenderSetClipRect(renderer, SDL_RectEmpty(&previous) ? nullptr : &previous);
}

}  // namespace artgen
