#pragma once
#include <string>
#include <string_view>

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
  // The advance width of one line of valid UTF-8 text.
  float measure(std::string_view utf8) const;

 private:
  TTF_Font* handle_;
  std::string path_;
  int faceIndex_;
  int pointSize_;
  float lineHeight_;
  float ascent_;
};

}  // namespace engine
