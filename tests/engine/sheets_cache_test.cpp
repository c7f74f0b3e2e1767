#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/sheets/Plist.h"
#include "engine/sheets/SpriteFrameCache.h"
#include "engine/sheets/TextureCache.h"
#include "engine/testing/SheetHelpers.h"
#include "sheets_fixture.h"

using namespace engine;
using sheets_test::SheetsTest;

namespace {

SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }

std::string sheetWith(const std::string& frames) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
}

std::string frame2(const std::string& name, const std::string& rect) {
  return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
         "</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>";
}

// A sheet whose metadata lists page images; `frames` name theirs with pageKey.
std::string pagedSheet(const std::string& pages, const std::string& frames) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
         "<string>first.png</string><key>pages</key>" + pages + "</dict></dict></plist>";
}

std::string pageKey(const std::string& page) { return "<key>page</key><integer>" + page + "</integer>"; }

std::string pagedFrame(const std::string& name, const std::string& page) {
  return "<key>" + name + "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>" + page + "</dict>";
}

}  // namespace

// Every format describes the same trimmed frame: 10x12 at (2,4), offset (1,-2), untrimmed 16x20.
struct FormatCase {
  const char* plist;
  const char* frame;
  bool rotated;
  const char* texture;  // fixture image the frame uses, or null
};

std::ostream& operator<<(std::ostream& out, const FormatCase& c) { return out << c.plist; }

class SheetFormats : public SheetsTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SheetFormats, ReadsFrameGeometryAndTexture) {
  const FormatCase& c = GetParam();
  cache()->addSpriteFramesWithFile(c.plist);
  SpriteFrame* frame = cache()->getSpriteFrameByName(c.frame);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getRect(), Rect(2, 4, 10, 12));
  EXPECT_EQ(frame->isRotated(), c.rotated);
  EXPECT_EQ(frame->getOffset(), Vec2(1, -2));
  EXPECT_EQ(frame->getOriginalSize(), Size(16, 20));
  EXPECT_EQ(frame->getName(), c.frame);
  if (c.texture) {
    ASSERT_NE(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getTexture(), TextureCache::getInstance()->getTextureForKey(c.texture));
  } else {
    EXPECT_EQ(frame->getTexture(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, SheetFormats,
    ::testing::Values(FormatCase{"format0.plist", "f0_a.png", false, "format0.png"},  // image named after the plist
                      FormatCase{"format1.plist", "f1_a.png", false, nullptr},        // no image: frames still load
                      FormatCase{"format2.plist", "f2_a.png", true, "sheet.png"},     // textureFileName
                      FormatCase{"format3.plist", "f3_a.png", true, "sheet.png"}));   // realTextureFileName exists

TEST_F(SheetsTest, Format3AliasesNameTheSameFrame) {
  cache()->addSpriteFramesWithFile("format3.plist");
  EXPECT_EQ(cache()->getSpriteFrameByName("f3_alias.png"), cache()->getSpriteFrameByName("f3_a.png"));
}

TEST_F(SheetsTest, MissingSheetAndMissingFrameGiveNull) {
  ::testing::internal::CaptureStderr();
  cache()->addSpriteFramesWithFile("no_such_sheet.plist");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no_such_sheet.plist"), std::string::npos);
  EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("no_such_sheet.plist"));
  cache()->addSpriteFramesWithFile("format2.plist");
  EXPECT_EQ(cache()->getSpriteFrameByName("f2_missing.png"), nullptr);
}

TEST_F(SheetsTest, MalformedSheetsRegisterNothingAndSayItOnce) {
  struct Bad {
    const char* name;
    std::string text;
  };
  const Bad cases[] = {
      {"bad_xml.plist", "<plist><dict><key>frames</key>"},
      {"bad_format.plist", "<plist><dict><key>frames</key><dict>" + frame2("bad_format_a.png", "{{0,0},{8,8}}") +
                               "</dict><key>metadata</key><dict><key>format</key><integer>7</integer></dict></dict></plist>"},
      {"bad_rect.plist", sheetWith(frame2("bad_rect_ok.png", "{{0,0},{8,8}}") + frame2("bad_rect_a.png", "{{0,0},{8}}"))},
      {"bad_size.plist", sheetWith(frame2("bad_size_a.png", "{{0,0},{-8,8}}"))},
      {"bad_frames.plist", "<plist><dict><key>frames</key><array/></dict></plist>"},
      {"bad_dict.plist", "<plist><dict><key>frames</key><dict><key>x.png</key></dict></dict></plist>"},
      // A page past the listed ones, a page of a sheet that lists none, a bad or empty list.
      {"bad_page.plist", pagedSheet("<array><string>a.png</string><string>b.png</string></array>",
                                    pagedFrame("bad_page_ok.png", pageKey("1")) + pagedFrame("bad_page_a.png", pageKey("2")))},
      {"bad_unlisted_page.plist", sheetWith(pagedFrame("bad_unlisted_a.png", pageKey("1")))},
      {"bad_page_number.plist", pagedSheet("<array><string>a.png</string></array>", pagedFrame("bad_number_a.png", pageKey("-1")))},
      {"bad_pages.plist", pagedSheet("<string>a.png</string>", pagedFrame("bad_pages_a.png", ""))},
      {"bad_no_pages.plist", pagedSheet("<array/>", pagedFrame("bad_no_pages_a.png", ""))},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    writeScratch(c.name, c.text);
    ::testing::internal::CaptureStderr();
    cache()->addSpriteFramesWithFile(c.name);
    cache()->addSpriteFramesWithFile(c.name);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(err), 1) << err;
    EXPECT_NE(err.find(c.name), std::string::npos);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded(c.name));
  }
  // A good frame beside a bad one is not registered either.
  EXPECT_EQ(cache()->getSpriteFrameByName("bad_rect_ok.png"), nullptr);
  cache()->addSpriteFramesWithFile("malformed.plist");
  EXPECT_EQ(cache()->getSpriteFrameByName("broken.png"), nullptr);
}

