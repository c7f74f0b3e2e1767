// The manifest reader: how families expand into named, sized and packed frames, and how a bad
// manifest is refused with a message that names the faulty place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "artgen/Manifest.h"
#include "artgen/ManifestError.h"

namespace artgen {
namespace {

// A bare JSON member without braces, which read() puts in front of every body, so the cases below
// carry only what they test.
constexpr const char* kFont = R"("font": "/fonts/caption.ttf")";

// Takes the inside of the top-level object and closes it in braces behind the font member. The
// comma is added only for a body that has text, since JSON allows none before the closing brace.
Plan read(const std::string& body) { return readManifest("{" + std::string(kFont) + (body.empty() ? "" : ", " + body) + "}", "/base"); }

// A linear search by plist path. The pointer leads into plan.sheets, so it holds only while the
// plan lives and its sheets stay as they are. An unknown path gives null, which the callers assert
// on before they dereference it.
const Sheet* sheetOf(const Plan& plan, const std::string& plist) {
  for (const auto& sheet : plan.sheets) {
    if (sheet.plistPath == plist) return &sheet;
  }
  return nullptr;
}

// A fragment to be continued: it ends without a comma, so each test starts its own part with one.
// The soldier gets idl and dmg from its kind and skl0 from "extra"; the goblin's kind has idl
// alone, and its fill carries an alpha byte.
constexpr const char* kUnits = R"(
  "unitStates": {"idl": {"blocks": [1, 3], "frames": 8}, "dmg": {"blocks": [0, 1, 2, 3, 4], "frames": 3},
                 "skl0": {"blocks": [4], "frames": 2}},
  "unitKinds": {"hero": ["idl", "dmg"], "beast": ["idl"]},
  "units": [{"class": 1, "key": "soldier", "kind": "hero", "fill": "#ff0000", "extra": ["skl0"]},
            {"class": 51, "key": "goblin", "kind": "beast", "fill": "#00ff0080"}])";

// Each direction block owns eight numbers, so frame i of block b, with i counted from 1, is number
// 8 * b + i. Block 3 with 8 frames gives 25 to 32; block 4 with 2 frames gives 33 and 34. A state
// with fewer than eight frames leaves the rest of its block's numbers unused.
TEST(ArtgenManifest, UnitSheetsFollowTheDirectionBlockNumbering) {
  const Plan plan = read(std::string(kUnits) + R"(,
    "unitSheets": {"plist": "unit/unit_{key}.plist", "frameName": "unit_{key}_{tag}_{nn}.png", "size": [80, 80],
                   "look": {"shape": "figure", "fill": "unit", "caption": "{key} {tag} {n}"}})");
  const Sheet* soldier = sheetOf(plan, "unit/unit_soldier.plist");
  ASSERT_NE(soldier, nullptr);
  std::vector<std::string> expected;
  auto twoDigits = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  // Blocks 1 and 3, eight frames each: 8 + 1 to 8 + 8, then 24 + 1 to 24 + 8.
  for (int n : {9, 10, 11, 12, 13, 14, 15, 16, 25, 26, 27, 28, 29, 30, 31, 32}) expected.push_back("unit_soldier_idl_" + twoDigits(n) + ".png");
  // All five blocks with three frames each, so the runs start at 1, 9, 17, 25 and 33 and the
  // numbers between them are skipped.
  for (int n : {1, 2, 3, 9, 10, 11, 17, 18, 19, 25, 26, 27, 33, 34, 35}) expected.push_back("unit_soldier_dmg_" + twoDigits(n) + ".png");
  // The unit's own extra states come after those of its kind.
  expected.push_back("unit_soldier_skl0_33.png");
  expected.push_back("unit_soldier_skl0_34.png");
  // Comparing whole vectors checks the order as well as the names; the index passed to frameTile
  // below depends on that order.
  EXPECT_EQ(soldier->frameNames, expected);
  // With no "texture" member the image takes the plist's name with .png. The page file name has no
  // folder, while the page's path keeps it.
  EXPECT_EQ(soldier->pageFileNames, (std::vector<std::string>{"unit_soldier.png"}));
  EXPECT_EQ(soldier->pages.at(0).path, "unit/unit_soldier.png");

  // Each frame is a figure in the unit's colour, posed by its tag and number, with its caption.
  const Look& dmg17 = soldier->frameTile(16 + 6).second->look;
  EXPECT_EQ(dmg17.shape, Shape::Figure);
  EXPECT_EQ(dmg17.fill, (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(dmg17.pose.tag, "dmg");
  // Index 16 + 6 passes the sixteen idl frames and lands on the seventh dmg frame: 1, 2, 3, 9, 10,
  // 11, 17.
  EXPECT_EQ(dmg17.pose.number, 17);
  EXPECT_EQ(dmg17.caption, "soldier dmg 17");

  const Sheet* goblin = sheetOf(plan, "unit/unit_goblin.plist");
  ASSERT_NE(goblin, nullptr);
  // Two blocks of eight frames, and no extra states.
  EXPECT_EQ(goblin->frameNames.size(), 16u);
  // The fill "unit" takes over the unit's colour with its alpha: 0x80 is 128.
  EXPECT_EQ(goblin->pages.at(0).tiles[0].look.fill, (Rgba{0, 255, 0, 128}));
}

// Entries expand in the order they are written, and each is finished before the next begins. A
// list in forEachUnit picks units by kind, so "hero" leaves out the goblin; true takes every unit,
// in manifest order. An entry with neither units nor numbers gives one frame.
TEST(ArtgenManifest, FrameRunsExpandPerUnitAndNumberInOrder) {
  const Plan plan = read(std::string(kUnits) + R"(,
    "sheets": [{"plist": "ui/faces.plist", "texture": "facesTexture.png", "frames": [
      {"name": "face_{key}_{nnn}.png", "forEachUnit": ["hero"], "numbers": [8, 10], "size": [64, 48],
       "look": {"shape": "circle", "fill": "unit", "outline": "#000000", "caption": "{key}\n{nn}"}},
      {"name": "all_{key}.png", "forEachUnit": true, "size": [10, 10], "look": {"shape": "rect"}},
      {"name": "plain.png", "size": [4, 4], "look": {}}]}])");
  const Sheet* faces = sheetOf(plan, "ui/faces.plist");
  ASSERT_NE(faces, nullptr);
  // The number range includes both ends, so [8, 10] makes three frames, and {nnn} pads to three
  // digits.
  EXPECT_EQ(faces->frameNames, (std::vector<std::string>{"face_soldier_008.png", "face_soldier_009.png", "face_soldier_010.png",
                                                         "all_soldier.png", "all_goblin.png", "plain.png"}));
  // The texture name replaces the one derived from the plist, but the image still goes into the
  // plist's folder.
  EXPECT_EQ(faces->pages.at(0).path, "ui/facesTexture.png");
  // Inside the raw string \n is a JSON escape, which the reader turns into a line break. The
  // caption pads its number by its own token, two digits here against three in the frame name.
  EXPECT_EQ(faces->pages.at(0).tiles[1].look.caption, "soldier\n09");
  // The second frame starts after the first one's 64 columns and a gap of 2, at 66. This manifest
  // sets no padding, so the gap is the default.
  EXPECT_EQ(faces->pages.at(0).tiles[1].rect, (Rect{66, 0, 64, 48}));
  EXPECT_TRUE(faces->pages.at(0).tiles[0].look.hasOutline);
  EXPECT_EQ(plan.fontPath, "/fonts/caption.ttf");
}

// A button entry makes one frame per state, named after the button with the state's letter and
// .png. Without "states", as for btn_pop, it gets n and s only.
TEST(ArtgenManifest, ButtonsGetAFramePerStateWithTheirCaption) {
  const Plan plan = read(R"("sheets": [{"plist": "ui/buttons.plist", "frames": [
      {"button": "btn_close", "states": ["n", "s", "d"], "size": [80, 40],
       "look": {"shape": "roundRect", "fill": "#4080c0", "outline": "#102030", "caption": "close"}},
      {"button": "btn_pop", "size": [60, 30], "look": {"caption": "OK"}}]}])");
  const Sheet& sheet = plan.sheets.at(0);
  EXPECT_EQ(sheet.frameNames, (std::vector<std::string>{"btn_close_n.png", "btn_close_s.png", "btn_close_d.png", "btn_pop_n.png", "btn_pop_s.png"}));
  const Look& normal = sheet.pages.at(0).tiles[0].look;
  const Look& pressed = sheet.pages.at(0).tiles[1].look;
  const Look& disabled = sheet.pages.at(0).tiles[2].look;
  EXPECT_EQ(normal.fill, (Rgba{0x40, 0x80, 0xc0, 255}));
  // The s state is a darker version of the given look. Only blue is compared, the channel that is
  // largest in both colours (0xc0 in the fill, 0x30 in the outline).
  EXPECT_LT(pressed.fill.b, normal.fill.b);
  EXPECT_LT(pressed.outline.b, normal.outline.b);
  // Three equal channels make a grey, whatever its brightness, so the test does not tie down the
  // exact shade of the d state.
  EXPECT_EQ(disabled.fill.r, disabled.fill.g);
  EXPECT_EQ(disabled.fill.g, disabled.fill.b);
  EXPECT_TRUE(disabled.hasCaptionColor);
  // Every state keeps a caption, those of the button with default states included.
  for (const auto& tile : sheet.pages.at(0).tiles) EXPECT_FALSE(tile.look.caption.empty());
}

