/*
 * Maps a slot number to a path in the writable directory and reads or replaces that file whole.
 * The read and write calls test the slot number first, because getFilePath answers a bad slot with
 * the bare directory rather than with an error.
 */
#include "model/save/FileOperation.h"

#include "engine/io/Files.h"

namespace {

constexpr const char* kSlotFileNames[] = {"/kestor_saveData.sav", "/kestor_tempData.sav"};

}  // namespace

std::string FileOperation::getFilePath(int slot) {
  std::string dir = engine::Files::instance().getWritablePath();
  // The data directory comes with a trailing slash and the slot names start with one.
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!isSlot(slot)) return dir;
  // The slot name brings its own slash, so a data directory of "/" is emptied here; slot 1 then
  // gives "/kestor_saveData.sav" with one slash, not two.
  if (dir == "/") dir.clear();
  return dir + kSlotFileNames[slot - 1];
}

std::vector<std::string> FileOperation::slotFileNames() {
  std::vector<std::string> names;
  for (const char* name : kSlotFileNames) names.emplace_back(name + 1);
  return names;
}

engine::RegularFileRead FileOperation::readSlotFile(int slot) {
  if (!isSlot(slot)) return {};
  return engine::readRegularFile(getFilePath(slot), kMaxSlotFileSize);
}

std::optional<std::vector<char>> FileOperation::readSlot(int slot) {
  engine::RegularFileRead read = readSlotFile(slot);
  if (read.status != engine::RegularFileRead::Status::Ok) return std::nullopt;
  return std::move(read.data);
}

bool FileOperation::writeSlot(int slot, const char* data, size_t size) {
  if (!isSlot(slot)) return false;
  return engine::Files::writeFileAtomically(getFilePath(slot), data, size);
}
