#include "engine/text/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/text/FontFaces.h"

namespace engine {

namespace {

// Enough for the lines of every label on a screen and their trial prefixes.
constexpr size_t kMaxCachedWidths = 4096;

// Open fonts by face and size, and what each requested name resolved to. SDL_ttf is started on
// first use; it needs no SDL subsystem.
class FontCache {
 public:
  FontCache() : ready_(TTF_Init() == 0) {
    if (!ready_) warn(std::string("SDL_ttf failed to start: ") + TTF_GetError());
  }
  ~FontCache() {
    faces_.clear();
    if (ready_) TTF_Quit();
  }

  const Font* get(const std::string& fontFile, int pointSize) {
    const auto key = std::make_pair(fontFile, pointSize);
    if (const auto it = byName_.find(key); it != byName_.end()) return it->second;
    const Font* font = resolve(fontFile, pointSize);
    // A name that opened nothing is not remembered, so that it is tried again (and fails quietly).
    if (font) byName_.emplace(key, font);
    return font;
  }

 private:
  const Font* resolve(const std::string& fontFile, int pointSize) {
    if (!ready_) return nullptr;
    for (const FontFace& face : facesForFont(fontFile)) {
      if (const Font* font = open(face, pointSize)) return font;
    }
    for (const FontFace& face : fallbackFaces()) {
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
    if (const auto it = faces_.find(key); it != faces_.end()) return it->second.get();
    TTF_Font* handle = TTF_OpenFontIndex(face.path.c_str(), pointSize, face.index);
    if (!handle) return nullptr;
    return faces_.emplace(key, std::make_unique<Font>(handle, face.path, face.index, pointSize)).first->second.get();
  }

  bool ready_;
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<Font>> faces_;
  std::map<std::pair<std::string, int>, const Font*> byName_;
};

}  // namespace

const Font* Font::get(const std::string& fontFile, int pointSize) {
  static FontCache cache;
  return cache.get(fontFile, pointSize < 1 ? 1 : pointSize);
}

Font::Font(TTF_Font* handle, std::string path, int faceIndex, int pointSize)
    : handle_(handle),
      path_(std::move(path)),
      faceIndex_(faceIndex),
      pointSize_(pointSize),
      lineHeight_(static_cast<float>(TTF_FontLineSkip(handle))),
      ascent_(static_cast<float>(TTF_FontAscent(handle))) {}

Font::~Font() { TTF_CloseFont(handle_); }

float Font::measure(std::string_view utf8) const {
  if (utf8.empty()) return 0.f;
  std::string text(utf8);
  if (const auto it = widths_.find(text); it != widths_.end()) return it->second;
  int w = 0, h = 0;
  const float width = TTF_SizeUTF8(handle_, text.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.f;
  if (widths_.size() >= kMaxCachedWidths) widths_.clear();
  widths_.emplace(std::move(text), width);
  return width;
}

float Font::advance(char32_t codePoint) const {
  if (const auto it = advances_.find(codePoint); it != advances_.end()) return it->second;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  const bool ok = TTF_GlyphMetrics32(handle_, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0;
  return advances_[codePoint] = ok ? static_cast<float>(advance) : 0.f;
}

}  // namespace engine
