#pragma once
// Writes every sound of the list into the output folder as a WAV file (music loops too, under the
// names the game asks for). ".soundgen-files" in the folder lists what was written; the next run
// removes the files of that list the list no longer names and touches nothing else, so that the
// folder can be shared with the placeholder art.
#include <ostream>
#include <string>
#include <vector>

#include "soundgen/SoundList.h"

namespace soundgen {

// The bytes of one entry's file.
std::vector<uint8_t> renderEntry(const SoundEntry& entry);

// False, with one line on `err`, when a file cannot be written.
bool writeSounds(const std::vector<SoundEntry>& entries, const std::string& outDir, std::ostream& err);

// The command line: soundgen --list FILE --out DIR. Exit status 0 done, 1 a bad list or a failed
// write (one line on err), 2 a usage error.
int runSoundgen(const std::vector<std::string>& args, std::ostream& err);

}  // namespace soundgen
