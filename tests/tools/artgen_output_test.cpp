// What the generator writes: plists of format 2 that match the manifest, PNGs of the planned sizes
// with nothing drawn outside the frames, the same bytes on every run, and clear failures.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "FixtureManifest.h"
#include "TempDir.h"
#include "artgen/Cli.h"
#include "artgen/Generator.h"
#include "artgen/Manifest.h"

// POSIX leaves it to the program to declare this variable. It has to stand outside the namespaces
// below, or it would name another variable than the C library's. The spawn at the end hands it on,
// so the child gets this process's environment.
extern char** environ;

namespace artgen {
namespace {

using testing::kManifest;
using testing::TempDir;
namespace fs = std::filesystem;

// The name is fixed, so a second call for the same directory replaces the first manifest. The
// stream is a temporary: it is flushed and closed at the end of its statement, before a caller can
// pass the path on.
std::string writeManifest(const TempDir& dir, const std::string& text) {
  const std::string path = dir / "manifest.json";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Reads in binary mode, so that bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error; pngSize turns that into a size of 0 by 0.
std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The keys are paths relative to the root, which lets trees in different temporary directories be
// compared. Directories themselves are left out, so an empty one goes unnoticed.
std::map<std::string, std::string> treeContents(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = fileText(entry.path().string());
  }
  return files;
}

// Width and height from the PNG's header chunk.
std::pair<int, int> pngSize(const std::string& path) {
  const std::string bytes = fileText(path);
  // The 8 byte signature and a 4 byte chunk length come before the chunk's name at 12. Width and
  // height follow at 16 and 20, so 24 bytes are enough to read both.
  if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    // PNG stores its integers with the high byte first: 0, 0, 1, 0 is 256. The cast to uint8_t
    // comes first because a plain char may be negative and would spread its sign bits over the
    // higher bytes.
    return static_cast<int>((static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24) | (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16) |
                            (static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8) | static_cast<uint8_t>(bytes[at + 3]));
  };
  return {be32(16), be32(20)};
}

// A plist dict as key -> value node.
std::map<std::string, pugi::xml_node> entries(pugi::xml_node dict) {
  std::map<std::string, pugi::xml_node> out;
  // In a plist dict each key element is followed by its value, so the next sibling of any name is
  // the value and the next one named "key" starts the next pair. A repeated key keeps its last
  // value. The nodes are handles into the document, which must outlive the map.
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) out[key.text().get()] = key.next_sibling();
  return out;
}

// The plist notation for a rectangle, origin then size: a 40 by 30 frame at 42, 0 reads
// {{42,0},{40,30}}.
std::string rectText(const Rect& r) {
  return "{{" + std::to_string(r.x) + "," + std::to_string(r.y) + "},{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}}";
}

// GoogleTest makes a new fixture object for each test, so every test gets a freshly generated tree
// and may change it. The plan is kept beside the output as the record of what the files should
// hold.
class ArtgenOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_ = readManifest(kManifest, dir_.path());
    generate(plan_, dir_ / "out");
  }
  TempDir dir_;
  Plan plan_;
};

