// Writing the player state to a save slot, and choosing the slot to load it from.
#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/io/SetAside.h"
#include "engine/io/Settings.h"
#include "model/data/DataManager.h"
#include "model/save/FileOperation.h"
#include "model/save/SaveFormat.h"
#include "model/player/UserData.h"

namespace {

bool isSlot(int slot) { return slot == 1 || slot == 2; }

// What a load found in one slot.
struct SlotRead {
  std::optional<SaveContent> content;  // set when the file is usable
  std::string unreadable;              // set when a file is there that the system would not read
};

// Content that was read and is no save, or something in the slot's place that is not a file, is
// set aside, never left to be overwritten. A file that could not be read is left as it is: it may
// well be the player's newest save.
SlotRead readSlotContent(int slot) {
  using Status = engine::RegularFileRead::Status;
  SlotRead read;
  const std::string path = FileOperation::getFilePath(slot);
  const engine::RegularFileRead file = FileOperation::readSlotFile(slot);
  if (file.status == Status::Missing) return read;
  if (file.status == Status::Unreadable) {
    read.unreadable = path + " could not be read: " + std::strerror(file.error);
    return read;
  }
  if (file.status == Status::Ok) {
    if (const auto values = decipherSaveFile(file.data)) read.content = decodeSaveContent(*values);
  }
  if (!read.content) engine::setFileAside(path);
  return read;
}

}  // namespace

bool UserData::saveGame(int slot) {
  if (!isSlot(slot)) return false;
  const std::string path = FileOperation::getFilePath(slot);
  if (!unreadableSave_.empty()) {
    // Writing now could replace the very file that could not be read.
    reportSaveFailure(path, "saves are held because " + unreadableSave_);
    return false;
  }
  saveChargeLastTime();
  const std::vector<char> file = encipherSaveContent(encodeSaveContent(toSaveContent()));
  if (file.empty()) {
    reportSaveFailure(path, "the save could not be enciphered");
    return false;
  }
  if (!FileOperation::writeSlot(slot, file.data(), file.size())) {
    reportSaveFailure(path, std::strerror(errno));
    return false;
  }
  saveFailure_.clear();
  // Kept for the stored settings' sake; the loader no longer goes by it.
  engine::Settings& settings = engine::Settings::instance();
  settings.setInt(DataManager::KEY_SAVE_DATA_SIZE, static_cast<int>(file.size()));
  settings.flush();
  return true;
}

void UserData::reportSaveFailure(const std::string& path, const std::string& reason) {
  // One line per run of failures with the same reason, whichever slot: a full disk would otherwise
  // fill the log, the saves going to one slot and the other.
  if (reason == saveFailure_) return;
  engine::warn("could not save " + path + ": " + reason + "; the game goes on");
  saveFailure_ = reason;
}

bool UserData::loadGame() {
  // Every file is written whole and read with every length checked, so a usable slot 1 is the
  // newest save even when it is shorter than an earlier one: slot 2 is only its stand-in.
  SlotRead chosen = readSlotContent(1);
  if (!chosen.content && chosen.unreadable.empty()) {
    HttpSend("time", {}, kServerTimeTag);
    chosen = readSlotContent(2);
  }
  if (!chosen.unreadable.empty()) {
    unreadableSave_ = chosen.unreadable;
    engine::warn(unreadableSave_ + "; nothing will be saved in this run");
    return false;
  }
  if (!chosen.content) return false;
  applySaveContent(std::move(*chosen.content));
  if (pendingRankedOrbs > 0) {
    // The last run ended with a ranked entry paid and its battle neither accepted nor refused.
    addOrbs(pendingRankedOrbs);
    pendingRankedOrbs = 0;
    saveGame(1);
  }
  getCurrentLocaltime();
  HttpSend("time", {}, kServerTimeTag);
  return true;
}
