/*
 * Turns manifest JSON into a Plan in one pass. readManifest takes the settings first, then the
 * unit table, and hands both to four section readers that expand templates into named, sized
 * frames or canvases. A PlanBuilder shared by the readers packs frames into pages and refuses a
 * frame name or output path used twice. Bad input ends the whole read with a ManifestError, so no
 * partial plan is returned, and loadManifest puts the file's path in front of the message.
 */
#include "artgen/Manifest.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "artgen/LookTemplate.h"
#include "artgen/ManifestError.h"
#include "artgen/RowPacker.h"
#include "artgen/StrictJson.h"
#include "artgen/UnitTable.h"

namespace artgen {

namespace {

constexpr int kMaxSide = 4096;  // the largest texture side every renderer we target accepts

// Values used when the manifest leaves a setting out. PlanBuilder keeps its own copy, so they have
// to be final before the builder is made.
struct Settings {
  int sheetWidth = 2048;
  int pageHeight = kMaxSide;
  int pageWidth = kMaxSide;
  int padding = 2;
};

// A frame whose size and look are settled but which has no place on a page yet. Its index in the
// vector is how the packer's results refer back to it, so the vector must not be reordered between
// packing and use.
struct PendingFrame {
  std::string name;
  int w = 0, h = 0;
  Look look;
  Placement placement;
};

// Output paths stay inside the output folder: relative, no "." or ".." parts, plain characters.
std::string checkAssetPath(const std::string& path, const std::string& extension, const std::string& where) {
  // This lambda always throws, so each check below can rely on the ones before it having passed.
  auto fail = [&](const std::string& why) { throw ManifestError(where + ": \"" + path + "\" " + why); };
  // The path must be strictly longer than the extension, so ".png" alone is refused. Later code
  // cuts the extension off by length and depends on this check, as does the front() call below,
  // which needs a non-empty path.
  if (path.size() <= extension.size() || path.compare(path.size() - extension.size(), extension.size(), extension) != 0)
    fail("must end in " + extension);
  if (path.front() == '/') fail("must be relative");
  // Splitting at '/' gives an empty part for a doubled slash, so "a//b.png" is refused along with
  // "../b.png".
  std::stringstream parts(path);
  for (std::string part; std::getline(parts, part, '/');) {
    if (part.empty() || part == "." || part == "..") fail("has an empty, \".\" or \"..\" part");
    for (char c : part) {
      // Backslash, colon and space are outside this set, so drive letters and Windows separators
      // fail here too.
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
      if (!ok) fail("may hold only letters, digits, '_', '-', '.' and '/'");
    }
  }
  return path;
}

std::string readAssetPath(const JsonField& field, const std::string& extension) {
  return checkAssetPath(field.asString(), extension, field.where());
}

void checkFrameName(const std::string& name, const std::string& where) {
  if (name.empty()) throw ManifestError(where + ": empty frame name");
  // The bytes are read as unsigned so that UTF-8 bytes from 0x80 up pass. As signed chars they
  // would be negative and count as control characters.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) throw ManifestError(where + ": control character in frame name \"" + name + "\"");
  }
}

// "note" members are free text for whoever reads the manifest.
void skipNote(JsonObject& obj) {
  if (auto note = obj.find("note")) note->asString();
}

struct Size {
  int w = 0, h = 0;
};

Size readSize(const JsonField& field) {
  const auto v = field.asInts(2, 1, kMaxSide);
  return {v[0], v[1]};
}

// "within": {"size": [W, H], "at": [x, y]}: the frame is cut from a W x H picture, its lower-left
// corner at (x, y) of it, and it must lie wholly inside.
Placement readPlacement(const JsonField& field, const Size& frame) {
  JsonObject obj(field);
  skipNote(obj);
  const Size source = readSize(obj.get("size"));
  const JsonField& atField = obj.get("at");
  const auto at = atField.asInts(2, 0, kMaxSide);
  obj.finish();
  // Touching the edge is allowed: a 40 x 30 frame at [60, 70] fits a 100 x 100 picture exactly,
  // while [61, 70] fails because 61 + 40 is 101.
  if (at[0] + frame.w > source.w || at[1] + frame.h > source.h) atField.fail("the frame does not lie inside the picture");
  return {true, source.w, source.h, at[0], at[1]};
}

// Collects the plan and holds the rules that span sections: a frame name is unique over all
// sheets, and an output path is unique over plists, sheet pages and images alike. One builder must
// therefore serve the whole manifest.
class PlanBuilder {
 public:
  explicit PlanBuilder(Settings settings) : settings_(settings) {}

