#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// The temporary file a file is written to beside its target, made with a
// name of its own that no other file has, and renamed over the target when
// whole. The leading dot keeps it out of the player's listings.
const char* const kTemporaryPattern = ".glenvarr-new-XXXXXX";
// A chain of symbolic links longer than this is taken to run in a circle.
constexpr int kMostLinksFollowed = 40;

// While it lives, a limit on the size of files (a stand-in for a full disk,
// or set by the player's shell) fails the write that passes it instead of
// ending the program in the middle of it.
void IgnoreFileSizeSignalKeeping(struct sigaction* previous) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, previous);
}

class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() { IgnoreFileSizeSignalKeeping(&previous_); }
  ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &previous_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

// The file that path names: the path itself or, through any symbolic links,
// the file they lead to, so that the links stay links. Empty when the links
// run in a circle.
std::filesystem::path LinkTarget(const std::string& path) {
  std::filesystem::path target = path;
  for (int hops = 0; hops <= kMostLinksFollowed; ++hops) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) return target;
    const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) return {};
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return {};
}

// Writes size bytes of data at offset; done counts the bytes that reached
// the file, also when the write fails part way.
bool WriteAt(int fd, const char* data, size_t size, off_t offset, size_t& done) {
  done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  return WriteAt(fd, text.data(), text.size(), 0, done) && ::fsync(fd) == 0;
}

bool ReadAll(int fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(buffer, static_cast<size_t>(n));
  }
}

// The permission bits a new file gets from the process's mask.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Puts the first overwritten bytes of previous back and gives the file its
// old length again. Only bytes that were just written are written again, so
// neither a size limit nor a full disk (whose blocks the file already holds)
// stops it.
void PutBack(int fd, const std::string& previous, size_t overwritten) {
  size_t done = 0;
  WriteAt(fd, previous.data(), std::min(overwritten, previous.size()), 0, done);
  [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(previous.size()));
  ::fsync(fd);
}

// Rewrites the existing file at target in place, for a folder that takes no
// new file. The old bytes are kept in memory, and room for the new contents
// is taken before any of them is overwritten, so that a full disk or a size
// limit fails the write while the file is still whole; a write that fails
// later all the same gets the old bytes put back. A file that cannot be read
// cannot be put back, and is not rewritten.
bool RewriteInPlace(const std::filesystem::path& target, const std::string& text) {
  const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  std::string previous;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || !ReadAll(fd, previous)) {
    ::close(fd);
    return false;
  }
  if (text.size() > previous.size() && ::posix_fallocate(fd, 0, static_cast<off_t>(text.size())) != 0) {
    // The room taken before the failure is given back.
    PutBack(fd, previous, 0);
    ::close(fd);
    return false;
  }
  size_t done = 0;
  bool whole = WriteAt(fd, text.data(), text.size(), 0, done);
  // From here on all of the old bytes the new ones cover are overwritten,
  // and a shorter file has lost its tail.
  if (whole) done = previous.size();
  whole = whole && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0;
  if (!whole) PutBack(fd, previous, done);
  return ::close(fd) == 0 && whole;
}

// Writes text to a new file of our own beside target and renames it over
// target. A folder that refuses the new file, beside a target that exists,
// gets the target rewritten in place; a folder that fails for any other
// reason (a full disk, a quota) fails the write, so that the previous file
// is never touched. Nothing but our own temporary file is ever removed.
bool WriteBesideAndRename(const std::filesystem::path& target, const std::string& text) {
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // A file that exists but may not be written is not replaced behind its back.
  if (exists && (!S_ISREG(existing.st_mode) || ::access(target.c_str(), W_OK) != 0)) return false;

  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temporary = (folder / kTemporaryPattern).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    if (!exists || (errno != EACCES && errno != EPERM)) return false;
    return RewriteInPlace(target, text);
  }
  const mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();
  // The owner and group go with the file too where the process may give
  // them (root writing a player's file); elsewhere they are the process's
  // own, as the file's were. The mode is set after, as a change of owner may
  // clear its set-id bits.
  if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid())) {
    [[maybe_unused]] const int kept = ::fchown(fd, existing.st_uid, existing.st_gid);
  }
  bool whole = ::fchmod(fd, mode) == 0 && WriteAll(fd, text);
  whole = ::close(fd) == 0 && whole;
  whole = whole && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!whole) ::unlink(temporary.c_str());
  return whole;
}

}  // namespace

bool ReplaceWholeFile(const std::string& path, const std::string& contents) {
  if (path.empty()) return false;
  const std::filesystem::path target = LinkTarget(path);
  if (target.empty()) return false;
  const FileSizeSignalIgnored keepRunning;
  return WriteBesideAndRename(target, contents);
}

void IgnoreFileSizeSignal() { IgnoreFileSizeSignalKeeping(nullptr); }

}  // namespace platform
