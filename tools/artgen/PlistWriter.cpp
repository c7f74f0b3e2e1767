#include "artgen/PlistWriter.h"

#include <pugixml.hpp>

#include <sstream>

namespace artgen {

namespace {

std::string pair(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }
std::string rect(int x, int y, int w, int h) { return "{" + pair(x, y) + "," + pair(w, h) + "}"; }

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
    const Rect& r = sheet.texture.tiles[i].rect;
    key(frames, sheet.frameNames[i].c_str());
    auto frame = frames.append_child("dict");
    stringEntry(frame, "frame", rect(r.x, r.y, r.w, r.h));
    stringEntry(frame, "offset", pair(0, 0));
    key(frame, "rotated");
    frame.append_child("false");
    stringEntry(frame, "sourceColorRect", rect(0, 0, r.w, r.h));
    stringEntry(frame, "sourceSize", pair(r.w, r.h));
  }

  key(root, "metadata");
  auto metadata = root.append_child("dict");
  key(metadata, "format");
  metadata.append_child("integer").text() = 2;
  stringEntry(metadata, "realTextureFileName", sheet.textureFileName);
  stringEntry(metadata, "size", pair(sheet.texture.width, sheet.texture.height));
  stringEntry(metadata, "textureFileName", sheet.textureFileName);

  std::ostringstream out;
  doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace artgen