TEST_F(ArtgenOutput, PlistsAreFormat2WithTheManifestsFramesAndSizes) {
  ASSERT_EQ(plan_.sheets.size(), 3u);
  for (const auto& sheet : plan_.sheets) {
    pugi::xml_document doc;
    // Stops the test when a plist does not load, since the lookups below use at(), which throws on
    // an absent key.
    ASSERT_TRUE(doc.load_file((dir_ / "out/" + sheet.plistPath).c_str())) << sheet.plistPath;
    auto root = entries(doc.child("plist").child("dict"));
    auto metadata = entries(root.at("metadata"));
    EXPECT_EQ(metadata.at("format").text().as_int(), 2);
    // The number alone would also read as 2 from a string element, so the element's type is
    // checked by its name.
    EXPECT_STREQ(metadata.at("format").name(), "integer");
    // The texture names and the size in the metadata describe the first page, also when the sheet
    // has several.
    EXPECT_EQ(std::string(metadata.at("textureFileName").text().get()), sheet.pageFileNames.at(0));
    EXPECT_EQ(std::string(metadata.at("realTextureFileName").text().get()), sheet.pageFileNames.at(0));
    const auto [w, h] = pngSize(dir_ / "out/" + sheet.pages.at(0).path);
    EXPECT_EQ(std::string(metadata.at("size").text().get()), "{" + std::to_string(w) + "," + std::to_string(h) + "}");
    // A sheet of several pages lists them; a sheet of one image does not.
    const bool paged = sheet.pages.size() > 1;
    ASSERT_EQ(metadata.count("pages"), paged ? 1u : 0u) << sheet.plistPath;
    if (paged) {
      std::vector<std::string> listed;
      for (pugi::xml_node page : metadata.at("pages").children("string")) listed.push_back(page.text().get());
      EXPECT_EQ(listed, sheet.pageFileNames);
    }

    auto frames = entries(root.at("frames"));
    // The map merges equal keys, so a frame written twice, or one name standing in for two, shows
    // up as a lower count.
    ASSERT_EQ(frames.size(), sheet.frameNames.size()) << sheet.plistPath;
    // Kept per page, since frames on different pages may share the same coordinates.
    std::vector<std::vector<Rect>> placed(sheet.pages.size());
    for (size_t i = 0; i < sheet.frameNames.size(); ++i) {
      const auto [page, tile] = sheet.frameTile(i);
      ASSERT_NE(tile, nullptr) << sheet.frameNames[i];
      const Rect& r = tile->rect;
      ASSERT_TRUE(frames.count(sheet.frameNames[i])) << sheet.frameNames[i];
      auto frame = entries(frames.at(sheet.frameNames[i]));
      EXPECT_EQ(std::string(frame.at("frame").text().get()), rectText(r));
      EXPECT_EQ(std::string(frame.at("offset").text().get()), "{0,0}");
      // A plist boolean is an empty element, so its value is its name.
      EXPECT_STREQ(frame.at("rotated").name(), "false");
      // No frame in this fixture is cut from a larger picture: the source rectangle starts at 0, 0
      // and has the frame's own size.
      EXPECT_EQ(std::string(frame.at("sourceColorRect").text().get()), rectText({0, 0, r.w, r.h}));
      EXPECT_EQ(std::string(frame.at("sourceSize").text().get()), "{" + std::to_string(r.w) + "," + std::to_string(r.h) + "}");
      if (paged) {
        ASSERT_EQ(frame.count("page"), 1u) << sheet.frameNames[i];
        EXPECT_STREQ(frame.at("page").name(), "integer");
        EXPECT_EQ(frame.at("page").text().as_uint(), page) << sheet.frameNames[i];
      } else {
        EXPECT_EQ(frame.count("page"), 0u) << sheet.frameNames[i];
      }
      const auto [pageW, pageH] = pngSize(dir_ / "out/" + sheet.pages[page].path);
      EXPECT_LE(r.x + r.w, pageW) << sheet.frameNames[i];
      EXPECT_LE(r.y + r.h, pageH) << sheet.frameNames[i];
      for (const auto& other : placed[page]) {
        // Two rectangles are apart when one ends at or before the start of the other on either
        // axis. Frames that merely touch count as apart; this test does not ask for padding.
        const bool apart = r.x >= other.x + other.w || other.x >= r.x + r.w || r.y >= other.y + other.h || other.y >= r.y + r.h;
        EXPECT_TRUE(apart) << sheet.frameNames[i] << " overlaps another frame";
      }
      // Added only after the comparison, so a frame never meets itself and each pair on a page is
      // checked once.
      placed[page].push_back(r);
    }
  }
  // The sizes the manifest gave, as the plist reports them.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((dir_ / "out/ui/mixed.plist").c_str()));
  auto frames = entries(entries(doc.child("plist").child("dict")).at("frames"));
  // Literal sizes, not taken from the plan, so that a mistake made in reading the manifest shows
  // up too.
  EXPECT_EQ(std::string(entries(frames.at("cube_02.png")).at("sourceSize").text().get()), "{48,40}");
  EXPECT_EQ(std::string(entries(frames.at("face_archer.png")).at("sourceSize").text().get()), "{64,64}");
  EXPECT_EQ(std::string(entries(frames.at("bar.png")).at("sourceSize").text().get()), "{20,4}");
}

