#include "engine/text/Font.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/text/FontFaces.h"

namespace engine {

namespace {

// How SDL_ttf loads glyphs at its default (normal) hinting; measuring loads them the same way so
// that the widths agree to the pixel.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// Enough for the texts of many screens; past it the placements are shaped again as they come.
constexpr size_t kMaxPlaced = 1 << 16;

int32_t floor26(int32_t x) { return (x & -64) / 64; }
int32_t ceil26(int32_t x) { return floor26(x + 63); }

// Decodes one code point of valid UTF-8 at i and moves i past it.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length && i + k < s.size(); ++k) c = (c << 6) | (byte(i + k) & 0x3F);
  i += static_cast<size_t>(length);
  return c;
}

// One shaping buffer for every measure (everything runs on the main thread).
hb_buffer_t* shapingBuffer(std::string_view utf8) {
  static hb_buffer_t* const buffer = hb_buffer_create();
  hb_buffer_clear_contents(buffer);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_COMMON);
  hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  return buffer;
}

}  // namespace

// One face of a font file, opened once for all its sizes: FreeType's for measuring and, from the
// first drawing on, SDL_ttf's for drawing.
class FontFile {
 public:
  FontFile(FT_Face face, FontFace where) : face_(face), where_(std::move(where)) {}
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  ~FontFile() {
    if (drawing_) TTF_CloseFont(drawing_);
    FT_Done_Face(face_);
  }

  FT_Face face() const { return face_; }
  const FontFace& where() const { return where_; }

  // SDL_ttf's font at a size. One is kept per file and resized when another size draws: each open
  // copy of a CJK face holds megabytes, a change of size only empties SDL_ttf's glyph cache.
  TTF_Font* drawing(int pointSize) {
    if (!drawing_) {
      drawing_ = TTF_OpenFontIndex(where_.path.c_str(), pointSize, where_.index);
      if (!drawing_) return nullptr;
      drawingSize_ = pointSize;
    }
    if (drawingSize_ != pointSize && TTF_SetFontSize(drawing_, pointSize) == 0) drawingSize_ = pointSize;
    return drawing_;
  }

 private:
  FT_Face face_;
  FontFace where_;
  TTF_Font* drawing_ = nullptr;
  int drawingSize_ = 0;
};

namespace {

// A requested font: file name, size and language; looked up by a view of the name so that a
// lookup copies nothing.
using FontName = std::tuple<std::string, int, LanguageType>;
using FontNameView = std::tuple<std::string_view, int, LanguageType>;
struct FontNameLess {
  using is_transparent = void;
  static FontNameView view(const FontName& n) { return {std::get<0>(n), std::get<1>(n), std::get<2>(n)}; }
  static const FontNameView& view(const FontNameView& n) { return n; }
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    return view(a) < view(b);
  }
};

// Open font files and sizes, and what each requested name resolved to. SDL_ttf is started on
// first use; it needs no SDL subsystem.
class FontCache {
 public:
  FontCache() : ready_(TTF_Init() == 0 && FT_Init_FreeType(&library_) == 0) {
    if (!ready_) warn(std::string("the font libraries failed to start: ") + TTF_GetError());
  }
  ~FontCache() {
    fonts_.clear();
    files_.clear();
    if (library_) FT_Done_FreeType(library_);
    TTF_Quit();
  }

  const Font* get(const std::string& fontFile, int pointSize, LanguageType language) {
    // Labels ask on every change of their text.
    if (const auto it = byName_.find(FontNameView(fontFile, pointSize, language)); it != byName_.end()) return it->second;
    const Font* font = resolve(fontFile, pointSize, language);
    // A name that opened nothing is not remembered, so that it is tried again (and fails quietly).
    if (font) byName_.emplace(FontName(fontFile, pointSize, language), font);
    return font;
  }

 private:
  const Font* resolve(const std::string& fontFile, int pointSize, LanguageType language) {
    if (!ready_) return nullptr;
    for (const FontFace& face : facesForFont(fontFile, language)) {
      if (const Font* font = open(face, pointSize)) return font;
    }
    for (const FontFace& face : fallbackFaces(language)) {
      if (const Font* font = open(face, pointSize)) {
        warnOnce("font \"" + fontFile + "\" not found; using " + face.path);
        return font;
      }
    }
    warnOnce("font \"" + fontFile + "\" not found and no fallback font opens");
    return nullptr;
  }

  const Font* open(const FontFace& face, int pointSize) {
    const auto key = std::make_tuple(face.path, face.index, pointSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    FontFile* file = openFile(face);
    if (!file) return nullptr;
    return fonts_.emplace(key, std::make_unique<Font>(*file, pointSize)).first->second.get();
  }

  FontFile* openFile(const FontFace& where) {
    const auto key = std::make_pair(where.path, where.index);
    if (const auto it = files_.find(key); it != files_.end()) return it->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(library_, where.path.c_str(), where.index, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
      FT_Done_Face(face);
      return nullptr;
    }
    return files_.emplace(key, std::make_unique<FontFile>(face, where)).first->second.get();
  }

  FT_Library library_ = nullptr;
  bool ready_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFile>> files_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<Font>> fonts_;
  std::map<FontName, const Font*, FontNameLess> byName_;
};

}  // namespace

const Font* Font::get(const std::string& fontFile, int pointSize, LanguageType language) {
  static FontCache cache;
  return cache.get(fontFile, pointSize < 1 ? 1 : pointSize, language);
}

