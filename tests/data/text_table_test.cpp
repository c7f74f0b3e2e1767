// The text table: every id the code shows has a text in each language, filled in with exactly the
// arguments the code passes, the Korean and Japanese texts are translations, and every row says a
// term of the glossary (data/glossary.json) with the glossary's word, not one of its known variants.
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"
#include "engine/util/Utf.h"
#include "master_data_fixture.h"
#include "model/data/TextIds.h"

namespace {

constexpr const char* kLanguages[] = {"en", "kr", "jp"};
constexpr int kLanguageCount = 3;

// The printf conversions of a text in order ("d", "s"), or nothing when it holds a conversion the code
// never passes or a lone '%'. "%%" is a literal percent sign.
std::optional<std::string> formatConversions(std::string_view text) {
  std::string conversions;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (++i == text.size()) return std::nullopt;
    if (text[i] == '%') continue;
    while (i < text.size() && std::string_view("-+ #0").find(text[i]) != std::string_view::npos) ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '.') {
      ++i;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    }
    if (i == text.size() || (text[i] != 'd' && text[i] != 's')) return std::nullopt;
    conversions += text[i];
  }
  return conversions;
}

// What is wrong with a text for the format its id is shown with, or "" when nothing is. A text shown
// as it stands holds no '%' at all, so that no caller can ever read a conversion from it.
std::string formatFault(const std::string& text, const std::string& format) {
  if (format.empty()) return text.find('%') == std::string::npos ? "" : "a '%' in a text shown as it stands";
  const std::optional<std::string> conversions = formatConversions(text);
  if (!conversions) return "a conversion the code does not pass";
  if (*conversions != format) return "conversions \"" + *conversions + "\" where the code passes \"" + format + "\"";
  return "";
}

// The ids written as a literal argument of getLocalStringData in a source text.
std::vector<int> literalTextIds(const std::string& source) {
  static const std::regex call(R"(getLocalStringData\s*\(\s*([0-9]+)\s*\))");
  std::vector<int> ids;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator(); ++it) {
    ids.push_back(std::stoi((*it)[1].str()));
  }
  return ids;
}

// The format of every listed id.
std::map<int, std::string> shownFormats() {
  std::map<int, std::string> formats;
  for (const ShownTexts& group : kShownTexts) {
    for (int id = group.first; id <= group.last; ++id) formats[id] = group.format;
  }
  return formats;
}

bool holdsCodePointIn(std::string_view text, std::initializer_list<std::pair<char32_t, char32_t>> ranges) {
  for (char32_t c : engine::utf::toUtf32(text)) {
    for (const auto& [low, high] : ranges) {
      if (c >= low && c <= high) return true;
    }
  }
  return false;
}

bool isKorean(std::string_view text) { return holdsCodePointIn(text, {{0xAC00, 0xD7A3}, {0x3131, 0x318E}}); }
bool isJapanese(std::string_view text) { return holdsCodePointIn(text, {{0x3041, 0x30FF}, {0x4E00, 0x9FFF}}); }

size_t utf16Units(std::string_view text) { return engine::utf::toUtf16(text).size(); }

// A term of the glossary: its one word in each language and the variants it must not be said with.
struct GlossaryTerm {
  std::string term;
  std::array<std::string, kLanguageCount> words;
  std::array<std::vector<std::string>, kLanguageCount> variants;
};

