/*
 * Exercises the way from a font name to laid-out text: Font::get resolves a name and size to a
 * cached font, and Label breaks its string with that font into lines, each with a text, a width
 * and a box in the label's own space, where y grows upwards. Expected sizes are computed from the
 * font's own measure() and getLineHeight(), so they hold for whatever metrics the face has. The
 * font cache outlives a single test, so names and sizes that depend on a test's scratch assets
 * must not be reused elsewhere. The DejaVu and Noto CJK fonts have to be installed at the paths
 * given here.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/Font.h"
#include "engine/text/Label.h"
#include "sheets_fixture.h"

using namespace engine;
using sheets_test::SheetsTest;

namespace {

constexpr const char* kKorean = "fonts/NotoSansCJKkr-Regular.otf";
constexpr const char* kLatin = "fonts/TrebuchetMSBoldItalic.ttf";
constexpr const char* kCjkCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

class LabelTest : public SheetsTest {
 protected:
  const Font* font(const char* file, int size) { return Font::get(file, size); }
  // Drops widths and boxes so that a wrapping result can be compared with a plain list of strings.
  static std::vector<std::string> texts(const Label* label) {
    std::vector<std::string> out;
    for (const LabelLine& line : label->getLines()) out.push_back(line.text);
    return out;
  }
};

}  // namespace

TEST_F(LabelTest, GameFontsMapToTheInstalledFaces) {
  const Font* korean = font(kKorean, 16);
  ASSERT_NE(korean, nullptr);
  EXPECT_EQ(korean->getPath(), kCjkCollection);
  // A collection file holds several faces, so the path alone would not show which one was opened.
  EXPECT_EQ(korean->getFaceIndex(), 1);
  const Font* latin = font(kLatin, 16);
  ASSERT_NE(latin, nullptr);
  EXPECT_EQ(latin->getPath(), "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf");
  // Opened once per file and size.
  EXPECT_EQ(font(kKorean, 16), korean);
  // The size is part of the cache key, so another size of the same file is another Font.
  EXPECT_NE(font(kKorean, 18), korean);
}

TEST_F(LabelTest, ARealFontFileAmongTheAssetsWins) {
  // A size no other test uses: fonts are cached for the run by name and size.
  std::filesystem::create_directories(scratch_ + "/fonts");
  // The file copied in is a different typeface under the expected name; the path checked below
  // tells whether the asset or the installed face was chosen.
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", scratch_ + "/fonts/TrebuchetMSBoldItalic.ttf");
  const Font* asset = font(kLatin, 37);
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->getPath(), scratch_ + "/fonts/TrebuchetMSBoldItalic.ttf");
}

TEST_F(LabelTest, AMissingFontFallsBackToTheCjkFaceAndSaysSoOnce) {
  ::testing::internal::CaptureStderr();
  // Two sizes of one missing name are two separate cache entries, so a warning given per entry
  // would show up as two lines. The name is used nowhere else here, as an earlier use could
  // already have spent the warning.
  Label* a = Label::createWithTTF("x", "fonts/NoSuchFace-fallback.ttf", 16);
  Label* b = Label::createWithTTF("y", "fonts/NoSuchFace-fallback.ttf", 20);
  // The capture ends before the first ASSERT, which would otherwise leave the test with stderr
  // still redirected.
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->getFont()->getPath(), kCjkCollection);
  EXPECT_EQ(a->getFont()->getFaceIndex(), 1);
  EXPECT_EQ(lineCount(err), 1) << err;
  EXPECT_NE(err.find("NoSuchFace-fallback.ttf"), std::string::npos);
}

TEST_F(LabelTest, ContentSizeIsTheTextExtentWithoutDimensions) {
  Label* label = Label::createWithTTF("Wave 1\nBoss", kLatin, 16);
  const Font* f = label->getFont();
  EXPECT_EQ(label->getStringNumLines(), 2);
  // The widest line sets the width, rounded up to a whole unit, and the two lines set the height.
  EXPECT_EQ(label->getContentSize(),
            Size(std::ceil(f->measure("Wave 1")), 2 * f->getLineHeight()));
  EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // Lines stack from the top; a centred line sits in the middle of the widest.
  label->setAlignment(TextHAlignment::CENTER);
  const auto& lines = label->getLines();
  EXPECT_FLOAT_EQ(lines[0].box.origin.y, f->getLineHeight());
  EXPECT_FLOAT_EQ(lines[1].box.origin.y, 0);
  EXPECT_FLOAT_EQ(lines[1].box.origin.x, (lines[0].width - lines[1].width) / 2);
}

TEST_F(LabelTest, WrapsAtTheWidthAndTheDimensionsAreTheContentSize) {
  const Font* f = font(kKorean, 18);
  // The extra unit keeps rounding from pushing the last word out, and is too little to let the
  // next word in.
  const float width = f->measure("give up the") + 1;
  Label* label = Label::createWithTTF("give up the battle now", kKorean, 18, Size(width, 200));
  EXPECT_EQ(texts(label), (std::vector<std::string>{"give up the", "battle now"}));
  EXPECT_EQ(label->getContentSize(), Size(width, 200));
  // Zero dimensions lift both the wrapping width and the fixed box, so the size follows the text
  // again.
  label->setDimensions(0, 0);
  EXPECT_EQ(label->getStringNumLines(), 1);
  EXPECT_EQ(label->getContentSize().height, f->getLineHeight());
}

TEST_F(LabelTest, CjkTextAndTooWideWordsBreakBetweenCodePoints) {
  const Font* f = font(kKorean, 16);
  // Room for three syllables and no spaces to break at, so seven syllables fall into lines of 3, 3
  // and 1.
  Label* korean = Label::createWithTTF("안녕하세요세계", kKorean, 16, Size(f->measure("안녕하") + 1, 0));
  EXPECT_EQ(texts(korean), (std::vector<std::string>{"안녕하", "세요세", "계"}));
  // Height 0: as tall as the text.
  EXPECT_EQ(korean->getContentSize().height, 3 * f->getLineHeight());

  Label* word = Label::createWithTTF("Overwhelming", kKorean, 16, Size(f->measure("Overw") + 0.5f, 0));
  // How many lines the rest of the word needs depends on the face's glyph widths, so just the
  // first cut is pinned exactly.
  ASSERT_GE(word->getStringNumLines(), 2);
  EXPECT_EQ(word->getLines()[0].text, "Overw");
  for (const LabelLine& line : word->getLines()) EXPECT_LE(line.width, word->getDimensions().width);
}

TEST_F(LabelTest, LinesPastTheHeightAreCountedAndStillLaidOut) {
  const Font* f = font(kKorean, 14);
  const float lineHeight = f->getLineHeight();
  Label* label = Label::createWithTTF("one\ntwo\nthree", kKorean, 14, Size(300, lineHeight * 1.5f));
  EXPECT_EQ(label->getStringNumLines(), 3);
  EXPECT_EQ(label->getContentSize(), Size(300, lineHeight * 1.5f));
  // Top-aligned, the block hangs from the top and overflows below the box.
  EXPECT_FLOAT_EQ(label->getLines()[0].box.getMaxY(), lineHeight * 1.5f);
  // With line height h the box is 1.5h tall and the lines start at 0.5h, -0.5h and -1.5h, so the
  // third lies wholly below it.
  EXPECT_LT(label->getLines()[2].box.origin.y, 0);

  label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
  // Aligned to the bottom, the last line rests on the box's floor and the overflow goes out at the
  // top instead.
  EXPECT_FLOAT_EQ(label->getLines()[2].box.origin.y, 0);
  EXPECT_FLOAT_EQ(label->getLines()[2].box.getMaxX(), 300);
  label->setVerticalAlignment(TextVAlignment::CENTER);
  // The three-line block is centred on the box, so its middle line is centred at half of 1.5h,
  // which is 0.75h.
  EXPECT_FLOAT_EQ(label->getLines()[1].box.getMidY(), lineHeight * 0.75f);
}

// Labels laid out again and again share their working room: each layout shows exactly what a new
// label of that text shows, whatever the label or another one held before (more lines, fewer, none,
// another language's face).
TEST_F(LabelTest, ALabelLaidOutAgainShowsWhatANewOneShows) {
  const Font* f = font(kKorean, 18);
  const Size box(f->measure("give up the") + 1, 0);
  const char* const texts_[] = {"give up the battle now or fight on until the end",
                                "short",
                                "日本語の文章です、とても長い文章です",
                                "two\nparagraphs that wrap at the width",
                                "",
                                "안녕하세요 세계 여러분",
                                "give up the battle now or fight on until the end"};
  Label* label = Label::createWithTTF("", kKorean, 18, box);
  Label* other = Label::createWithTTF("", kKorean, 18, box);
  for (const char* text : texts_) {
    SCOPED_TRACE(text);
    label->setString(text);
    other->setString(std::string(text) + " and more");  // laid out between the two looks
    const Label* fresh = Label::createWithTTF(text, kKorean, 18, box);
    EXPECT_EQ(label->getFont(), fresh->getFont());
    // The other label was laid out after this one, so lines that merely pointed into the shared
    // room would now show the other text.
    EXPECT_EQ(texts(label), texts(fresh));
    // Fatal, because the loop below indexes both labels' lines with one count.
    ASSERT_EQ(label->getStringNumLines(), fresh->getStringNumLines());
    for (int i = 0; i < label->getStringNumLines(); ++i) {
      EXPECT_EQ(label->getLines()[i].width, fresh->getLines()[i].width) << i;
      EXPECT_EQ(label->getLines()[i].box, fresh->getLines()[i].box) << i;
    }
    EXPECT_EQ(label->getContentSize(), fresh->getContentSize());
  }
}

TEST_F(LabelTest, InvalidUtf8ShowsAsReplacementButGetStringKeepsTheBytes) {
  // The literal is split after \xFF because c is a hex digit and would be read as part of the
  // escape.
  Label* label = Label::createWithTTF("ab\xFF" "c", kKorean, 16);
  EXPECT_EQ(label->getString(), "ab\xFF" "c");
  EXPECT_EQ(label->getLines()[0].text, "ab\xEF\xBF\xBD" "c");
  EXPECT_GT(label->getContentSize().width, label->getFont()->measure("abc"));
}

TEST_F(LabelTest, SetStringWithTheSameTextKeepsTheRenderedText) {
  // Static so that the deleter can count without capturing anything; it is reset below because the
  // value survives if the test runs again in the same process.
  static int released;
  released = 0;
  int rendered = 0;
  Label* label = Label::createWithTTF("Gold 100", kLatin, 16);
  // The address is just a non-null token for rendered text, and the deleter counts how often the
  // label lets go of it.
  label->getTextHandle().set(&rendered, [](void*) { ++released; });
  label->setString("Gold 100");
  EXPECT_EQ(released, 0);
  EXPECT_NE(label->getTextHandle().get(), nullptr);
  label->setString("Gold 101");
  // A changed string makes the old rendering stale, so the handle runs its deleter once and
  // becomes empty.
  EXPECT_EQ(released, 1);
  EXPECT_EQ(label->getTextHandle().get(), nullptr);
  EXPECT_EQ(label->getString(), "Gold 101");
}

TEST_F(LabelTest, ShadowAndTextColourAreKept) {
  Label* label = Label::createWithTTF("Win", kLatin, 16);
  EXPECT_FALSE(label->getShadow().enabled);
  label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
  label->setTextColor(Color4B(255, 204, 0, 255));
  EXPECT_TRUE(label->getShadow().enabled);
  EXPECT_EQ(label->getShadow().offset, Size(2, -2));
  EXPECT_EQ(label->getShadow().blurRadius, 0);
  EXPECT_EQ(label->getTextColor(), Color4B(255, 204, 0, 255));
  EXPECT_EQ(Label::createWithTTF("", kLatin, 16)->getStringNumLines(), 0);
}