// Frames go left to right until the next would pass sheetWidth; then a new row starts below the
// tallest frame of the last one, plus the padding. f3 would end at 84 + 40 = 124, past 100, so it
// opens a row at 30 + 2 = 32. The next rows start at 32 + 32 = 64 and 64 + 52 = 116.
TEST(ArtgenManifest, PacksRowsByTheSheetWidthWithPadding) {
  const Plan plan = read(R"("sheetWidth": 100, "padding": 2, "sheets": [{"plist": "a.plist", "frames": [
      {"name": "f{n}.png", "numbers": [1, 3], "size": [40, 30], "look": {}},
      {"name": "tall.png", "size": [100, 50], "look": {}},
      {"name": "small.png", "size": [10, 10], "look": {}}]}])");
  const Sheet& sheet = plan.sheets.at(0);
  std::vector<Rect> places;
  for (const auto& tile : sheet.pages.at(0).tiles) places.push_back(tile.rect);
  EXPECT_EQ(places, (std::vector<Rect>{{0, 0, 40, 30}, {42, 0, 40, 30}, {0, 32, 40, 30}, {0, 64, 100, 50}, {0, 116, 10, 10}}));
  ASSERT_EQ(sheet.pages.size(), 1u);
  EXPECT_EQ(sheet.pages[0].width, 100);
  // The last row starts at 116 and is 10 high; no padding follows it.
  EXPECT_EQ(sheet.pages[0].height, 126);
  EXPECT_EQ(sheet.pageFileNames, (std::vector<std::string>{"a.png"}));
}

