#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/Device.h"

// SDL_ttf's, FreeType's and HarfBuzz's opaque types, declared as they declare them so that this
// header needs none of them.
typedef struct _TTF_Font TTF_Font;
typedef struct FT_SizeRec_* FT_Size;
typedef struct hb_font_t hb_font_t;

namespace engine {

class FontFile;

// One face of a TrueType or OpenType font at one size, shared by every label that uses it. Metrics
// are in pixels, which are design points, and are exactly SDL_ttf's, so that what is measured is
// what is drawn.
//
// A font file is opened once for all its sizes: each size is only a FreeType size object and a
// cache of its glyphs' widths. SDL_ttf's own copy of the face, which draws, is opened on the first
// drawing and shared by the sizes too.
class Font {
 public:
  // The font for a file name, size and the language of the text it draws, opened on first use:
  // the face the name stands for (a CJK collection has a face per language), else a fallback
  // (said once on stderr). Null only when no face at all can be opened.
  static const Font* get(const std::string& fontFile, int pointSize, LanguageType language = LanguageType::ENGLISH);

  Font(FontFile& file, int pointSize);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  // SDL_ttf's font for drawing, set to this size.
  TTF_Font* getHandle() const;
  const std::string& getPath() const;
  int getFaceIndex() const;
  int getPointSize() const { return pointSize_; }
  // The distance from one line's top to the next one's.
  float getLineHeight() const { return lineHeight_; }
  float getAscent() const { return ascent_; }
  // The width of one line of valid UTF-8 text as SDL_ttf draws it, shaped (kerning included).
  float measure(std::string_view utf8) const;
  // One glyph's own advance, without shaping: a cheap estimate for line breaking.
  float advance(char32_t codePoint) const;

 private:
  // A glyph's advance (26.6 fixed point) and the columns its ink covers from the pen position.
  struct Glyph {
    int32_t advance = 0;
    int32_t inkLeft = 0;
    int32_t inkWidth = 0;
  };
  // A code point as shaping places it between its neighbours (0 for none): its advance with the
  // kerning to the next one, its offset from the pen and the ink of the glyph it becomes.
  struct Placed {
    int32_t advance = 0;
    int32_t offset = 0;
    int32_t inkLeft = 0;
    int32_t inkWidth = 0;
    bool simple = true;  // false when shaping merges or splits code points (a ligature, a mark)
  };
  const Glyph& glyph(uint32_t index) const;
  const Placed& placed(char32_t before, char32_t codePoint, char32_t after) const;
  float shapedWidth(std::string_view utf8) const;
  void activate() const;

  FontFile& file_;
  int pointSize_;
  FT_Size size_ = nullptr;
  hb_font_t* shaper_ = nullptr;
  float lineHeight_ = 0.f;
  float ascent_ = 0.f;
  // Widths come from the glyphs' own metrics and from each code point shaped once between its two
  // neighbours (which covers kerning and the contextual forms the faces use, such as the wider space
  // between Hangul): labels re-laid out every frame (hit points, damage) then cost a few lookups
  // instead of a shaping.
  mutable std::unordered_map<uint32_t, Glyph> glyphs_;
  mutable std::unordered_map<char32_t, int32_t> advances_;
  mutable std::unordered_map<uint64_t, Placed> placed_;
};

}  // namespace engine