// A frame cut from a larger picture reports that picture's size and where in it the frame lies,
// so that a sprite of it stands where the whole picture would.
TEST(ArtgenCutFrame, NamesItsPictureAndPlace) {
  TempDir dir;
  // "at" counts from the picture's lower left corner. part.png at 30 with a height of 20 has 60 -
  // 30 - 20 = 10 rows above it, and that 10 is the y of its sourceColorRect, which counts from the
  // top.
  const Plan plan = readManifest(R"({"font": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "sheets": [
    {"plist": "ui/parts.plist", "frames": [
      {"name": "part.png", "size": [40, 20], "within": {"size": [100, 60], "at": [50, 30]}, "look": {}},
      {"name": "odd.png", "size": [3, 3], "within": {"size": [10, 10], "at": [0, 0]}, "look": {}},
      {"name": "whole.png", "size": [8, 8], "look": {}}]}]})", dir.path());
  generate(plan, dir / "out");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((dir / "out/ui/parts.plist").c_str()));
  auto frames = entries(entries(doc.child("plist").child("dict")).at("frames"));
  auto field = [&](const char* frame, const char* name) { return std::string(entries(frames.at(frame)).at(name).text().get()); };
  EXPECT_EQ(field("part.png", "sourceSize"), "{100,60}");
  // The offset runs from the picture's centre to the frame's centre, with y upwards: 50 + 40 / 2 -
  // 100 / 2 = 20 and 30 + 20 / 2 - 60 / 2 = 10.
  EXPECT_EQ(field("part.png", "offset"), "{20,10}");
  EXPECT_EQ(field("part.png", "sourceColorRect"), "{{50,10},{40,20}}");
  // Halves are kept and not rounded: 0 + 1.5 - 5 = -3.5 on both axes.
  EXPECT_EQ(field("odd.png", "offset"), "{-3.5,-3.5}");
  EXPECT_EQ(field("whole.png", "offset"), "{0,0}");
  EXPECT_EQ(field("whole.png", "sourceSize"), "{8,8}");
}

TEST_F(ArtgenOutput, ImagesHaveTheirPlannedSizes) {
  EXPECT_EQ(pngSize(dir_ / "out/ui/logo.png"), (std::pair<int, int>{120, 60}));
  EXPECT_EQ(pngSize(dir_ / "out/effect/boom.png"), (std::pair<int, int>{128, 64}));
  // The soldier's sheet is taller than the fixture's pages: each page is a file of its own.
  const Sheet& soldier = plan_.sheets.at(0);
  // Guards the fixture: with a single page the checks below would not reach the paged case.
  ASSERT_GT(soldier.pages.size(), 1u);
  for (const Canvas& page : soldier.pages) EXPECT_EQ(pngSize(dir_ / "out/" + page.path), (std::pair<int, int>{page.width, page.height})) << page.path;
  EXPECT_TRUE(fs::exists(dir_ / "out/unit/unit_soldier-1.png"));
}

