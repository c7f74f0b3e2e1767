// Writing the player state to a save slot, and choosing the slot to load it from.
#include <filesystem>

#include "engine/io/SetAside.h"
#include "engine/io/Settings.h"
#include "model/data/DataManager.h"
#include "model/save/FileOperation.h"
#include "model/save/SaveFormat.h"
#include "model/player/UserData.h"

namespace {

bool isSlot(int slot) { return slot == 1 || slot == 2; }

bool slotHoldsFile(int slot) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(FileOperation::getFilePath(slot), ec));
}

// What a load found in one slot.
struct SlotRead {
  size_t fileSize = 0;
  std::optional<SaveContent> content;  // set when the file is usable
};

// A file that is there but is no save is set aside, never left to be overwritten.
SlotRead readSlotContent(int slot) {
  SlotRead read;
  if (const auto file = FileOperation::readSlot(slot)) {
    read.fileSize = file->size();
    if (const auto values = decipherSaveFile(*file)) read.content = decodeSaveContent(*values);
  }
  if (!read.content && slotHoldsFile(slot)) engine::setFileAside(FileOperation::getFilePath(slot));
  return read;
}

}  // namespace

bool UserData::saveGame(int slot) {
  if (!isSlot(slot)) return false;
  saveChargeLastTime();
  const std::vector<char> file = encipherSaveContent(encodeSaveContent(toSaveContent()));
  if (file.empty() || !FileOperation::writeSlot(slot, file.data(), file.size())) return false;
  // The length lets the next start tell a cut-off slot 1 from a whole one, so it goes to disk now.
  engine::Settings& settings = engine::Settings::instance();
  settings.setInt(DataManager::KEY_SAVE_DATA_SIZE, static_cast<int>(file.size()));
  settings.flush();
  return true;
}

bool UserData::loadGame() {
  const size_t recordedSize = static_cast<size_t>(DataManager::readSaveDataSize());
  SlotRead first = readSlotContent(1);
  std::optional<SaveContent> chosen;
  if (first.content && first.fileSize >= recordedSize) {
    chosen = std::move(first.content);
  } else {
    HttpSend("time", {}, kServerTimeTag);
    SlotRead second = readSlotContent(2);
    // A whole slot 1 that is shorter than the last write is still better than a new game.
    chosen = second.content ? std::move(second.content) : std::move(first.content);
  }
  if (!chosen) return false;
  applySaveContent(std::move(*chosen));
  getCurrentLocaltime();
  HttpSend("time", {}, kServerTimeTag);
  return true;
}
