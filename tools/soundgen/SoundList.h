#pragma once
// The list of placeholder sounds: one line per file, "<path> <kind>", where the kind names the
// recipe the file is drawn with (or "music:<track>" for a loop). Blank lines and lines starting with
// "#" are skipped.
#include <string>
#include <vector>

namespace soundgen {

struct SoundEntry {
  std::string path;  // relative to the asset folder, e.g. "sound/se_click1.wav"
  std::string kind;  // an effect kind, or "music:battle" / "music:intro"
  int line = 0;
};

// Reads the list; on a fault returns false with `error` naming the line and what is wrong: a line
// without exactly two fields, a path that is not a plain relative path of letters, digits, "_",
// "-", "." and "/" (no empty, "." or ".." parts), a kind no recipe or track knows, a path listed twice.
bool parseSoundList(const std::string& text, std::vector<SoundEntry>& entries, std::string& error);

// Whether a path may be written under the output folder (the rule above).
bool isPlainRelativePath(const std::string& path);

}  // namespace soundgen