// Each frame draws inside its own rectangle and only there: the padding between frames stays clear,
// so no frame bleeds into its neighbour when the engine cuts it out.
TEST_F(ArtgenOutput, EveryFrameDrawsInsideItsRectOnly) {
  for (const auto& sheet : plan_.sheets) {
   size_t firstFrame = 0;
   for (const Canvas& page : sheet.pages) {
    SDL_Surface* loaded = IMG_Load((dir_ / "out/" + page.path).c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so alpha is at 4
    // * x + 3 whatever format the PNG loaded in.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(pixels, nullptr);
    // One entry per pixel with the index of the tile that covers it; -1 marks the padding. The
    // fill below writes without bounds checks, so it relies on every rectangle lying inside the
    // image.
    std::vector<int> owner(static_cast<size_t>(pixels->w * pixels->h), -1);
    std::vector<int> inked(page.tiles.size(), 0);
    for (size_t t = 0; t < page.tiles.size(); ++t) {
      const Rect& r = page.tiles[t].rect;
      for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) owner[static_cast<size_t>(y * pixels->w + x)] = static_cast<int>(t);
      }
    }
    int strays = 0;
    for (int y = 0; y < pixels->h; ++y) {
      // Rows are found by pitch, in bytes, because a surface may pad its rows beyond 4 * w.
      const auto* row = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch;
      for (int x = 0; x < pixels->w; ++x) {
        // Clear means an alpha of 0; the colour of such a pixel does not matter.
        if (row[4 * x + 3] == 0) continue;
        const int t = owner[static_cast<size_t>(y * pixels->w + x)];
        if (t < 0) {
          ++strays;
        } else {
          ++inked[static_cast<size_t>(t)];
        }
      }
    }
    SDL_FreeSurface(pixels);
    // Strays are counted and reported once per page, since one misplaced shape could otherwise
    // fail thousands of times.
    EXPECT_EQ(strays, 0) << page.path;
    for (size_t t = 0; t < inked.size(); ++t) EXPECT_GT(inked[t], 0) << sheet.frameNames[firstFrame + t] << " is blank";
    // Tile indices start again on each page while frameNames runs through the whole sheet, so this
    // carries the number of frames on the earlier pages.
    firstFrame += page.tiles.size();
   }
  }
}

// Reads the manifest afresh and writes to another directory, so neither the plan nor the output
// path may leave a trace in the files.
TEST_F(ArtgenOutput, TheSameManifestGivesTheSameBytes) {
  TempDir again;
  generate(readManifest(kManifest, dir_.path()), again / "out");
  const auto first = treeContents(dir_ / "out");
  const auto second = treeContents(again / "out");
  // With equal counts, finding every path of the first tree in the second proves that both hold
  // the same set of files.
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [path, bytes] : first) {
    ASSERT_TRUE(second.count(path)) << path;
    // Compared inside EXPECT_TRUE, so a failure prints the path and not the two binary contents.
    EXPECT_TRUE(second.at(path) == bytes) << path << " differs between runs";
  }
}

// A second run into the same folder has to tell files of the earlier run from foreign ones:
// handmade.png is in no manifest and must survive.
TEST_F(ArtgenOutput, ARunRemovesWhatItsManifestNoLongerNamesAndNothingElse) {
  std::ofstream(dir_ / "out/ui/handmade.png") << "kept";
  Plan smaller = readManifest(kManifest, dir_.path());
  // The plan holds cell sheets among its images as well, so this drops boom.png along with
  // logo.png and leaves the sheets alone.
  smaller.images.clear();
  generate(smaller, dir_ / "out");
  EXPECT_FALSE(fs::exists(dir_ / "out/ui/logo.png"));
  EXPECT_FALSE(fs::exists(dir_ / "out/effect/boom.png"));
  EXPECT_TRUE(fs::exists(dir_ / "out/ui/mixed.png"));
  EXPECT_TRUE(fs::exists(dir_ / "out/ui/handmade.png"));
}