  // Packs the frames and appends one sheet. The sheet lists its frames in packing order, not in
  // the order they were given, so that names, placements and page tiles line up.
  void addSheet(const std::string& plistPath, const std::string& textureName, std::vector<PendingFrame> frames, const std::string& where) {
    if (frames.empty()) throw ManifestError(where + ": a sheet needs at least one frame");
    std::vector<Rect> sizes;
    for (const auto& frame : frames) {
      // The set outlives this call, so the clash may be with a frame of an earlier sheet as well
      // as with one of this sheet.
      if (!frameNames_.insert(frame.name).second) throw ManifestError(where + ": frame \"" + frame.name + "\" is already in a sheet");
      sizes.push_back({0, 0, frame.w, frame.h});
    }
    // A value of 0 or more after packing is the index of the frame that did not fit, so -1 has to
    // be the starting value.
    int tooWide = -1;
    Packing packing =
        packPages(sizes, settings_.sheetWidth, settings_.pageHeight, settings_.pageWidth, settings_.padding, &tooWide);
    if (tooWide >= 0) throw ManifestError(where + ": frame \"" + frames[tooWide].name + "\" is wider than sheetWidth");
    Sheet sheet;
    sheet.plistPath = plistPath;
    claimPath(plistPath, where);
    // The folder keeps its slash: "ui/hud.plist" gives "ui/", and "hud.plist" gives an empty
    // folder. Pages are thereby written next to their plist.
    const auto slash = plistPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : plistPath.substr(0, slash + 1);
    size_t frame = 0;
    // With three pages, "hud.png" becomes "hud.png", "hud-1.png" and "hud-2.png". Cutting four
    // characters relies on the texture name ending in ".png", which both ways of obtaining it
    // ensure.
    for (size_t p = 0; p < packing.pages.size(); ++p) {
      const Packing::Page& page = packing.pages[p];
      if (page.height > kMaxSide)
        throw ManifestError(where + ": a page is " + std::to_string(page.height) + " pixels tall, more than " +
                            std::to_string(kMaxSide));
      // Page 0 is the texture the plist names; the others are numbered after it.
      const std::string name = p == 0 ? textureName : textureName.substr(0, textureName.size() - 4) + "-" + std::to_string(p) + ".png";
      Canvas canvas;
      canvas.path = folder + name;
      canvas.width = page.width;
      canvas.height = page.height;
      claimPath(canvas.path, where);
      // The end is fixed before the counter moves, and the counter carries on into the next page:
      // pages of 3 and 2 frames take entries 0-2 and then 3-4 of the packing order.
      for (const size_t end = frame + page.frames; frame < end; ++frame) {
        const size_t i = packing.order[frame];
        canvas.tiles.push_back({packing.places[i], frames[i].look});
        // Name and placement are added in the same step as the tile. Sheet::frameTile finds frame
        // i by counting tiles through the pages, so a tile without a name, or the reverse, would
        // shift every later frame.
        sheet.frameNames.push_back(frames[i].name);
        sheet.placements.push_back(frames[i].placement);
      }
      // The plist names pages without a folder, whereas canvas.path carries it.
      sheet.pageFileNames.push_back(name);
      sheet.pages.push_back(std::move(canvas));
    }
    plan_.sheets.push_back(std::move(sheet));
  }

  void addImage(Canvas canvas, const std::string& where) {
    claimPath(canvas.path, where);
    plan_.images.push_back(std::move(canvas));
  }

  // Gives direct access so that readManifest can set the font path and finally move the plan out.
  Plan& plan() { return plan_; }

 private:
  void claimPath(const std::string& path, const std::string& where) {
    if (!paths_.insert(path).second) throw ManifestError(where + ": \"" + path + "\" is written twice");
  }