// A row that would take a page past pageHeight starts the next page; a row taller than a page has
// one of its own. The frames keep their order across the pages.
// (Rows: f1 f2 | f3 | wide | small tall.)
TEST(ArtgenManifest, ATallSheetComesInPagesOfWholeRows) {
  // On the uncut sheet the rows start at 0, 32, 64 and 116. The first two end at 62 and fit in 70.
  // The wide frame would end at 114, so it opens a page, and the row with the 90 high frame gets a
  // page to itself although it passes pageHeight.
  const Plan plan = read(R"("sheetWidth": 100, "pageHeight": 70, "padding": 2, "sheets": [{"plist": "ui/a.plist", "frames": [
      {"name": "f{n}.png", "numbers": [1, 3], "size": [40, 30], "look": {}},
      {"name": "wide.png", "size": [100, 50], "look": {}},
      {"name": "small.png", "size": [10, 10], "look": {}},
      {"name": "tall.png", "size": [20, 90], "look": {}}]}])");
  const Sheet& sheet = plan.sheets.at(0);
  // The first page keeps the plain name; later ones add their index, counted from 1.
  EXPECT_EQ(sheet.pageFileNames, (std::vector<std::string>{"a.png", "a-1.png", "a-2.png"}));
  // One expected page. The places are measured from the page's own top left corner, not from that
  // of the tall sheet.
  struct PageCase {
    std::string path;
    int width, height;
    std::vector<Rect> places;
  };
  // The clear rows between two pages stay on both; a narrower page keeps its clear columns. On the
  // tall sheet (206 rows) the top of the last row, 116, lands on texel 115 (see softwareTexel): the
  // last page takes two more clear rows, 94 instead of 92, so that it lands on row 1 of the page too.
  const std::vector<PageCase> expected{{"ui/a.png", 84, 64, {{0, 0, 40, 30}, {42, 0, 40, 30}, {0, 32, 40, 30}}},
                                       {"ui/a-1.png", 100, 54, {{0, 2, 100, 50}}},
                                       {"ui/a-2.png", 34, 94, {{0, 2, 10, 10}, {12, 2, 20, 90}}}};
  // Must stop the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(sheet.pages.size(), expected.size());
  for (size_t p = 0; p < expected.size(); ++p) {
    EXPECT_EQ(sheet.pages[p].path, expected[p].path);
    EXPECT_EQ(sheet.pages[p].width, expected[p].width) << p;
    EXPECT_EQ(sheet.pages[p].height, expected[p].height) << p;
    std::vector<Rect> places;
    for (const auto& tile : sheet.pages[p].tiles) places.push_back(tile.rect);
    EXPECT_EQ(places, expected[p].places) << p;
  }
  EXPECT_EQ(sheet.frameNames.at(4), "small.png");
  // Frame indices run on across the pages. Three frames lie on the first page and one on the
  // second, so index 3 is the wide frame on page 1 and index 4 is the first tile of page 2.
  EXPECT_EQ(sheet.frameTile(3).first, 1u);
  EXPECT_EQ(sheet.frameTile(4).first, 2u);
  // Compares addresses: frameTile points at the tile held in the page, not at a copy.
  EXPECT_EQ(sheet.frameTile(4).second, &sheet.pages[2].tiles[0]);
  EXPECT_EQ(sheet.frameTile(5).second, &sheet.pages[2].tiles[1]);
}