// The glossary's terms, or an error naming the first entry that lacks a word or holds a variant
// that is not a text.
std::vector<GlossaryTerm> parseGlossary(const std::string& json, std::string* error) {
  engine::json::Document doc;
  if (!engine::json::parse(json, doc, error)) return {};
  if (!doc.IsArray()) {
    *error = "not an array";
    return {};
  }
  std::vector<GlossaryTerm> terms;
  for (size_t i = 0; i < engine::json::arraySize(doc); ++i) {
    const engine::json::Value* entry = engine::json::element(doc, i);
    GlossaryTerm term;
    term.term = engine::json::asString(engine::json::member(entry, "term")).value_or("");
    const engine::json::Value* variants = engine::json::member(entry, "variants");
    for (int language = 0; language < kLanguageCount; ++language) {
      term.words[language] = engine::json::asString(engine::json::member(entry, kLanguages[language])).value_or("");
      if (term.term.empty() || term.words[language].empty()) {
        *error = "entry " + std::to_string(i) + ": no term or no \"" + kLanguages[language] + "\" word";
        return {};
      }
      const engine::json::Value* list = variants ? engine::json::member(variants, kLanguages[language]) : nullptr;
      for (size_t k = 0; k < engine::json::arraySize(list); ++k) {
        const std::optional<std::string> variant = engine::json::asString(engine::json::element(list, k));
        if (!variant || variant->empty()) {
          *error = term.term + ": a \"" + kLanguages[language] + "\" variant that is not a text";
          return {};
        }
        term.variants[language].push_back(*variant);
      }
    }
    terms.push_back(std::move(term));
  }
  return terms;
}

