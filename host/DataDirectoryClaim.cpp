#include "DataDirectoryClaim.h"

#include <cstring>

#include "engine/io/Files.h"
#include "engine/io/RegularFile.h"
#include "engine/io/Settings.h"
#include "model/save/FileOperation.h"

namespace host {

std::unique_ptr<engine::DirectoryLock> claimDataDirectory(std::string& error) {
  std::string dir = engine::Files::instance().getWritablePath();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  if (!engine::checkDataDirectory(dir, error)) return nullptr;

  engine::DirectoryLock::Outcome outcome;
  std::string whyNot;
  auto lock = engine::DirectoryLock::acquire(dir, LOCK_FILE_NAME, outcome, whyNot);
  if (!lock) {
    error = outcome == engine::DirectoryLock::Outcome::HeldElsewhere
                ? "another kestor is already running with the data directory " + dir
                : whyNot;
    return nullptr;
  }

  std::vector<std::string> written = FileOperation::slotFileNames();
  written.emplace_back(engine::Settings::FILE_NAME);
  engine::removeInterruptedWrites(dir, written);

  // A slot that is there but cannot be read may hold the newest save: the game must not start and
  // write a new one over it. The settings alike: they would be replaced by the defaults.
  for (int slot : {1, 2}) {
    const engine::RegularFileRead read = FileOperation::readSlotFile(slot);
    if (read.status == engine::RegularFileRead::Status::Unreadable) {
      error = "cannot read the save file " + FileOperation::getFilePath(slot) + ": " + std::strerror(read.error) +
              "; nothing was changed";
      return nullptr;
    }
  }
  const std::string settings = dir + "/" + engine::Settings::FILE_NAME;
  const engine::RegularFileRead read = engine::readRegularFile(settings, 1);
  if (read.status == engine::RegularFileRead::Status::Unreadable) {
    error = "cannot read the settings file " + settings + ": " + std::strerror(read.error) + "; nothing was changed";
    return nullptr;
  }
  return lock;
}

}  // namespace host
