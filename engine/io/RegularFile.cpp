#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

namespace {

std::function<int(const std::string&)> readFault;

RegularFileRead unreadable(int error) {
  RegularFileRead read;
  read.status = RegularFileRead::Status::Unreadable;
  read.error = error;
  return read;
}

}  // namespace

void setReadErrorForTesting(std::function<int(const std::string& path)> fault) { readFault = std::move(fault); }

RegularFileRead readRegularFile(const std::string& path, size_t maxSize) {
  if (readFault) {
    if (const int error = readFault(path)) return unreadable(error);
  }
  // Non-blocking, so that opening a named pipe returns at once; it is refused below.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    // A socket cannot be opened at all; it is no file either.
    if (errno == ENXIO) return RegularFileRead{RegularFileRead::Status::NotRegular, {}, 0};
    return unreadable(errno);
  }
  RegularFileRead read;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    read = unreadable(errno);
  } else if (!S_ISREG(st.st_mode)) {
    read.status = RegularFileRead::Status::NotRegular;
  } else {
    read.status = RegularFileRead::Status::Ok;
    // By chunks rather than trusting the size taken beforehand: the file may change under us.
    char chunk[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0) {
        if (errno == EINTR) continue;
        read = unreadable(errno);
        break;
      }
      if (n == 0) break;
      if (read.data.size() + static_cast<size_t>(n) > maxSize) {
        read.status = RegularFileRead::Status::TooLarge;
        read.data = {};
        break;
      }
      read.data.insert(read.data.end(), chunk, chunk + n);
    }
  }
  close(fd);
  return read;
}

}  // namespace engine