  Settings settings_;
  Plan plan_;
  std::set<std::string> frameNames_;
  std::set<std::string> paths_;
};

// Turns "ui/hud.plist" into "hud.png". The path must already have passed the ".plist" check, since
// the ending is cut by length. The folder is dropped because addSheet puts it back.
std::string defaultTextureName(const std::string& plistPath) {
  const auto slash = plistPath.rfind('/');
  const std::string file = slash == std::string::npos ? plistPath : plistPath.substr(slash + 1);
  return file.substr(0, file.size() - std::string(".plist").size()) + ".png";
}

std::string readTextureName(const JsonField& field) {
  const std::string name = readAssetPath(field, ".png");
  if (name.find('/') != std::string::npos) field.fail("the texture is a file name in the plist's folder");
  return name;
}

// The units a per-unit frame entry is made for: true for all, or a list of kinds.
std::vector<const UnitClass*> selectUnits(const JsonField& field, const UnitTable& units) {
  // The pointers lead into units.classes, so the table has to outlive the result and stay
  // unchanged meanwhile.
  std::vector<const UnitClass*> out;
  if (field.raw().IsBool()) {
    if (!field.asBool()) field.fail("use true or a list of unit kinds");
    for (const auto& unit : units.classes) out.push_back(&unit);
    return out;
  }
  // A set makes a kind listed twice count once. The output follows the order of the unit table,
  // not the order of the list.
  std::set<std::string> kinds;
  for (const auto& kind : field.asArray()) {
    const std::string name = kind.asString();
    if (!units.kinds.count(name)) kind.fail("no unit kind \"" + name + "\"");
    kinds.insert(name);
  }
  for (const auto& unit : units.classes) {
    if (kinds.count(unit.kind)) out.push_back(&unit);
  }
  return out;
}

// A frame entry names one frame, or with "button" a button's state frames (<name>_n.png, ...); either
// may be repeated for each unit and for each number.
void readFrameEntry(const JsonField& field, const UnitTable& units, std::vector<PendingFrame>& frames) {
  JsonObject obj(field);
  skipNote(obj);
  auto plainName = obj.find("name");
  auto buttonName = obj.find("button");
  // Equal means both or neither were given, and either case is an error. Past this line exactly
  // one of the two holds a value.
  if (plainName.has_value() == buttonName.has_value()) field.fail("a frame entry has either \"name\" or \"button\"");
  const JsonField& nameField = plainName ? *plainName : *buttonName;
  const std::string name = nameField.asString();
  // One empty state makes a plain frame go through the state loop once, without a suffix. A button
  // gets "n" and "s" unless it lists its own states, so "d" has to be asked for.
  std::vector<std::string> states{""};
  if (buttonName) {
    states = {"n", "s"};
    if (auto list = obj.find("states")) {
      states.clear();
      for (const auto& state : list->asArray()) {
        states.push_back(state.asString());
        if (!isButtonState(states.back())) state.fail("a button state is \"n\", \"s\" or \"d\"");
      }
    }
  }
  const Size size = readSize(obj.get("size"));
  const LookTemplate look = readLook(obj.get("look"));
  // A single empty number serves the same purpose: the loop runs once and the template gets no
  // number. A range includes both ends, so [1, 3] gives three frames.
  std::vector<std::optional<int>> numbers{std::nullopt};
  if (auto range = obj.find("numbers")) {
    const auto v = range->asInts(2, 0, 9999);
    if (v[0] > v[1]) range->fail("expected [first, last] with first <= last");
    numbers.clear();
    for (int n = v[0]; n <= v[1]; ++n) numbers.push_back(n);
  }
  // The null owner stands for an entry that belongs to no unit. Units, numbers and states
  // multiply: 2 units, 3 numbers and 2 states give 12 frames.
  std::vector<const UnitClass*> owners{nullptr};
  if (auto each = obj.find("forEachUnit")) owners = selectUnits(*each, units);
  Placement placement;
  if (auto within = obj.find("within")) placement = readPlacement(*within, size);
  // "turning": the numbered frames show the thing turning about its upright axis, half a turn over
  // the range, so a played sequence spins without a printed frame number.
  bool turning = false;
  if (auto turn = obj.find("turning")) turning = turn->asBool();
  obj.finish();
  const float turnFrames = static_cast<float>(numbers.size());
  for (const UnitClass* unit : owners) {
    for (const auto& number : numbers) {
      TemplateValues values;
      values.key = unit ? &unit->key : nullptr;
      values.number = number;
      const std::string base = expandTemplate(name, values, nameField.where());
      // Without a unit there is no fill to pass, so a look whose fill is "unit" is not allowed in
      // such an entry.
      Look normal = resolveLook(look, values, unit ? &unit->fill : nullptr);
      if (unit) applyUnitFigure(normal, *unit);
      if (turning && number) {
        // The subtraction of addresses yields the index in the vector, which works only because
        // the loop variable is a reference to the element. A copy would break it.
        const float turned = static_cast<float>(&number - &numbers.front()) / turnFrames;
        // For numbers [1, 4] the turn is 0, 0.25, 0.5 and 0.75, and the width share 1, 0.71, 0.15
        // and 0.71. The floor of 0.15 keeps the edge-on frame from vanishing.
        normal.widthShare = std::max(0.15f, std::fabs(std::cos(3.14159265f * turned)));
      }
      for (const auto& state : states) {
        // A button "play" in state "n" becomes "play_n.png". A plain name is used as expanded,
        // with no extension added.
        PendingFrame frame{state.empty() ? base : base + "_" + state + ".png", size.w, size.h, buttonStateLook(normal, state),
                           placement};
        checkFrameName(frame.name, nameField.where());
        frames.push_back(std::move(frame));
      }
    }
  }
}

void readSheets(JsonObject& root, const UnitTable& units, PlanBuilder& builder) {
  auto field = root.find("sheets");
  if (!field) return;
  for (const auto& item : field->asArray()) {
    JsonObject obj(item);
    skipNote(obj);
    const std::string plist = readAssetPath(obj.get("plist"), ".plist");
    auto texture = obj.find("texture");
    const std::string textureName = texture ? readTextureName(*texture) : defaultTextureName(plist);
    std::vector<PendingFrame> frames;
    // All entries append to one vector, so the packer arranges the sheet as a whole.
    for (const auto& entry : obj.get("frames").asArray()) readFrameEntry(entry, units, frames);
    obj.finish();
    builder.addSheet(plist, textureName, std::move(frames), item.where());
  }
}

// One sheet per unit class, holding every state and skill frame its kind and extras name.
void readUnitSheets(JsonObject& root, const UnitTable& units, PlanBuilder& builder) {
  auto field = root.find("unitSheets");
  if (!field) return;
  JsonObject obj(*field);
  skipNote(obj);
  const std::string plistTemplate = obj.get("plist").asString();
  const std::string nameTemplate = obj.get("frameName").asString();
  const Size size = readSize(obj.get("size"));
  const LookTemplate look = readLook(obj.get("look"));
  obj.finish();
  for (const auto& unit : units.classes) {
    // Only the key is set, because one plist covers all of a unit's frames and has no single tag
    // or number.
    TemplateValues sheetValues;
    sheetValues.key = &unit.key;
    const std::string where = obj.where() + " (" + unit.key + ")";
    // The path is checked after expansion, since the unit's key becomes part of it and must obey
    // the same rules.
    const std::string plist = checkAssetPath(expandTemplate(plistTemplate, sheetValues, obj.where() + ".plist"), ".plist", where + ".plist");
    std::vector<PendingFrame> frames;
    for (const auto& f : unitFrames(units, unit)) {
      TemplateValues values;
      values.key = &unit.key;
      values.tag = &f.tag;
      values.number = f.number;
      Look figure = resolveLook(look, values, &unit.fill);
      applyUnitFigure(figure, unit);
      // The empty placement marks the frame as not cut from a larger picture.
      PendingFrame frame{expandTemplate(nameTemplate, values, obj.where() + ".frameName"), size.w, size.h, figure, {}};
      checkFrameName(frame.name, where + ".frameName");
      frames.push_back(std::move(frame));
    }
    builder.addSheet(plist, defaultTextureName(plist), std::move(frames), where);
  }
}

void readImages(JsonObject& root, PlanBuilder& builder) {
  auto field = root.find("images");
  if (!field) return;
  for (const auto& item : field->asArray()) {
    JsonObject obj(item);
    skipNote(obj);
    Canvas canvas;
    canvas.path = readAssetPath(obj.get("path"), ".png");
    const Size size = readSize(obj.get("size"));
    canvas.width = size.w;
    canvas.height = size.h;
    // The image is a single tile covering the whole canvas. No template values and no unit fill
    // are passed, as an image belongs to no unit.
    canvas.tiles.push_back({{0, 0, size.w, size.h}, resolveLook(readLook(obj.get("look")), {}, nullptr)});
    obj.finish();
    builder.addImage(std::move(canvas), item.where());
  }
}

// Effect sheets: `cells` square cells of `cell` pixels, `perRow` to a row, read left to right and
// top to bottom. Cell i's caption may use {n} = i, and its shape grows with i so a played sheet moves.
void readCellSheets(JsonObject& root, PlanBuilder& builder) {
  auto field = root.find("cellSheets");
  if (!field) return;
  for (const auto& item : field->asArray()) {
    JsonObject obj(item);
    skipNote(obj);
    Canvas canvas;
    canvas.path = readAssetPath(obj.get("path"), ".png");
    const int cell = obj.get("cell").asInt(1, kMaxSide);
    const int perRow = obj.get("perRow").asInt(1, kMaxSide);
    // The upper bound is the count of one-pixel cells in the largest square, 16777216, which still
    // leaves room in an int for the rounding below.
    const int cells = obj.get("cells").asInt(1, kMaxSide * kMaxSide);
    const LookTemplate look = readLook(obj.get("look"));
    obj.finish();
    // Rounds up so that a part-filled last row counts: 10 cells at 4 to a row need 3 rows.
    const int rows = (cells + perRow - 1) / perRow;
    // The products are taken as long long because a large cell times many rows can exceed an int.
    // The plain int products below are within range only once this check has passed.
    if (static_cast<long long>(cell) * perRow > kMaxSide || static_cast<long long>(cell) * rows > kMaxSide)
      item.fail("the grid is larger than " + std::to_string(kMaxSide) + " pixels");
    canvas.width = cell * perRow;
    canvas.height = cell * rows;
    for (int i = 0; i < cells; ++i) {
      TemplateValues values;
      values.number = i;
      Look tileLook = resolveLook(look, values, nullptr);
      // With 4 cells the extents are 0.5125, 0.675, 0.8375 and 1, so the last cell is filled
      // completely.
      tileLook.extent = 0.35f + 0.65f * static_cast<float>(i + 1) / static_cast<float>(cells);
      // Cell 5 at 4 to a row and 64 pixels lands in column 1, row 1, at (64, 64).
      canvas.tiles.push_back({{cell * (i % perRow), cell * (i / perRow), cell, cell}, tileLook});
    }
    builder.addImage(std::move(canvas), item.where());
  }
}

}  // namespace

