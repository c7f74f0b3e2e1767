/*
 * Translates a parsed plist into a SheetDescription and gives up on the whole sheet at the first
 * malformed part. readSheet takes the metadata first, because the format number picks the frame
 * reader and the page list bounds each frame's page index. It then walks the frames in their plist
 * order, using readFormat0 for separate numeric fields or readKeyed for geometry strings whose key
 * names come from a table. The size check, page and name are handled after either reader, so the
 * formats share them.
 */
#include "engine/sheets/SheetFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Formats 1 to 3 keep each field in one string or flag; only the key names differ.
struct KeyedFormat {
  int format;
  const char* rect;        // "{{x,y},{w,h}}"
  const char* size;        // "{w,h}" that overrides the rect's size, or null
  const char* rotated;     // flag, or null
  const char* offset;      // "{x,y}"
  const char* sourceSize;  // "{w,h}"
  const char* aliases;     // array of strings, or null
};
// A null key name means the format has no such field, and readKeyed then skips it.
constexpr KeyedFormat kKeyedFormats[] = {
    {1, "frame", nullptr, nullptr, "offset", "sourceSize", nullptr},
    {2, "frame", nullptr, "rotated", "offset", "sourceSize", nullptr},
    {3, "textureRect", "spriteSize", "textureRotated", "spriteOffset", "spriteSourceSize", "aliases"},
};

// The order counts: names are collected in this order, and the first has priority when the image
// is looked for.
constexpr const char* kTextureNameKeys[] = {"textureFileName", "realTextureFileName"};

// The numbers of a geometry string such as "{{1,2},{3,4}}"; empty unless there are exactly `count`.
std::optional<std::vector<float>> numbersIn(const PlistValue* value, size_t count) {
  if (!value || value->kind != PlistValue::Kind::String) return std::nullopt;
  std::vector<float> numbers;
  const char* p = value->text.data();
  const char* end = p + value->text.size();
  while (p < end) {
    // Braces, commas and spaces are plain separators and nesting is not checked, so
    // "{{1,2},{3,4}}" and "1,2,3,4" both give four numbers.
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
      ++p;
      continue;
    }
    float number = 0;
    const auto [next, error] = std::from_chars(p, end, number);
    if (error != std::errc() || !std::isfinite(number)) return std::nullopt;
    numbers.push_back(number);
    p = next;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// A missing key and a value that is not a number both give empty, so callers that use value_or
// fall back in either case.
std::optional<float> numberAt(const PlistValue& dict, const char* key) {
  const PlistValue* value = dict.get(key);
  if (!value) return std::nullopt;
  const auto n = value->number();
  if (!n) return std::nullopt;
  return static_cast<float>(*n);
}

bool validSize(const Size& s) { return s.width >= 0 && s.height >= 0; }

// Only the rect's four numbers are required. The offset falls back to 0 and the original size to
// the rect's own, which describes an untrimmed frame.
std::optional<FrameDescription> readFormat0(const PlistValue& dict) {
  const auto x = numberAt(dict, "x"), y = numberAt(dict, "y");
  const auto w = numberAt(dict, "width"), h = numberAt(dict, "height");
  if (!x || !y || !w || !h) return std::nullopt;
  FrameDescription frame;
  frame.rect = Rect(*x, *y, *w, *h);
  frame.offset = Vec2(numberAt(dict, "offsetX").value_or(0), numberAt(dict, "offsetY").value_or(0));
  // Old exporters wrote the untrimmed size negated.
  frame.originalSize = Size(std::fabs(numberAt(dict, "originalWidth").value_or(*w)),
                            std::fabs(numberAt(dict, "originalHeight").value_or(*h)));
  return frame;
}

// Only the rect is required. Other geometry keys may be absent, but one that is present must parse
// or the frame fails. The rotated flag is more lenient: a value other than a true boolean reads as
// not rotated.
std::optional<FrameDescription> readKeyed(const KeyedFormat& format, const PlistValue& dict) {
  const auto rect = numbersIn(dict.get(format.rect), 4);
  if (!rect) return std::nullopt;
  FrameDescription frame;
  frame.rect = Rect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
  if (format.size && dict.get(format.size)) {
    const auto size = numbersIn(dict.get(format.size), 2);
    if (!size) return std::nullopt;
    frame.rect.size = Size((*size)[0], (*size)[1]);
  }
  frame.rotated = format.rotated && dict.get(format.rotated) && dict.get(format.rotated)->isTrue();
  if (dict.get(format.offset)) {
    const auto offset = numbersIn(dict.get(format.offset), 2);
    if (!offset) return std::nullopt;
    frame.offset = Vec2((*offset)[0], (*offset)[1]);
  }
  // This follows the size override so that the fallback is the final size: a 10 by 10 rect with a
  // spriteSize of {8,6} and no source size gets an original size of 8 by 6.
  frame.originalSize = frame.rect.size;
  if (dict.get(format.sourceSize)) {
    const auto source = numbersIn(dict.get(format.sourceSize), 2);
    if (!source) return std::nullopt;
    frame.originalSize = Size((*source)[0], (*source)[1]);
  }
  if (const PlistValue* aliases = format.aliases ? dict.get(format.aliases) : nullptr) {
    if (aliases->kind != PlistValue::Kind::Array) return std::nullopt;
    for (const PlistValue& alias : aliases->items) {
      if (alias.kind != PlistValue::Kind::String) return std::nullopt;
      frame.aliases.push_back(alias.text);
    }
  }
  return frame;
}

}  // namespace