// With pageWidth a band of rows is cut across too: a page takes the frames whose right edge lies
// within pageWidth of its first frame's left edge, so the frames come page by page.
// (Rows: f1 f2 | f3, one band; pages f1 f3 | f2.)
TEST(ArtgenManifest, AWideSheetIsCutAcrossIntoPagesOfColumns) {
  // On the uncut sheet f1 and f3 span columns 0 to 40 and f2 spans 42 to 82. From f1's left edge
  // only right edges up to 50 fit, so f2 waits for the next page, and that page starts its count
  // from f2.
  const Plan plan = read(R"("sheetWidth": 100, "pageHeight": 70, "pageWidth": 50, "padding": 2, "sheets": [{"plist": "ui/a.plist", "frames": [
      {"name": "f{n}.png", "numbers": [1, 3], "size": [40, 30], "look": {}}]}])");
  const Sheet& sheet = plan.sheets.at(0);
  // The names are reordered along with the tiles, which puts f3 before f2. Names and tiles have to
  // run in step, because a frame is found by its index.
  EXPECT_EQ(sheet.frameNames, (std::vector<std::string>{"f1.png", "f3.png", "f2.png"}));
  ASSERT_EQ(sheet.pages.size(), 2u);
  EXPECT_EQ(sheet.pageFileNames, (std::vector<std::string>{"a.png", "a-1.png"}));
  std::vector<Rect> first, second;
  for (const auto& tile : sheet.pages[0].tiles) first.push_back(tile.rect);
  for (const auto& tile : sheet.pages[1].tiles) second.push_back(tile.rect);
  EXPECT_EQ(first, (std::vector<Rect>{{0, 0, 40, 30}, {0, 32, 40, 30}}));
  // f2 lies at column 42 of the tall sheet: its page begins at its clear columns, 40.
  EXPECT_EQ(second, (std::vector<Rect>{{2, 0, 40, 30}}));
  // Columns 0 to 40 and the two clear ones before f2. The height of 62 covers both rows of the
  // band, with nothing below to add clear rows for.
  EXPECT_EQ(sheet.pages[0].width, 42);
  EXPECT_EQ(sheet.pages[0].height, 62);
  EXPECT_EQ(sheet.pages[1].width, 42);
  // This page holds only f2 from the upper row, so it ends after that row's 30 pixels and the 2
  // clear rows below, not at the height of the band.
  EXPECT_EQ(sheet.pages[1].height, 32);
}

