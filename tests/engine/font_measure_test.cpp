// The fonts' measures against SDL_ttf's own, the face a text's language picks, and the one face
// per file that draws at every size.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

constexpr const char* kCjk = "fonts/NotoSansCJKkr-Regular.otf";
constexpr const char* kNumbers = "fonts/TrebuchetMSBoldItalic.ttf";
constexpr int kSizes[] = {10, 14, 18, 24, 30};

// Every line of every text of the game in one language ("en", "kr", "jp").
std::vector<std::string> gameLines(const char* language) {
  std::ifstream in(std::string(KESTOR_SOURCE_DIR) + "/assets/data/localString.json", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  json::Document doc;
  EXPECT_TRUE(json::parse(text.str(), doc));
  std::vector<std::string> lines;
  for (size_t i = 0; i < json::arraySize(doc); ++i) {
    std::stringstream rows(json::asString(json::member(json::element(doc, i), language)).value_or(""));
    for (std::string line; std::getline(rows, line, '\n');) {
      if (!line.empty()) lines.push_back(line);
    }
  }
  return lines;
}

// Hit points, damage and prices as the number font shows them.
std::vector<std::string> numberLines() {
  std::vector<std::string> lines;
  for (int n = 1; n < 40000; n = n * 3 + 7) {
    lines.push_back(std::to_string(n));
    lines.push_back(std::to_string(n) + "/" + std::to_string(n * 7 + 3));
    lines.push_back("Lv." + std::to_string(n % 1400) + " " + std::to_string(n / 10) + "." + std::to_string(n % 100) + "K");
  }
  return lines;
}

// A face opened on its own, as SDL_ttf opens it.
struct ReferenceFont {
  ReferenceFont(const Font& font) : handle(TTF_OpenFontIndex(font.getPath().c_str(), font.getPointSize(), font.getFaceIndex())) {}
  ~ReferenceFont() {
    if (handle) TTF_CloseFont(handle);
  }
  int width(const std::string& text) const {
    int w = 0, h = 0;
    TTF_SizeUTF8(handle, text.c_str(), &w, &h);
    return w;
  }
  TTF_Font* handle;
};

// The pixels SDL_ttf draws a text with, row by row.
std::vector<uint8_t> drawn(TTF_Font* font, const char* text) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
  EXPECT_NE(surface, nullptr);
  if (!surface) return {};
  std::vector<uint8_t> pixels;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    pixels.insert(pixels.end(), row, row + surface->w * 4);
  }
  pixels.push_back(static_cast<uint8_t>(surface->w));
  SDL_FreeSurface(surface);
  return pixels;
}

}  // namespace

TEST(FontMeasure, EveryTextOfTheGameMeasuresAsSdlTtfDrawsIt) {
  const struct {
    const char* font;
    LanguageType language;
    std::vector<std::string> lines;
  } cases[] = {
      {kCjk, LanguageType::ENGLISH, gameLines("en")},
      {kCjk, LanguageType::KOREAN, gameLines("kr")},
      {kCjk, LanguageType::JAPANESE, gameLines("jp")},
      {kNumbers, LanguageType::ENGLISH, numberLines()},
      {kNumbers, LanguageType::ENGLISH, gameLines("en")},
  };
  for (const auto& c : cases) {
    ASSERT_GT(c.lines.size(), 20u);
    for (const int size : kSizes) {
      const Font* font = Font::get(c.font, size, c.language);
      ASSERT_NE(font, nullptr);
      const ReferenceFont reference(*font);
      ASSERT_NE(reference.handle, nullptr);
      EXPECT_EQ(font->getLineHeight(), TTF_FontLineSkip(reference.handle)) << c.font << " " << size;
      EXPECT_EQ(font->getAscent(), TTF_FontAscent(reference.handle)) << c.font << " " << size;
      int wrong = 0;
      for (const std::string& line : c.lines) {
        // Twice: the second answer comes from the glyph cache alone.
        for (int pass = 0; pass < 2; ++pass) {
          const float width = font->measure(line);
          if (width != static_cast<float>(reference.width(line)) && ++wrong <= 5) {
            ADD_FAILURE() << c.font << " face " << font->getFaceIndex() << " " << size << " pt: \"" << line << "\" measures "
                          << width << ", SDL_ttf " << reference.width(line);
          }
        }
      }
      EXPECT_EQ(wrong, 0) << c.font << " " << size;
    }
  }
}

TEST(FontMeasure, TheTextsLanguagePicksTheCjkFace) {
  const struct {
    const char* text;
    int face;
  } cases[] = {
      {"全体魔法の毒", 0},       // Japanese: the Japanese face
      {"%sを習得しました。", 0},
      {"독 마법 회복", 1},       // Korean: the Korean face
      {"Poison 12/40", 1},     // English: the face the font's name stands for
  };
  for (const auto& c : cases) {
    const Label* label = Label::createWithTTF(c.text, kCjk, 16);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFont()->getFaceIndex(), c.face) << c.text;
  }
  // A label that changes language changes face, and its layout uses the new face's widths.
  Label* label = Label::createWithTTF("독 마법", kCjk, 20);
  label->setString("全体魔法");
  EXPECT_EQ(label->getFont()->getFaceIndex(), 0);
  EXPECT_EQ(label->getContentSize().width, std::ceil(Font::get(kCjk, 20, LanguageType::JAPANESE)->measure("全体魔法")));
  label->setString("독 마법");
  EXPECT_EQ(label->getFont()->getFaceIndex(), 1);
}

TEST(FontMeasure, JapaneseHanIsDrawnInItsJapaneseForm) {
  // The two faces share Latin and kana, but many Han characters have their own forms.
  const Font* japanese = Font::get(kCjk, 24, LanguageType::JAPANESE);
  const Font* korean = Font::get(kCjk, 24, LanguageType::KOREAN);
  const std::vector<uint8_t> kana = drawn(japanese->getHandle(), "カタカナ");
  EXPECT_EQ(kana, drawn(korean->getHandle(), "カタカナ"));
  for (const char* han : {"者", "全", "魔", "毒", "海"}) {
    const std::vector<uint8_t> jp = drawn(japanese->getHandle(), han);
    EXPECT_NE(jp, drawn(korean->getHandle(), han)) << han;
  }
}

TEST(FontMeasure, OneFaceOfAFileDrawsEverySizeAsIfOpenedAtThatSize) {
  const Font* small = Font::get(kCjk, 14, LanguageType::KOREAN);
  const Font* large = Font::get(kCjk, 26, LanguageType::KOREAN);
  ASSERT_NE(small, large);
  EXPECT_EQ(small->getHandle(), large->getHandle());
  const char* text = "회복 HP 1,234/5,678";
  for (const Font* font : {small, large, small}) {
    const ReferenceFont reference(*font);
    EXPECT_EQ(drawn(font->getHandle(), text), drawn(reference.handle, text)) << font->getPointSize();
    EXPECT_EQ(TTF_FontLineSkip(font->getHandle()), font->getLineHeight());
  }
}
