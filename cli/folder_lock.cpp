// One run at a time per output folder: an advisory lock (flock) on a lock
// file in the folder, held for the whole run. A second run into the folder
// is refused at once, or waits with --wait, so no log line is cut and no
// 837 or log is replaced by another run's. The lock file stays: removing it
// would let a waiting run and a new one lock two different files.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <utility>

#include "cli/cli.h"

namespace klv::cli {

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

bool FolderLock::acquire(const std::filesystem::path& folder, bool wait, Console& console,
                         std::string& error) {
  const std::filesystem::path file = folder / kLockFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    error = fmt::format("cannot open the lock file {}: {}", file.string(), std::strerror(errno));
    return false;
  }
  *this = FolderLock();
  fd_ = fd;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno == EWOULDBLOCK && !wait) {
    error = fmt::format("another run is writing into {}; nothing was done (--wait waits for it)",
                        folder.string());
  } else {
    if (errno == EWOULDBLOCK) {
      console.note(fmt::format("waiting for the run writing into {}", folder.string()));
      int rc;
      do {
        rc = ::flock(fd_, LOCK_EX);
      } while (rc != 0 && errno == EINTR);
      if (rc == 0) return true;
    }
    error = fmt::format("cannot lock {}: {}", file.string(), std::strerror(errno));
  }
  *this = FolderLock();
  return false;
}

}  // namespace klv::cli