// English compares without case; Korean and Japanese have none.
std::string folded(std::string text, int language) {
  if (language == 0) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

// The variants a text says in the language, as "term: variant". A variant that stands inside one
// of the glossary's own words (the "ランク" of "ランク戦") is that word, not the variant.
std::vector<std::string> variantsSaid(const std::vector<GlossaryTerm>& glossary, int language, const std::string& text) {
  const std::string said = folded(text, language);
  std::vector<std::pair<size_t, size_t>> wordSpans;
  for (const GlossaryTerm& term : glossary) {
    const std::string word = folded(term.words[language], language);
    for (size_t at = said.find(word); at != std::string::npos; at = said.find(word, at + 1)) {
      wordSpans.emplace_back(at, at + word.size());
    }
  }
  std::vector<std::string> found;
  for (const GlossaryTerm& term : glossary) {
    for (const std::string& variant : term.variants[language]) {
      const std::string sought = folded(variant, language);
      for (size_t at = said.find(sought); at != std::string::npos; at = said.find(sought, at + 1)) {
        const size_t end = at + sought.size();
        const bool insideAWord = std::any_of(wordSpans.begin(), wordSpans.end(),
                                             [&](const auto& span) { return span.first <= at && end <= span.second; });
        if (!insideAWord) found.push_back(term.term + ": " + variant);
      }
    }
  }
  return found;
}

class TextTableTest : public MasterDataTest {
 protected:
  static std::vector<GlossaryTerm> glossary() {
    std::string error;
    std::vector<GlossaryTerm> terms = parseGlossary(assetText("data/glossary.json"), &error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(terms.empty());
    return terms;
  }
};

TEST(TextFormat, ConversionsAreReadInOrder) {
  struct Case {
    const char* text;
    std::optional<std::string> conversions;
  };
  const Case cases[] = {
      {"Lv %d. %s", "ds"}, {"%02d:%02d", "dd"}, {"%s %s/%s", "sss"}, {"100%% sure", ""}, {"plain", ""},
      {"%-5s|%.3s", "ss"}, {"%x", std::nullopt},  {"50%", std::nullopt}, {"%f", std::nullopt}, {"%n", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(formatConversions(c.text), c.conversions) << c.text;
}

TEST(TextFormat, PlainTextsHoldNoPercentSign) {
  EXPECT_EQ(formatFault("Heals 10 percent.", ""), "");
  EXPECT_NE(formatFault("Heals 10%.", ""), "");
  EXPECT_NE(formatFault("Heals 10%%.", ""), "");
  EXPECT_EQ(formatFault("Level Up +%d", "d"), "");
  EXPECT_NE(formatFault("Level Up", "d"), "");
  EXPECT_NE(formatFault("%s levels", "d"), "");
}

TEST(TextFormat, LiteralIdsAreFoundInCalls) {
  const std::string source =
      "a = dm->getLocalStringData(10016);\n"
      "b = DataManager::getInstance()->getLocalStringData( 12101 );\n"
      "c = getLocalStringData(30000 + classId);\n"
      "d = getLocalStringData(id);\n";
  EXPECT_EQ(literalTextIds(source), (std::vector<int>{10016, 12101}));
}

TEST(Glossary, VariantsAreFoundOutsideTheGlossarysWordsOnly) {
  std::string error;
  const std::vector<GlossaryTerm> glossary = parseGlossary(
      R"([{"term":"box","en":"box","kr":"상자","jp":"ボックス","variants":{"jp":["宝箱","箱"]}},
          {"term":"grade","en":"grade","kr":"등급","jp":"等級","variants":{"jp":["ランク"]}},
          {"term":"ranked battle","en":"ranked battle","kr":"랭킹전","jp":"ランク戦"},
          {"term":"gold","en":"gold","kr":"골드","jp":"ゴールド","variants":{"en":["coin"],"kr":["코인"]}}])",
      &error);
  ASSERT_EQ(error, "");
  struct Case {
    int language;
    const char* text;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {2, "報酬ボックスを開けよう。", {}},
      {2, "宝箱を開けよう。", {"box: 宝箱", "box: 箱"}},
      {2, "ゴールドの箱", {"box: 箱"}},
      {2, "ランク戦で勝とう", {}},
      {2, "Aランク以上のカード", {"grade: ランク"}},
      {2, "ランク戦でAランク", {"grade: ランク"}},
      {0, "Most Coins from kills", {"gold: coin"}},
      {1, "처치한 적이 코인을 떨어뜨립니다.", {"gold: 코인"}},
      {1, "처치한 적이 골드를 떨어뜨립니다.", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(variantsSaid(glossary, c.language, c.text), c.said) << c.text;
}

TEST(Glossary, AnEntryWithoutAWordInEachLanguageIsAnError) {
  const char* broken[] = {
      R"([{"term":"box","en":"box","kr":"상자"}])",
      R"([{"en":"box","kr":"상자","jp":"ボックス"}])",
      R"([{"term":"box","en":"box","kr":"상자","jp":"ボックス","variants":{"jp":["宝箱",""]}}])",
      R"({"term":"box"})",
  };
  for (const char* json : broken) {
    std::string error;
    EXPECT_TRUE(parseGlossary(json, &error).empty()) << json;
    EXPECT_NE(error, "") << json;
  }
}

TEST_F(TextTableTest, RowsSayEachTermWithTheGlossarysWord) {
  const std::vector<GlossaryTerm> terms = glossary();
  Faults faults;
  for (const auto& [id, row] : dm().localStrings) {
    for (int language = 0; language < kLanguageCount; ++language) {
      for (const std::string& said : variantsSaid(terms, language, row.text(language))) {
        faults.add(std::to_string(id) + " \"" + kLanguages[language] + "\" says " + said);
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
}

// A variant that is a glossary word, or holds its own term's word, could never be told apart.
TEST_F(TextTableTest, GlossaryVariantsDifferFromTheWords) {
  const std::vector<GlossaryTerm> terms = glossary();
  Faults faults;
  for (const GlossaryTerm& term : terms) {
    for (int language = 0; language < kLanguageCount; ++language) {
      for (const std::string& variant : term.variants[language]) {
        const std::string v = folded(variant, language);
        if (v.find(folded(term.words[language], language)) != std::string::npos)
          faults.add(term.term + ": variant \"" + variant + "\" holds the word itself");
        for (const GlossaryTerm& other : terms) {
          if (folded(other.words[language], language) == v)
            faults.add(term.term + ": variant \"" + variant + "\" is the word for " + other.term);
        }
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
}

TEST_F(TextTableTest, EveryShownIdHasATextInEachLanguage) {
  Faults faults;
  for (const ShownTexts& group : kShownTexts) {
    for (int id = group.first; id <= group.last; ++id) {
      const auto row = dm().localStrings.find(id);
      if (row == dm().localStrings.end()) {
        faults.add(std::to_string(id) + " (" + group.shownBy + "): no row with all three texts");
        continue;
      }
      for (int language = 0; language < kLanguageCount; ++language) {
        if (row->second.text(language).empty())
          faults.add(std::to_string(id) + ": no \"" + kLanguages[language] + "\" text");
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
}

TEST_F(TextTableTest, TextsTakeTheArgumentsTheCodePasses) {
  Faults faults;
  for (const auto& [id, format] : shownFormats()) {
    const auto row = dm().localStrings.find(id);
    if (row == dm().localStrings.end()) continue;  // reported by the test above
    for (int language = 0; language < kLanguageCount; ++language) {
      const std::string fault = formatFault(row->second.text(language), format);
      if (!fault.empty()) faults.add(std::to_string(id) + " \"" + kLanguages[language] + "\": " + fault);
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
}

// Ids that code passes as literals must be listed, so that their format is held too.
TEST_F(TextTableTest, LiteralIdsInTheSourcesAreListed) {
  const std::map<int, std::string> formats = shownFormats();
  Faults faults;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(KESTOR_SOURCE_DIR "/src")) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream source;
    source << file.rdbuf();
    for (int id : literalTextIds(source.str())) {
      if (!formats.count(id))
        faults.add(entry.path().filename().string() + ": text " + std::to_string(id) + " is not in src/model/data/TextIds.h");
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
}

// The file itself: no row is dropped or silently replaced when the game reads it.
TEST_F(TextTableTest, EveryRowHasAnIndexOfItsOwnAndThreeTexts) {
  engine::json::Document doc;
  std::string error;
  ASSERT_TRUE(engine::json::parse(assetText("data/localString.json"), doc, &error)) << error;
  ASSERT_TRUE(doc.IsArray());
  std::set<int> seen;
  Faults faults;
  for (size_t i = 0; i < engine::json::arraySize(doc); ++i) {
    const engine::json::Value* row = engine::json::element(doc, i);
    const std::optional<int> index = engine::json::asInt(engine::json::member(row, "index"));
    const std::string at = "row " + std::to_string(i) + ": ";
    if (!index) {
      faults.add(at + "no integer index");
      continue;
    }
    if (!seen.insert(*index).second) faults.add(at + "index " + std::to_string(*index) + " again");
    for (const char* language : kLanguages) {
      const std::optional<std::string> text = engine::json::asString(engine::json::member(row, language));
      if (!text || text->empty()) faults.add(at + "no \"" + language + "\" text");
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
  EXPECT_EQ(dm().localStrings.size(), seen.size());
}

TEST_F(TextTableTest, KoreanAndJapaneseAreTranslations) {
  // Japanese says "OK" on its buttons and "HP" on its stat line as English does.
  const std::set<int> japaneseAsInEnglish = {10002, 20011};
  Faults faults;
  for (const auto& [id, row] : dm().localStrings) {
    if (!isKorean(row.kr)) faults.add(std::to_string(id) + ": \"kr\" is not Korean: " + row.kr);
    const bool asInEnglish = japaneseAsInEnglish.count(id) && row.jp == row.en;
    if (!isJapanese(row.jp) && !asInEnglish) faults.add(std::to_string(id) + ": \"jp\" is not Japanese: " + row.jp);
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
}

// The quest row cuts a description at 95 UTF-16 units, and the arena keeps a greeting to 20.
TEST_F(TextTableTest, TextsFitWhereTheyAreShown) {
  struct Limit {
    int first;
    int last;
    size_t maxUnits;
  };
  const Limit limits[] = {{81001, 81025, 94}, {81101, 81106, 94}, {10159, 10159, 20}};
  Faults faults;
  for (const Limit& limit : limits) {
    for (int id = limit.first; id <= limit.last; ++id) {
      const auto row = dm().localStrings.find(id);
      if (row == dm().localStrings.end()) continue;
      for (int language = 0; language < kLanguageCount; ++language) {
        if (utf16Units(row->second.text(language)) > limit.maxUnits)
          faults.add(std::to_string(id) + " \"" + kLanguages[language] + "\" is longer than its place");
      }
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.report();
}

}  // namespace