// A cell sheet becomes a single image with one tile per cell, numbered from 0 along the rows.
TEST(ArtgenManifest, CellSheetsLayTheirGridAndGrowTheShape) {
  const Plan plan = read(R"("cellSheets": [{"path": "effect/protectEff.png", "cell": 64, "perRow": 8, "cells": 63,
                                            "look": {"shape": "circle", "caption": "protect {n}"}}],
                            "images": [{"path": "effect/iced.png", "size": [160, 192], "look": {"caption": "iced"}}])");
  // Plain images come first in the plan, even though this manifest writes its cell sheets before
  // them.
  ASSERT_EQ(plan.images.size(), 2u);
  EXPECT_EQ(plan.images[0].tiles.at(0).rect, (Rect{0, 0, 160, 192}));
  const Canvas& cells = plan.images[1];
  // Eight cells of 64 across make 512. 63 cells need eight rows, the last one cell short, so the
  // height is 512 too.
  EXPECT_EQ(cells.width, 512);
  EXPECT_EQ(cells.height, 512);
  ASSERT_EQ(cells.tiles.size(), 63u);
  // Cell 9 is column 9 % 8 = 1 in row 9 / 8 = 1; cell 62 is column 6 in row 7, thus 384 and 448.
  EXPECT_EQ(cells.tiles[9].rect, (Rect{64, 64, 64, 64}));
  EXPECT_EQ(cells.tiles[62].rect, (Rect{384, 448, 64, 64}));
  EXPECT_EQ(cells.tiles[9].look.caption, "protect 9");
  // The extent rises with the cell number and reaches its full 1.0 at the last cell, 62.
  EXPECT_LT(cells.tiles[0].look.extent, cells.tiles[30].look.extent);
  EXPECT_FLOAT_EQ(cells.tiles[62].look.extent, 1.0f);
}

// The body goes through read(), so it is written without outer braces or font. The message need
// only be a part of the error's text.
struct BadCase {
  const char* body;
  const char* message;
};

// GoogleTest finds this by argument lookup, so it must stay in BadCase's namespace. Without it a
// case would be shown as the raw bytes of its two pointers.
void PrintTo(const BadCase& c, std::ostream* os) { *os << "\"" << c.message << "\""; }

class ArtgenBadManifest : public ::testing::TestWithParam<BadCase> {};

