/*
 * Turns the text of the sound list into entries whose path and kind have been checked. Each line
 * is split at whitespace, then tested for its field count, path, kind and repetition, in that
 * order. The first fault ends the parse, and the entries read before it remain in the vector.
 */
#include "soundgen/SoundList.h"

#include <set>
#include <sstream>

#include "soundgen/Music.h"
#include "soundgen/Recipes.h"

namespace soundgen {

bool isPlainRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  for (const char c : path) {
    // Backslashes, colons and spaces fail here, which also excludes drive letters and Windows
    // separators.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.' || c == '/';
    if (!plain) return false;
  }
  std::stringstream parts(path);
  std::string part;
  size_t count = 0;
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == "." || part == "..") return false;
    ++count;
  }
  // A trailing "/" leaves an empty last part that getline does not report.
  return count > 0 && path.back() != '/';
}

bool parseSoundList(const std::string& text, std::vector<SoundEntry>& entries, std::string& error) {
  entries.clear();
  std::set<std::string> seen;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    // Counted before blank and comment lines are skipped, so the number matches the line in the
    // file.
    ++number;
    std::istringstream fields(raw);
    SoundEntry entry;
    entry.line = number;
    if (!(fields >> entry.path) || entry.path.front() == '#') continue;
    std::string extra;
    // Reading a third field must fail. A remark after the kind therefore makes the line faulty.
    if (!(fields >> entry.kind) || (fields >> extra)) {
      error = "line " + std::to_string(number) + ": expected \"<path> <kind>\"";
      return false;
    }
    if (!isPlainRelativePath(entry.path)) {
      error = "line " + std::to_string(number) + ": \"" + entry.path + "\" is not a plain relative path";
      return false;
    }
    // The kind's form decides which table is asked, so a music kind is never looked up among the
    // effects.
    const bool known = isMusicKind(entry.kind) ? findTrack(entry.kind) != nullptr : findRecipe(entry.kind) != nullptr;
    if (!known) {
      error = "line " + std::to_string(number) + ": unknown kind \"" + entry.kind + "\"";
      return false;
    }
    if (!seen.insert(entry.path).second) {
      error = "line " + std::to_string(number) + ": \"" + entry.path + "\" is listed twice";
      return false;
    }
    entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace soundgen