// A sheet of several pages: each frame lies on the image of its page (page 0 when it names none),
// so that only the pages of the frames drawn are ever uploaded. A missing page leaves its frames
// without an image and says so once; the other pages load.
TEST_F(SheetsTest, APagedSheetGivesEachFrameItsPagesImage) {
  std::filesystem::copy_file(sheets_test::kFixtures + "/sheet.png", scratch_ + "/paged.png");
  std::filesystem::copy_file(sheets_test::kFixtures + "/format0.png", scratch_ + "/paged-1.png");
  writeScratch("paged.plist",
               pagedSheet("<array><string>paged.png</string><string>paged-1.png</string><string>paged-2.png</string></array>",
                          pagedFrame("paged_first.png", "") + pagedFrame("paged_zero.png", pageKey("0")) +
                              pagedFrame("paged_one.png", pageKey("1")) + pagedFrame("paged_two.png", pageKey("2"))));
  ::testing::internal::CaptureStderr();
  cache()->addSpriteFramesWithFile("paged.plist");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(lineCount(err), 1) << err;
  EXPECT_NE(err.find("paged-2.png"), std::string::npos) << err;

  const Texture2D* first = TextureCache::getInstance()->getTextureForKey(scratch_ + "/paged.png");
  const Texture2D* second = TextureCache::getInstance()->getTextureForKey(scratch_ + "/paged-1.png");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  struct Case {
    const char* frame;
    const Texture2D* texture;
  };
  for (const Case& c : {Case{"paged_first.png", first}, Case{"paged_zero.png", first}, Case{"paged_one.png", second},
                        Case{"paged_two.png", nullptr}}) {
    SpriteFrame* frame = cache()->getSpriteFrameByName(c.frame);
    ASSERT_NE(frame, nullptr) << c.frame;
    EXPECT_EQ(frame->getTexture(), c.texture) << c.frame;
  }
  // The metadata's single texture name is not what a paged sheet goes by.
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(scratch_ + "/first.png"), nullptr);

  // Its two pages count as one image; an image loaded on its own counts as one more.
  EXPECT_EQ(TextureCache::getInstance()->getImageCount(), 1u);
  ASSERT_NE(TextureCache::getInstance()->addImage(sheets_test::kFixtures + "/format0.png"), nullptr);
  EXPECT_EQ(TextureCache::getInstance()->getImageCount(), 2u);
}

TEST_F(SheetsTest, LoadingTwiceIsANoOpUntilAFrameIsDropped) {
  writeScratch("live.plist", sheetWith(frame2("live_a.png", "{{0,0},{8,8}}") + frame2("live_b.png", "{{8,0},{8,8}}")));
  cache()->addSpriteFramesWithFile("live.plist");
  RefPtr<SpriteFrame> a = cache()->getSpriteFrameByName("live_a.png");
  ASSERT_TRUE(a);

  // The file changes on disk; loading it again reads nothing.
  writeScratch("live.plist", sheetWith(frame2("live_a.png", "{{0,0},{8,8}}") + frame2("live_b.png", "{{8,0},{8,8}}") +
                                       frame2("live_c.png", "{{16,0},{8,8}}")));
  cache()->addSpriteFramesWithFile("live.plist");
  EXPECT_EQ(cache()->getSpriteFrameByName("live_c.png"), nullptr);

  // live_b is held only by the cache (once the frame's pool has drained): it goes, and the sheet is
  // forgotten; live_a is held here and stays.
  AutoreleasePool::instance().drain();
  cache()->removeUnusedSpriteFrames();
  EXPECT_EQ(cache()->getSpriteFrameByName("live_b.png"), nullptr);
  EXPECT_EQ(cache()->getSpriteFrameByName("live_a.png"), a.get());
  EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("live.plist"));

  cache()->addSpriteFramesWithFile("live.plist");
  EXPECT_NE(cache()->getSpriteFrameByName("live_b.png"), nullptr);
  EXPECT_NE(cache()->getSpriteFrameByName("live_c.png"), nullptr);
  // A frame still in use is kept as it is, so sprites showing it are not left with a stale object.
  EXPECT_EQ(cache()->getSpriteFrameByName("live_a.png"), a.get());
}

