#pragma once
// The two save slots in the data directory, and whole-file access to them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/RegularFile.h"

class FileOperation {
 public:
  // Larger slot files are not save files; refusing them keeps lengths within the cipher's range.
  static constexpr size_t kMaxSlotFileSize = 16u << 20;

  // Slot 1 "/kestor_saveData.sav", slot 2 "/kestor_tempData.sav", after the data directory;
  // any other slot gives the data directory alone (without a trailing slash).
  static std::string getFilePath(int slot);
  // The two slot files' names in the data directory, slot 1 first.
  static std::vector<std::string> slotFileNames();

  // What reading slot 1 or 2 found: its whole content, or why there is none (missing, not a
  // regular file, larger than kMaxSlotFileSize, or refused by the system). Any other slot is missing.
  static engine::RegularFileRead readSlotFile(int slot);
  // The whole content of slot 1 or 2; nullopt whenever readSlotFile finds none.
  static std::optional<std::vector<char>> readSlot(int slot);
  // Replaces slot 1 or 2 atomically; on false the old file is untouched.
  static bool writeSlot(int slot, const char* data, size_t size);

 private:
  static bool isSlot(int slot) { return slot == 1 || slot == 2; }
};