TEST(ArtgenCli, WritesTheManifestAndSaysSo) {
  TempDir dir;
  std::ostringstream out, err;
  // The arguments come without a program name, and both streams are passed in, so the command can
  // be run here without a process of its own.
  EXPECT_EQ(runArtgen({"--manifest", writeManifest(dir, kManifest), "--out", dir / "out"}, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("3 sheets"), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(dir / "out/unit/unit_archer.plist"));
}

TEST(ArtgenCli, ABadManifestIsAClearErrorAndStatus1) {
  TempDir dir;
  const std::string manifest = writeManifest(dir, R"({"font": "/f.ttf", "images": [{"path": "a.png", "size": [5, -1], "look": {}}]})");
  std::ostringstream out, err;
  EXPECT_EQ(runArtgen({"--manifest", manifest, "--out", dir / "out"}, out, err), 1);
  // The whole line is compared: program, kind of error, file, place, allowed range and the value
  // found.
  EXPECT_EQ(err.str(), "artgen: bad manifest: " + manifest + ": images[0].size[1]: expected an integer from 1 to 4096, got -1\n");
  // The manifest is read before any output is made, so a bad one does not even create the folder.
  EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST(ArtgenCli, AMissingFontFailsBeforeAnythingIsWritten) {
  TempDir dir;
  // A valid manifest whose font does not exist: the failure comes after reading, hence a message
  // without "bad manifest".
  const std::string manifest = writeManifest(dir, R"({"font": "/nonexistent/font.ttf", "images": [{"path": "a.png", "size": [5, 5], "look": {}}]})");
  std::ostringstream out, err;
  EXPECT_EQ(runArtgen({"--manifest", manifest, "--out", dir / "out"}, out, err), 1);
  EXPECT_NE(err.str().find("cannot open the caption font /nonexistent/font.ttf"), std::string::npos) << err.str();
  EXPECT_FALSE(fs::exists(dir / "out/a.png"));
}

// Status 2 is kept for wrong arguments, apart from the 1 of a failed run. The three calls are an
// option without its value, a required option left out and an unknown option. They share one error
// stream, so the last check shows only that the usage text came at least once.
TEST(ArtgenCli, UsageErrorsAreStatus2) {
  std::ostringstream out, err;
  EXPECT_EQ(runArtgen({"--manifest"}, out, err), 2);
  EXPECT_EQ(runArtgen({"--out", "x"}, out, err), 2);
  EXPECT_EQ(runArtgen({"--manifest", "m", "--out", "x", "--fast"}, out, err), 2);
  EXPECT_NE(err.str().find("usage: artgen"), std::string::npos);
}

// The real program, as the build runs it: exit status and the message on stderr.
TEST(ArtgenCli, TheProgramExitsNonZeroOnABadManifest) {
  TempDir dir;
  // The line break puts the mistake on the second line. There the space is column 1, the opening
  // bracket column 12, and the brace where a value should stand column 13.
  const std::string manifest = writeManifest(dir, "{\"font\": \"/f.ttf\",\n \"sheets\": [}");
  const std::string errFile = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opens the file as descriptor 2 in the child only; this process keeps its own stderr.
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The output path gets a named string because argv holds bare pointers, which must stay valid
  // until the spawn.
  const std::string binary = KESTOR_ARTGEN_BINARY, out = dir / "out";
  // posix_spawn takes pointers to non-const char, hence the casts, and finds the end of the list
  // by the final null.
  std::vector<char*> argv = {const_cast<char*>(binary.c_str()), const_cast<char*>("--manifest"), const_cast<char*>(manifest.c_str()),
                             const_cast<char*>("--out"), const_cast<char*>(out.c_str()), nullptr};
  pid_t pid = 0;
  // Returns 0 or an error number directly; it does not report through errno.
  ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // Waiting for the child to end also ensures that its stderr file is complete before it is read
  // below.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The exit status has a meaning only after a normal exit; a child ended by a signal stops the
  // test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(fileText(errFile).find(manifest + ": line 2, column 13: Invalid value."), std::string::npos) << fileText(errFile);
}

}  // namespace
}  // namespace artgen