TEST_F(SheetsTest, RemovingUnusedFramesKeepsSheetsThatLostNothing) {
  cache()->addSpriteFramesWithFile("format2.plist");
  RefPtr<SpriteFrame> a = cache()->getSpriteFrameByName("f2_a.png");
  RefPtr<SpriteFrame> b = cache()->getSpriteFrameByName("f2_b.png");
  AutoreleasePool::instance().drain();
  cache()->removeUnusedSpriteFrames();
  EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("format2.plist"));
}

TEST_F(SheetsTest, FramesAddedByHandAreFoundAndDroppedWhenUnused) {
  engine::testing::registerFrame("hand.png", Size(30, 40));
  SpriteFrame* frame = cache()->getSpriteFrameByName("hand.png");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getOriginalSize(), Size(30, 40));
  EXPECT_EQ(frame->getTexture(), nullptr);
  AutoreleasePool::instance().drain();
  cache()->removeUnusedSpriteFrames();
  EXPECT_EQ(cache()->getSpriteFrameByName("hand.png"), nullptr);
}

TEST(Plist, ReadsValuesAndRefusesWhatIsNotAPlist) {
  const auto value = parsePlist(
      "<plist><dict><key>n</key><real> 1.5 </real><key>s</key><string>{1,2}</string>"
      "<key>t</key><true/><key>a</key><array><integer>3</integer></array></dict></plist>");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->get("n")->number(), 1.5);
  EXPECT_FALSE(value->get("s")->number());
  EXPECT_TRUE(value->get("t")->isTrue());
  EXPECT_EQ(value->get("a")->items.at(0).number(), 3);
  EXPECT_EQ(value->get("missing"), nullptr);

  EXPECT_FALSE(parsePlist("<dict/>"));                                    // no plist element
  EXPECT_FALSE(parsePlist("<plist><dict><key>a</key></dict></plist>"));   // key without a value
  EXPECT_FALSE(parsePlist("<plist><dict><string>x</string></dict></plist>"));  // value without a key
  std::string deep = "<plist>";
  for (int i = 0; i < 1000; ++i) deep += "<array>";
  for (int i = 0; i < 1000; ++i) deep += "</array>";
  EXPECT_FALSE(parsePlist(deep + "</plist>"));  // refused, not a stack overflow
}

// Kept frame lists never outlive the frames they were built from, and never keep a frame in use.
TEST_F(SheetsTest, FrameListsGoWheneverTheFramesChange) {
  writeScratch("list.plist", sheetWith(frame2("list_a.png", "{{0,0},{8,8}}")));
  writeScratch("more.plist", sheetWith(frame2("more_a.png", "{{0,0},{8,8}}")));
  cache()->addSpriteFramesWithFile("list.plist");
  auto keepList = [] {
    RefVector<SpriteFrame> frames;
    frames.pushBack(cache()->getSpriteFrameByName("list_a.png"));
    cache()->addFrameList("key", frames);
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a sheet registers", [] { cache()->addSpriteFramesWithFile("more.plist"); }},
      {"a frame is set by hand", [] { cache()->addSpriteFrame(SpriteFrame::create(nullptr, Rect(0, 0, 1, 1)), "hand.png"); }},
      {"unused frames are dropped",
       [] {
         AutoreleasePool::instance().drain();
         cache()->removeUnusedSpriteFrames();
       }},
  };
  for (const Change& change : changes) {
    keepList();
    ASSERT_NE(cache()->getFrameList("key"), nullptr) << change.what;
    EXPECT_EQ(cache()->getFrameList("key")->size(), 1u);
    change.apply();
    EXPECT_EQ(cache()->getFrameList("key"), nullptr) << change.what;
  }
  // The list's reference did not keep the frame: nothing else held it, so it went.
  EXPECT_EQ(cache()->getSpriteFrameByName("list_a.png"), nullptr);
}