std::optional<SheetDescription> readSheet(const PlistValue& root) {
  const PlistValue* frames = root.get("frames");
  if (root.kind != PlistValue::Kind::Dict || !frames || frames->kind != PlistValue::Kind::Dict) return std::nullopt;

  SheetDescription sheet;
  // A sheet with no metadata, or with metadata that names no format, is read as format 0.
  int format = 0;
  if (const PlistValue* metadata = root.get("metadata")) {
    if (metadata->kind != PlistValue::Kind::Dict) return std::nullopt;
    if (const PlistValue* f = metadata->get("format")) {
      const auto n = f->number();
      // Whole numbers from 0 to 3 pass, so the cast below is exact; 2.5 or 4 rejects the sheet.
      if (!n || *n != std::floor(*n) || *n < 0 || *n > 3) return std::nullopt;
      format = static_cast<int>(*n);
    }
    for (const char* key : kTextureNameKeys) {
      const PlistValue* name = metadata->get(key);
      // An unusable texture name is skipped, not fatal, because the image can still be found by
      // other names. A bad page name does fail the sheet, since frames refer to pages by position.
      if (name && name->kind == PlistValue::Kind::String && !name->text.empty()) sheet.textureNames.push_back(name->text);
    }
    if (const PlistValue* pages = metadata->get("pages")) {
      // An empty array is refused, so an empty sheet.pages means that the metadata gave no pages.
      if (pages->kind != PlistValue::Kind::Array || pages->items.empty()) return std::nullopt;
      for (const PlistValue& page : pages->items) {
        if (page.kind != PlistValue::Kind::String || page.text.empty()) return std::nullopt;
        sheet.pages.push_back(page.text);
      }
    }
  }
  // Stays null for format 0, which selects readFormat0 below.
  const KeyedFormat* keyed = nullptr;
  for (const KeyedFormat& k : kKeyedFormats) {
    if (k.format == format) keyed = &k;
  }
  if (format != 0 && !keyed) return std::nullopt;

  for (size_t i = 0; i < frames->keys.size(); ++i) {
    const PlistValue& dict = frames->items[i];
    if (dict.kind != PlistValue::Kind::Dict) return std::nullopt;
    auto frame = keyed ? readKeyed(*keyed, dict) : readFormat0(dict);
    if (!frame || !validSize(frame->rect.size) || !validSize(frame->originalSize)) return std::nullopt;
    if (const PlistValue* page = dict.get("page")) {
      const auto n = page->number();
      // With three pages the index may be 0 to 2. Without pages the bound is 1, so only page 0
      // passes, which stands for the sheet's single image.
      if (!n || *n != std::floor(*n) || *n < 0 || *n >= static_cast<double>(std::max<size_t>(sheet.pages.size(), 1)))
        return std::nullopt;
      frame->page = static_cast<size_t>(*n);
    }
    frame->name = frames->keys[i];
    sheet.frames.push_back(std::move(*frame));
  }
  return sheet;
}

}  // namespace engine