// The line metrics are SDL_ttf's, rounded up from the face's scaled design metrics.
Font::Font(FontFile& file, int pointSize) : file_(file), pointSize_(pointSize) {
  FT_Face face = file_.face();
  FT_New_Size(face, &size_);
  FT_Activate_Size(size_);
  FT_Set_Char_Size(face, 0, pointSize * 64, 0, 0);
  const FT_Fixed scale = face->size->metrics.y_scale;
  lineHeight_ = static_cast<float>(ceil26(static_cast<int32_t>(FT_MulFix(face->height, scale))));
  ascent_ = static_cast<float>(ceil26(static_cast<int32_t>(FT_MulFix(face->ascender, scale))));
  shaper_ = hb_ft_font_create_referenced(face);
  hb_ft_font_set_load_flags(shaper_, kLoadFlags);
}

Font::~Font() {
  hb_font_destroy(shaper_);
  FT_Done_Size(size_);
}

TTF_Font* Font::getHandle() const { return file_.drawing(pointSize_); }

const std::string& Font::getPath() const { return file_.where().path; }

int Font::getFaceIndex() const { return file_.where().index; }

// Sizes share the file's face; FreeType measures with the active one.
void Font::activate() const { FT_Activate_Size(size_); }

const Font::Glyph& Font::glyph(uint32_t index) const {
  if (const auto it = glyphs_.find(index); it != glyphs_.end()) return it->second;
  activate();
  Glyph g;
  g.advance = hb_font_get_glyph_h_advance(shaper_, index);
  FT_Face face = file_.face();
  if (FT_Load_Glyph(face, index, kLoadFlags) == 0) {
    g.inkLeft = floor26(static_cast<int32_t>(face->glyph->metrics.horiBearingX));
    g.inkWidth = ceil26(static_cast<int32_t>(face->glyph->metrics.width));
  }
  return glyphs_.emplace(index, g).first->second;
}

const Font::Placed& Font::placed(char32_t before, char32_t codePoint, char32_t after) const {
  // Code points are below 2^21: three fit in one key.
  const uint64_t key = (static_cast<uint64_t>(before) << 42) | (static_cast<uint64_t>(codePoint) << 21) | after;
  if (const auto it = placed_.find(key); it != placed_.end()) return it->second;
  if (placed_.size() >= kMaxPlaced) placed_.clear();
  uint32_t run[3];
  unsigned length = 0, middle = 0;
  if (before) run[length++] = before;
  middle = length;
  run[length++] = codePoint;
  if (after) run[length++] = after;
  activate();
  hb_buffer_t* buffer = shapingBuffer({});
  hb_buffer_add_utf32(buffer, run, static_cast<int>(length), 0, -1);
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(shaper_, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  Placed p;
  p.simple = count == length;
  for (unsigned k = 0; p.simple && k < count; ++k) p.simple = info[k].cluster == k;
  if (p.simple) {
    const Glyph& g = glyph(info[middle].codepoint);
    p = Placed{pos[middle].x_advance, pos[middle].x_offset, g.inkLeft, g.inkWidth, true};
  }
  return placed_.emplace(key, p).first->second;
}

// SDL_ttf's extent of a line: from the leftmost ink (or the pen's start) to the rightmost ink (or
// the pen's end), each glyph's ink at its pen position rounded down to the pixel.
float Font::measure(std::string_view utf8) const {
  if (utf8.empty()) return 0.f;
  int32_t x = 0, minX = 0, maxX = 0;
  size_t i = 0;
  char32_t before = 0, c = nextCodePoint(utf8, i);
  while (c) {
    const char32_t after = i < utf8.size() ? nextCodePoint(utf8, i) : 0;
    const Placed& p = placed(before, c, after);
    if (!p.simple) return shapedWidth(utf8);
    const int32_t left = floor26(x + p.offset) + p.inkLeft;
    minX = std::min(minX, left);
    maxX = std::max(maxX, left + p.inkWidth);
    x += p.advance;
    before = c;
    c = after;
  }
  return static_cast<float>(std::max(maxX, floor26(x)) - minX);
}

// The same extent from shaping the whole line, for text whose glyphs do more than kern in pairs.
float Font::shapedWidth(std::string_view utf8) const {
  activate();
  hb_buffer_t* buffer = shapingBuffer(utf8);
  hb_shape(shaper_, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  int32_t x = 0, minX = 0, maxX = 0;
  for (unsigned k = 0; k < count; ++k) {
    const int32_t at = x + pos[k].x_offset;
    x += pos[k].x_advance;
    const Glyph& g = glyph(info[k].codepoint);
    const int32_t left = floor26(at) + g.inkLeft;
    minX = std::min(minX, left);
    maxX = std::max(maxX, left + g.inkWidth);
  }
  return static_cast<float>(std::max(maxX, floor26(x)) - minX);
}

float Font::advance(char32_t codePoint) const {
  if (const auto it = advances_.find(codePoint); it != advances_.end()) return static_cast<float>(it->second) / 64.f;
  hb_codepoint_t index = 0;
  hb_font_get_nominal_glyph(shaper_, codePoint, &index);
  const int32_t advance = glyph(index).advance;
  advances_.emplace(codePoint, advance);
  return static_cast<float>(advance) / 64.f;
}

}  // namespace engine
