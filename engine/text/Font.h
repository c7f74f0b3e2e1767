#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

// SDL_ttf's opaque font type, declared as SDL_ttf declares it so that this header needs no SDL.
typedef struct _TTF_Font TTF_Font;

namespace engine {

// One face of a TrueType font at one size, open for the whole run and shared by every label that
// uses it. Metrics are in pixels, which are design points.
class Font {
 public:
  // The font for a file name and size, opened on first use: the face the name stands for, else a
  // fallback (said once on stderr). Null only when no face at all can be opened.
  static const Font* get(const std::string& fontFile, int pointSize);

  Font(TTF_Font* handle, std::string path, int faceIndex, int pointSize);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  TTF_Font* getHandle() const { return handle_; }
  const std::string& getPath() const { return path_; }
  int getFaceIndex() const { return faceIndex_; }
  int getPointSize() const { return pointSize_; }
  // The distance from one line's top to the next one's.
  float getLineHeight() const { return lineHeight_; }
  float getAscent() const { return ascent_; }
  // The advance width of one line of valid UTF-8 text, shaped as it will be drawn.
  float measure(std::string_view utf8) const;
  // One glyph's own advance, without shaping: a cheap estimate for line breaking.
  float advance(char32_t codePoint) const;

 private:
  TTF_Font* handle_;
  std::string path_;
  int faceIndex_;
  int pointSize_;
  float lineHeight_;
  float ascent_;
  // SDL_ttf keeps only 256 glyphs per font and shapes on every call, so CJK text reloads glyphs
  // again and again; labels re-laid out each frame ask for the same widths, so they are kept here.
  mutable std::unordered_map<char32_t, float> advances_;
  mutable std::unordered_map<std::string, float> widths_;
};

}  // namespace engine