Plan readManifest(const std::string& text, const std::string& baseDir) {
  rapidjson::Document doc = parseJson(text);
  JsonObject root(JsonField(doc, ""));
  skipNote(root);
  Settings settings;
  if (auto width = root.find("sheetWidth")) settings.sheetWidth = width->asInt(1, kMaxSide);
  if (auto height = root.find("pageHeight")) settings.pageHeight = height->asInt(1, kMaxSide);
  if (auto width = root.find("pageWidth")) settings.pageWidth = width->asInt(1, kMaxSide);
  if (auto padding = root.find("padding")) settings.padding = padding->asInt(0, 64);
  PlanBuilder builder(settings);
  std::filesystem::path font(root.get("font").asString());
  builder.plan().fontPath = (font.is_absolute() ? font : std::filesystem::path(baseDir) / font).string();
  const UnitTable units = readUnitTable(root);
  // The order of these calls is the order of sheets and images in the plan. It also decides which
  // of two clashing entries is reported, namely the later one.
  readUnitSheets(root, units, builder);
  readSheets(root, units, builder);
  readImages(root, builder);
  readCellSheets(root, builder);
  root.finish();
  // plan() returns a reference, so without the move the whole plan would be copied. The builder is
  // not used after this.
  return std::move(builder.plan());
}

Plan loadManifest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ManifestError(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    // The manifest's own folder is the base, so a relative font path does not depend on the
    // working directory.
    return readManifest(text.str(), std::filesystem::path(path).parent_path().string());
  } catch (const ManifestError& e) {
    // ManifestError derives from runtime_error, so logic errors need the second handler. Both
    // leave here as ManifestError, which lets a caller catch one type for either.
    throw ManifestError(path + ": " + e.what());
  } catch (const std::logic_error& e) {
    throw ManifestError(path + ": " + e.what());
  }
}

}  // namespace artgen