// FAIL() leaves the test by returning, not by throwing, so the handler below does not swallow it.
// An exception of some other type is not caught here and fails the test as well.
TEST_P(ArtgenBadManifest, IsRefusedWithItsPlace) {
  try {
    read(GetParam().body);
    FAIL() << "accepted: " << GetParam().body;
  } catch (const ManifestError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Many cases sit just past a limit. A 40 wide frame at 61 ends at 101 in a picture 100 wide; 40
// cells of 128 make 5120 pixels, over 4096. In the page height case f.png and g.png fall on
// separate pages, and the 2 clear rows above g.png bring its page to 2 + 4096 = 4098. The place in
// a message counts from 0, so "images[1]" is the second entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtgenBadManifest,
    ::testing::Values(
        BadCase{R"("images": [{"path": "a.png", "size": [1, 1], "look": {}},])", "line 1, column"},
        BadCase{R"("imagez": [])", "imagez: unknown member"},
        BadCase{R"("images": [], "images": [])", "images: repeated member"},
        BadCase{R"("images": [{"path": "a.png", "look": {}}])", "images[0].size: missing"},
        BadCase{R"("images": [{"path": "a.png", "size": [0, 5], "look": {}}])", "images[0].size[0]: expected an integer from 1 to 4096"},
        BadCase{R"("images": [{"path": "a.png", "size": [5, 5, 5], "look": {}}])", "images[0].size: expected 2 integers"},
        BadCase{R"("images": [{"path": "a.png", "size": [5, 5], "look": {"shape": "star"}}])", "images[0].look.shape: unknown shape \"star\""},
        BadCase{R"("images": [{"path": "a.png", "size": [5, 5], "look": {"fill": "#12345"}}])", "images[0].look.fill: expected a colour"},
        BadCase{R"("images": [{"path": "a.png", "size": [5, 5], "look": {"fill": "unit"}}])", "images[0].look.fill: \"unit\" is only for frames made for each unit"},
        BadCase{R"("images": [{"path": "a.png", "size": [5, 5], "look": {"caption": "{n}"}}])", "{n} has no number here"},
        BadCase{R"("images": [{"path": "a.png", "size": [5, 5], "look": {"pose": "idl"}}])", "a pose belongs to the figure and portrait shapes"},
        BadCase{R"("images": [{"path": "../a.png", "size": [5, 5], "look": {}}])", "images[0].path: \"../a.png\" has an empty, \".\" or \"..\" part"},
        BadCase{R"("images": [{"path": "/tmp/a.png", "size": [5, 5], "look": {}}])", "must be relative"},
        BadCase{R"("images": [{"path": "a b.png", "size": [5, 5], "look": {}}])", "may hold only letters"},
        BadCase{R"("images": [{"path": "a.jpg", "size": [5, 5], "look": {}}])", "must end in .png"},
        BadCase{R"("images": [{"path": "a.png", "size": [5, 5], "look": {}}, {"path": "a.png", "size": [5, 5], "look": {}}])", "images[1]: \"a.png\" is written twice"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "texture": "x/b.png", "frames": [{"name": "f.png", "size": [1, 1], "look": {}}]}])", "the texture is a file name in the plist's folder"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": []}])", "sheets[0]: a sheet needs at least one frame"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": [{"name": "f{x}.png", "size": [1, 1], "look": {}}]}])", "unknown token {x}"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": [{"name": "f{n.png", "size": [1, 1], "look": {}}]}])", "unclosed '{'"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": [{"name": "f_{key}.png", "size": [1, 1], "look": {}}]}])", "{key} has no value here"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": [{"name": "f{n}.png", "numbers": [3, 2], "size": [1, 1], "look": {}}]}])", "first <= last"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": [{"size": [1, 1], "look": {}}]}])", "sheets[0].frames[0]: a frame entry has either \"name\" or \"button\""},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": [{"button": "b", "states": ["n", "x"], "size": [1, 1], "look": {}}]}])", "states[1]: a button state is"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": [{"name": "f.png", "size": [1, 1], "look": {}}]},
                              {"plist": "ui/b.plist", "frames": [{"name": "f.png", "size": [1, 1], "look": {}}]}])", "sheets[1]: frame \"f.png\" is already in a sheet"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": [{"name": "f.png", "size": [40, 20], "within": {"size": [100, 60], "at": [61, 0]}, "look": {}}]}])", "at: the frame does not lie inside the picture"},
        BadCase{R"("sheets": [{"plist": "ui/a.plist", "frames": [{"name": "f.png", "size": [4, 2], "within": {"size": [10, 6]}, "look": {}}]}])", "within.at: missing"},
        BadCase{R"("sheetWidth": 64, "sheets": [{"plist": "ui/a.plist", "frames": [{"name": "wide.png", "size": [65, 1], "look": {}}]}])", "frame \"wide.png\" is wider than sheetWidth"},
        BadCase{R"("sheetWidth": 100, "sheets": [{"plist": "ui/a.plist", "frames": [{"name": "f.png", "size": [100, 10], "look": {}}, {"name": "g.png", "size": [100, 4096], "look": {}}]}])", "a page is 4098 pixels tall, more than 4096"},
        BadCase{R"("cellSheets": [{"path": "e.png", "cell": 128, "perRow": 40, "cells": 40, "look": {}}])", "the grid is larger than 4096 pixels"},
        BadCase{R"("unitStates": {"idl": {"blocks": [5], "frames": 8}})", "unitStates.idl.blocks[0]: expected an integer from 0 to 4"},
        BadCase{R"("unitStates": {"idl": {"blocks": [1, 1], "frames": 8}})", "repeated block"},
        BadCase{R"("unitStates": {"idl": {"blocks": [1], "frames": 9}})", "unitStates.idl.frames"},
        BadCase{R"("unitStates": {"idl": {"blocks": [1], "frames": 8}}, "unitKinds": {"hero": ["run"]})", "unitKinds.hero[0]: no unit state \"run\""},
        BadCase{R"("unitKinds": {"hero": []}, "units": [{"class": 1, "key": "soldier", "kind": "heroes", "fill": "#ffffff"}])", "units[0].kind: no unit kind \"heroes\""},
        BadCase{R"("unitKinds": {"hero": []}, "units": [{"class": 1, "key": "sol dier", "kind": "hero", "fill": "#ffffff"}])", "units[0].key: expected letters"},
        BadCase{R"("unitKinds": {"hero": []}, "units": [{"class": 1, "key": "a", "kind": "hero", "fill": "#ffffff"},
                                                          {"class": 1, "key": "b", "kind": "hero", "fill": "#ffffff"}])", "units[1].class: repeated class"}));

// Errors met through loadManifest start with the file's path. The whole text is compared here,
// unlike in the table above, so nothing may be added around it.
TEST(ArtgenManifest, AFileErrorNamesTheFile) {
  try {
    loadManifest("/nonexistent/manifest.json");
    FAIL();
  } catch (const ManifestError& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/manifest.json: cannot be read");
  }
}

}  // namespace
}  // namespace artgen
