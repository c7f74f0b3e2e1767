#include "model/save/FileOperation.h"

#include <filesystem>
#include <fstream>

#include "engine/io/Files.h"

namespace {

constexpr const char* kSlotFileNames[] = {"/kestor_saveData.sav", "/kestor_tempData.sav"};

}  // namespace

std::string FileOperation::getFilePath(int slot) {
  std::string dir = engine::Files::instance().getWritablePath();
  // The data directory comes with a trailing slash and the slot names start with one.
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!isSlot(slot)) return dir;
  if (dir == "/") dir.clear();
  return dir + kSlotFileNames[slot - 1];
}

std::optional<std::vector<char>> FileOperation::readSlot(int slot) {
  if (!isSlot(slot)) return std::nullopt;
  const std::string path = getFilePath(slot);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read by chunks rather than trusting a size taken beforehand: the file may change under us.
  std::vector<char> content;
  char chunk[64 * 1024];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    content.insert(content.end(), chunk, chunk + in.gcount());
    if (content.size() > kMaxSlotFileSize) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return content;
}

bool FileOperation::writeSlot(int slot, const char* data, size_t size) {
  if (!isSlot(slot)) return false;
  return engine::Files::writeFileAtomically(getFilePath(slot), data, size);
}
