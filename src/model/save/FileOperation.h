#pragma once
// The two save slots in the data directory, and whole-file access to them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class FileOperation {
 public:
  // Larger slot files are not save files; refusing them keeps lengths within the cipher's range.
  static constexpr size_t kMaxSlotFileSize = 16u << 20;

  // Slot 1 "/kestor_saveData.sav", slot 2 "/kestor_tempData.sav", after the data directory;
  // any other slot gives the data directory alone (without a trailing slash).
  static std::string getFilePath(int slot);

  // The whole content of slot 1 or 2; nullopt when the file is missing, unreadable, or larger
  // than kMaxSlotFileSize.
  static std::optional<std::vector<char>> readSlot(int slot);
  // Replaces slot 1 or 2 atomically; on false the old file is untouched.
  static bool writeSlot(int slot, const char* data, size_t size);

 private:
  static bool isSlot(int slot) { return slot == 1 || slot == 2; }
};
