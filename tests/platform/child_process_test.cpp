// The test support that lets a test run as root see permission bits: its
// folders and its child that has become an ordinary user.

#include "support/child_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// A umask that keeps everything from everyone else, as some machines set.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : previous_(::umask(mask)) {}
  ~UmaskScope() { ::umask(previous_); }
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t previous_;
};

// TMPDIR set for as long as the object lives.
class TmpDirScope {
 public:
  explicit TmpDirScope(const fs::path& dir) {
    if (const char* before = std::getenv("TMPDIR")) previous_ = before;
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TmpDirScope() {
    if (previous_) {
      ::setenv("TMPDIR", previous_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  TmpDirScope(const TmpDirScope&) = delete;
  TmpDirScope& operator=(const TmpDirScope&) = delete;

 private:
  std::optional<std::string> previous_;
};

constexpr fs::perms kOpenToAll = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec;

// Whatever the umask, a test's folder is open to the ordinary user that a
// test run as root becomes, and a file there may be written by that user
// when its bits allow it.
TEST(TestFolders, AnOrdinaryUserReachesTheTestsFolderWhateverTheUmask) {
  const UmaskScope closed(077);
  const TempDirectory dir;
  EXPECT_EQ(fs::status(dir.Path()).permissions() & fs::perms::mask, kOpenToAll);
  const fs::path file = dir.File("game.sav");
  WriteWholeFile(file, "the previous save\r\n");
  fs::permissions(file, fs::perms::all);
  const std::optional<bool> written = RunInChild({true, std::nullopt}, [&] {
    WriteWholeFile(file, "written\r\n");
    return ReadWholeFile(file) == "written\r\n";
  });
  ASSERT_TRUE(written.has_value()) << kNoOrdinaryUser;
  EXPECT_TRUE(*written);
}

// Root's child cannot become an ordinary user who reaches the temporary
// folder when that folder is shut to others: it takes no limits, and the
// test skips instead of seeing every write refused for the wrong reason.
TEST(TestFolders, AChildThatCannotReachTheTemporaryFolderTakesNoLimits) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a test run as root becomes another user";
  const TempDirectory dir;
  const fs::path shut = dir.File("shut");
  fs::create_directory(shut);
  fs::permissions(shut, fs::perms::owner_all);
  const TmpDirScope tmp(shut);
  EXPECT_EQ(RunInChild({true, std::nullopt}, [] { return true; }), std::nullopt);
  // Without becoming another user the child runs as before.
  EXPECT_EQ(RunInChild({false, std::nullopt}, [] { return true; }), std::optional<bool>(true));
}

}  // namespace
