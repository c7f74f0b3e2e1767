/*
 * Reads a sound list, renders its entries and writes them as files, then brings the folder's
 * record of written files up to date. Sounds are written first, stale files removed next and the
 * record replaced last, so a failed sound write leaves the old record in place for the next run to
 * clean up from.
 */
#include "soundgen/Generator.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "soundgen/Music.h"
#include "soundgen/Recipes.h"
#include "soundgen/WavFile.h"

namespace soundgen {

namespace {

namespace fs = std::filesystem;
constexpr const char* kWrittenList = ".soundgen-files";

// A file that cannot be opened gives no lines, so a first run finds nothing to remove.
std::vector<std::string> readLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Writes through a temporary file and a rename, so that an interrupted run leaves no half file.
bool writeWhole(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // The temporary file lies beside its target, so the rename stays within one file system.
  const fs::path temporary = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, so the bytes have left its buffer by
    // then.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(temporary, file, ec);
  return !ec;
}

}  // namespace

// Music tracks are looked up before effect recipes. A kind that neither knows gives no bytes.
std::vector<uint8_t> renderEntry(const SoundEntry& entry) {
  if (const Track* track = findTrack(entry.kind)) return encodeWav(renderTrack(*track));
  if (const Recipe* recipe = findRecipe(entry.kind)) return encodeWav(renderEffect(*recipe, entry.path));
  return {};
}

bool writeSounds(const std::vector<SoundEntry>& entries, const std::string& outDir, std::ostream& err) {
  const fs::path root(outDir);
  // The set drops duplicates and sorts, so the record does not depend on the order of the entries.
  std::set<std::string> named;
  for (const SoundEntry& entry : entries) {
    named.insert(entry.path);
    if (!writeWhole(root / entry.path, renderEntry(entry))) {
      err << "soundgen: cannot write " << (root / entry.path).string() << "\n";
      return false;
    }
  }
  std::error_code ec;
  for (const std::string& old : readLines(root / kWrittenList)) {
    // The record is read from disk and could hold anything, so a name must pass the path test
    // before it is joined to the folder and deleted. A failed removal, such as of a file already
    // gone, does not stop the run.
    if (!named.count(old) && isPlainRelativePath(old)) fs::remove(root / old, ec);
  }
  std::ostringstream list;
  for (const std::string& path : named) list << path << "\n";
  const std::string text = list.str();
  if (!writeWhole(root / kWrittenList, std::vector<uint8_t>(text.begin(), text.end()))) {
    err << "soundgen: cannot write " << (root / kWrittenList).string() << "\n";
    return false;
  }
  return true;
}

int runSoundgen(const std::vector<std::string>& args, std::ostream& err) {
  std::string listFile;
  std::string outDir;
  // Arguments are taken in pairs, and the bound keeps the value's index in range.
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--list") {
      listFile = args[i + 1];
    } else if (args[i] == "--out") {
      outDir = args[i + 1];
    } else {
      // Clearing the list name makes an unknown option end in the usage message below.
      listFile.clear();
      break;
    }
  }
  // The count rejects extra arguments and a lone option; giving "--list" twice passes the count
  // but leaves the folder empty, which is refused too.
  if (args.size() != 4 || listFile.empty() || outDir.empty()) {
    err << "usage: soundgen --list FILE --out DIR\n";
    return 2;
  }
  std::ifstream in(listFile);
  if (!in) {
    err << "soundgen: cannot read " << listFile << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<SoundEntry> entries;
  std::string error;
  if (!parseSoundList(text.str(), entries, error)) {
    err << "soundgen: " << listFile << ": " << error << "\n";
    return 1;
  }
  return writeSounds(entries, outDir, err) ? 0 : 1;
}

}  // namespace soundgen
