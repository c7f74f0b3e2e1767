/*
 * Reads a look from the manifest's JSON into a template, then turns that template into a concrete
 * look for one frame. readLook checks names and colours and keeps captions and the "unit" fill
 * open; resolveLook fills these in from the frame's values, going down through nested parts in the
 * same way. buttonStateLook works on a finished look and derives a button's other states from it.
 */
#include "artgen/LookTemplate.h"

#include <array>
#include <utility>

#include "artgen/ManifestError.h"

namespace artgen {

namespace {

// The array size must match the number of rows: a larger one would leave null names for readName
// to compare with.
constexpr std::array<std::pair<const char*, Shape>, 17> kShapes{{
    {"none", Shape::None},       {"rect", Shape::Rect},         {"roundRect", Shape::RoundRect}, {"circle", Shape::Circle},
    {"figure", Shape::Figure},   {"portrait", Shape::Portrait}, {"coin", Shape::Coin},           {"gem", Shape::Gem},
    {"orb", Shape::Orb},         {"tower", Shape::Tower},       {"airship", Shape::Airship},     {"helmet", Shape::Helmet},
    {"armour", Shape::Armour},   {"weapon", Shape::WeaponIcon}, {"trinket", Shape::Trinket},     {"bag", Shape::Bag},
    {"padlock", Shape::Padlock},
}};

constexpr std::array<std::pair<const char*, Texture>, 4> kTextures{{
    {"none", Texture::None}, {"ground", Texture::Ground}, {"stone", Texture::Stone}, {"foliage", Texture::Foliage},
}};

// Collects the names while searching, so a miss can report the whole list in table order, as in
// "none, ground, stone, foliage". Nothing is returned after fail, so this relies on fail not
// returning.
template <typename T, size_t N>
T readName(const JsonField& field, const std::array<std::pair<const char*, T>, N>& names, const char* what) {
  const std::string name = field.asString();
  std::string known;
  for (const auto& [text, value] : names) {
    if (name == text) return value;
    known += std::string(known.empty() ? "" : ", ") + text;
  }
  field.fail("unknown " + std::string(what) + " \"" + name + "\" (" + known + ")");
}

struct ButtonState {
  const char* suffix;
  float darken;  // towards black, 0..1
  bool grey;     // drained of colour, with a dim caption
};

constexpr std::array<ButtonState, 3> kButtonStates{{{"n", 0, false}, {"s", 0.3f, false}, {"d", 0, true}}};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown
// suffix.
const ButtonState* findButtonState(const std::string& suffix) {
  for (const auto& state : kButtonStates) {
    if (suffix == state.suffix) return &state;
  }
  return nullptr;
}

// Adding 0.5 rounds to the nearest value, and by = 0 leaves the colour as it was. Alpha is kept.
Rgba darker(Rgba c, float by) {
  auto channel = [by](uint8_t v) { return static_cast<uint8_t>(static_cast<float>(v) * (1 - by) + 0.5f); };
  return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

// Squeezes brightness into the range 96 to 159, so black does not stay black nor white white. For
// (220, 50, 60) the luminance is 101, which gives 96 + 25 = 121.
Rgba greyed(Rgba c) {
  const auto luminance = static_cast<uint8_t>((299 * c.r + 587 * c.g + 114 * c.b) / 1000);
  const auto level = static_cast<uint8_t>(96 + luminance / 4);
  return {level, level, level, c.a};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Rgba readColor(const JsonField& field) {
  const std::string text = field.asString();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') field.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Each step reads the two digits after position i, skipping the '#'. "#ff8000" fills three bytes
  // and leaves alpha at its preset 255; nine characters overwrite it too.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) field.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

LookTemplate readLook(const JsonField& field) {
  JsonObject obj(field);
  LookTemplate look;
  look.where = field.where();
  if (auto shape = obj.find("shape")) look.base.shape = readName(*shape, kShapes, "shape");
  if (auto texture = obj.find("texture")) look.base.texture = readName(*texture, kTextures, "texture");
  if (auto fill = obj.find("fill")) {
    // The type is tested first so that a fill that is not a string goes on to readColor, which
    // handles it like any other bad colour.
    if (fill->raw().IsString() && fill->asString() == "unit") {
      look.fillFromUnit = true;
    } else {
      look.base.fill = readColor(*fill);
    }
  }
  if (auto outline = obj.find("outline")) {
    look.base.hasOutline = true;
    look.base.outline = readColor(*outline);
  }
  if (auto caption = obj.find("caption")) look.caption = caption->asString();
  if (auto color = obj.find("captionColor")) {
    look.base.hasCaptionColor = true;
    look.base.captionColor = readColor(*color);
  }
  if (auto pose = obj.find("pose")) {
    // Needs the shape to have been read already, so the shape lookup must stay above this one.
    if (look.base.shape != Shape::Figure && look.base.shape != Shape::Portrait) pose->fail("a pose belongs to the figure and portrait shapes");
    look.base.pose.tag = pose->asString();
  }
  if (auto parts = obj.find("parts")) {
    for (const auto& item : parts->asArray()) {
      JsonObject part(item);
      const auto at = part.get("at").asInts(4, 0, 4096);
      // The four numbers are x, y, width and height. The part's look is read by this same
      // function, so parts may hold parts of their own.
      look.parts.push_back({{at[0], at[1], at[2], at[3]}, {readLook(part.get("look"))}});
      part.finish();
    }
  }
  obj.finish();
  return look;
}

// Pass a null unitFill for frames that belong to no unit; a "unit" fill then throws, also when it
// sits in a nested part. All parts get the same values, and so the same seed.
Look resolveLook(const LookTemplate& look, const TemplateValues& values, const Rgba* unitFill) {
  Look out = look.base;
  if (look.fillFromUnit) {
    if (!unitFill) throw ManifestError(look.where + ".fill: \"unit\" is only for frames made for each unit");
    out.fill = *unitFill;
  }
  out.caption = expandTemplate(look.caption, values, look.where + ".caption");
  if (values.number) out.seed = *values.number;
  for (const auto& part : look.parts) {
    out.parts.push_back({part.rect.x, part.rect.y, part.rect.w, part.rect.h, resolveLook(part.look.front(), values, unitFill)});
  }
  if (out.shape == Shape::Figure || out.shape == Shape::Portrait) {
    // The frame's tag wins over the template's pose, and "idl" is used when neither gives one.
    if (values.tag) out.pose.tag = *values.tag;
    if (out.pose.tag.empty()) out.pose.tag = "idl";
    if (values.number) out.pose.number = *values.number;
  }
  return out;
}

bool isButtonState(const std::string& suffix) { return findButtonState(suffix) != nullptr; }

// Changes only the outer look's colours, not those of its parts. An unknown suffix returns the
// normal look unchanged.
Look buttonStateLook(const Look& normal, const std::string& suffix) {
  const ButtonState* state = findButtonState(suffix);
  Look look = normal;
  if (!state) return look;
  look.fill = darker(look.fill, state->darken);
  look.outline = darker(look.outline, state->darken);
  if (state->grey) {
    look.fill = greyed(look.fill);
    look.outline = greyed(look.outline);
    look.hasCaptionColor = true;
    look.captionColor = {200, 200, 200, 255};
  }
  return look;
}

}  // namespace artgen
