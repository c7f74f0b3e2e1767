/*
 * Builds the plist text of one sheet as an XML tree in memory and returns it as a string, writing
 * no file itself. Frames come first, each located through Sheet::frameTile, then the metadata that
 * names the texture pages. Page entries appear only when the sheet has more than one page.
 */
#include "artgen/PlistWriter.h"

#include <pugixml.hpp>

#include <cstdio>
#include <sstream>

namespace artgen {

namespace {

std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }
// A coordinate that may end in a half.
std::string number(double v) {
  // %g drops trailing zeros, so 12.0 is written as "12" and 12.5 stays "12.5".
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}
std::string pair2(double a, double b) { return "{" + number(a) + "," + number(b) + "}"; }
std::string rect(int x, int y, int w, int h) { return "{" + pair(x, y) + "," + pair(w, h) + "}"; }

// A plist dict pairs a key with the element right after it, so each call must be followed at once
// by appending the value.
void key(pugi::xml_node dict, const char* name) { dict.append_child("key").text() = name; }

void stringEntry(pugi::xml_node dict, const char* name, const std::string& value) {
  key(dict, name);
  dict.append_child("string").text() = value.c_str();
}

}  // namespace

std::string plistText(const Sheet& sheet) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  auto plist = doc.append_child("plist");
  plist.append_attribute("version") = "1.0";
  auto root = plist.append_child("dict");

  key(root, "frames");
  auto frames = root.append_child("dict");
  for (size_t i = 0; i < sheet.frameNames.size(); ++i) {
    // The tile is used without a null check, so each frame name needs a matching tile in the
    // pages.
    const auto [page, tile] = sheet.frameTile(i);
    const Rect& r = tile->rect;
    // An uncut frame counts as its own picture, which makes its offset 0,0. A 40 x 30 frame at
    // (60, 70) of a 100 x 100 picture gets offset 30,35.
    const Placement whole = i < sheet.placements.size() && sheet.placements[i].cut ? sheet.placements[i]
                                                                                    : Placement{false, r.w, r.h, 0, 0};
    key(frames, sheet.frameNames[i].c_str());
    auto frame = frames.append_child("dict");
    stringEntry(frame, "frame", rect(r.x, r.y, r.w, r.h));
    // From the picture's centre to the frame's centre, x right and y up.
    stringEntry(frame, "offset", pair2((2 * whole.x + r.w - whole.sourceW) / 2.0, (2 * whole.y + r.h - whole.sourceH) / 2.0));
    if (sheet.pages.size() > 1) {
      key(frame, "page");
      frame.append_child("integer").text() = static_cast<unsigned>(page);
    }
    key(frame, "rotated");
    frame.append_child("false");
    // The placement counts y from the bottom and this entry from the top, hence the flip: 100 - 70
    // - 30 puts that same frame at y 0.
    stringEntry(frame, "sourceColorRect", rect(whole.x, whole.sourceH - whole.y - r.h, r.w, r.h));
    stringEntry(frame, "sourceSize", pair(whole.sourceW, whole.sourceH));
  }

  // Page 0 is the texture of readers that know one image per sheet.
  const Canvas& first = sheet.pages.front();
  key(root, "metadata");
  auto metadata = root.append_child("dict");
  key(metadata, "format");
  metadata.append_child("integer").text() = 2;
  if (sheet.pages.size() > 1) {
    key(metadata, "pages");
    auto pages = metadata.append_child("array");
    for (const std::string& name : sheet.pageFileNames) pages.append_child("string").text() = name.c_str();
  }
  stringEntry(metadata, "realTextureFileName", sheet.pageFileNames.front());
  // The size is that of page 0 alone, matching the texture named beside it.
  stringEntry(metadata, "size", pair(first.width, first.height));
  stringEntry(metadata, "textureFileName", sheet.pageFileNames.front());

  std::ostringstream out;
  doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace artgen
