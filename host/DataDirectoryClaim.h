#pragma once
// The data directory made ready for one run of the game, before anything reads or writes there.
#include <memory>
#include <string>

#include "engine/io/DataDirectory.h"

namespace host {

// The lock file that keeps a second game off the same data directory.
inline constexpr const char* LOCK_FILE_NAME = "kestor.lock";

// Checks that the data directory exists (or creates it) and is writable, locks it for this process,
// removes what interrupted writes left, and checks that every save slot and the settings file there
// can be read. The lock
// is held as long as the result lives. On failure: nothing, and error says what is wrong, in one
// sentence naming the directory or the file; nothing in the directory has been changed but the
// lock file and the temporaries.
std::unique_ptr<engine::DirectoryLock> claimDataDirectory(std::string& error);

}  // namespace host
