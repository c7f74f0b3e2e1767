#pragma once
// Whole-file reads of the files the program keeps (settings, saves) that tell a missing file from
// one that is there but cannot be read, and that never block on something that is not a regular
// file (a named pipe, a device).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct RegularFileRead {
  enum class Status {
    Ok,
    Missing,     // nothing at the path
    NotRegular,  // a directory, a named pipe, a device, a socket
    TooLarge,    // more than the reader's limit
    Unreadable,  // there, but the system refused to read it (error holds errno)
  };
  Status status = Status::Missing;
  std::vector<char> data;  // the content when Ok
  int error = 0;
};

// Reads the whole regular file at path (following symbolic links), at most maxSize bytes.
RegularFileRead readRegularFile(const std::string& path, size_t maxSize);

// When set, a read of a path for which it returns non-zero fails as Unreadable with that errno.
void setReadErrorForTesting(std::function<int(const std::string& path)> fault);

}  // namespace engine
