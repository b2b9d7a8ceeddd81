#include "platform/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "support/child_process.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplaceWholeFile;

// Contents of a given size whose bytes differ from those of any other
// contents made here, so that a fragment of one in another shows.
std::string Contents(size_t size, char first) {
  std::string text;
  for (size_t i = 0; i < size; ++i) text += static_cast<char>(first + static_cast<char>(i % 23));
  return text;
}

std::set<std::string> FolderNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

fs::perms PermsOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

constexpr fs::perms kLockedFolder = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;

class WholeFileTest : public ::testing::Test {
 protected:
  TempDirectory dir;
};

// Every way a write can fail part way leaves the player's file byte for byte
// as it was, whether the new contents go to a file of our own beside it or,
// in a folder that takes no new file, over the file itself; the same writes
// with room enough make the file exactly the new contents. The size limit
// stands in for a full disk.
TEST_F(WholeFileTest, AWriteThatFailsPartWayLeavesThePreviousFileByteForByte) {
  struct Case {
    const char* name;
    bool lockedFolder;  // the folder refuses a new file: the file is rewritten in place
    size_t previousSize;
    size_t newSize;
    std::optional<rlim_t> limit;
    fs::perms fileMode;
    bool written;
  };
  constexpr fs::perms kAll = fs::perms::all;
  constexpr fs::perms kWriteOnly = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  const Case cases[] = {
      {"beside: a disk that fills up", false, 30, 8192, 4096, kAll, false},
      {"beside: a file larger than the room left, written smaller", false, 108'044, 100'000, 8192, kAll, false},
      {"in place: a small file, and room for a fragment of the new one", true, 30, 8192, 4096, kAll, false},
      {"in place: a file larger than the room left, written smaller", true, 108'044, 100'000, 8192, kAll, false},
      {"in place: a file larger than the room left, written larger", true, 108'044, 120'000, 8192, kAll, false},
      {"in place: a file that may be written but not read back", true, 30, 100, std::nullopt, kWriteOnly, false},
      {"in place: written shorter, with room", true, 20'000, 100, std::nullopt, kAll, true},
      {"in place: written longer, with room", true, 100, 20'000, std::nullopt, kAll, true},
      {"in place: a large file written short enough for the room left", true, 20'000, 100, 8192, kAll, true},
      {"beside: written shorter, with room", false, 20'000, 100, std::nullopt, kAll, true},
  };
  const fs::path folder = dir.File("player");
  const fs::path file = folder / "game.sav";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
    const std::string previous = Contents(c.previousSize, 'a');
    const std::string next = Contents(c.newSize, 'A');
    WriteWholeFile(file, previous);
    fs::permissions(file, c.fileMode);
    if (c.lockedFolder) fs::permissions(folder, kLockedFolder);
    const std::optional<bool> written =
        RunInChild({c.lockedFolder, c.limit}, [&] { return ReplaceWholeFile(file.string(), next); });
    fs::permissions(folder, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    if (!written) GTEST_SKIP() << kNoOrdinaryUser << ": a folder without write permission cannot be tested here";
    EXPECT_EQ(*written, c.written);
    const std::string after = ReadWholeFile(file);
    EXPECT_EQ(after.size(), c.written ? next.size() : previous.size());
    EXPECT_TRUE(after == (c.written ? next : previous));
    EXPECT_EQ(FolderNames(folder), std::set<std::string>{"game.sav"});
    fs::remove_all(folder);
  }
}

// The file is written through a chain of symbolic links to the file at its
// end, keeping the links and the file's permissions, beside it or in place.
TEST_F(WholeFileTest, ALinkStaysALinkAndTheFileKeepsItsPermissions) {
  const fs::path real = dir.File("real");
  fs::create_directory(real);
  const fs::path target = real / "VORT.INI";
  const fs::path link = dir.File("VORT.INI");
  const fs::path second = dir.File("second.ini");
  fs::create_symlink("real/VORT.INI", link);
  fs::create_symlink(link, second);
  constexpr fs::perms kMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "in place" : "beside");
    WriteWholeFile(target, "[Player]\r\nName=Agnes\r\n");
    fs::permissions(target, kMode);
    if (locked) fs::permissions(real, kLockedFolder);
    const std::optional<bool> written =
        RunInChild({locked, std::nullopt}, [&] { return ReplaceWholeFile(second.string(), "[GV47]\r\nSpeed=2\r\n"); });
    fs::permissions(real, fs::perms::all);
    if (!written) GTEST_SKIP() << kNoOrdinaryUser;
    EXPECT_TRUE(*written);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "real/VORT.INI");
    EXPECT_TRUE(fs::is_symlink(second));
    EXPECT_EQ(ReadWholeFile(target), "[GV47]\r\nSpeed=2\r\n");
    EXPECT_EQ(PermsOf(target), kMode);
    EXPECT_EQ(FolderNames(real), std::set<std::string>{"VORT.INI"});
  }
}

// What is not a regular file, and links in a circle, are never written.
TEST_F(WholeFileTest, NothingButARegularFileIsWrittenOver) {
  const fs::path fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_FALSE(ReplaceWholeFile(fifo.string(), "text"));
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::create_directory(dir.File("folder"));
  EXPECT_FALSE(ReplaceWholeFile(dir.File("folder").string(), "text"));
  EXPECT_TRUE(fs::is_directory(dir.File("folder")));
  fs::create_symlink(dir.File("loop-b"), dir.File("loop-a"));
  fs::create_symlink(dir.File("loop-a"), dir.File("loop-b"));
  EXPECT_FALSE(ReplaceWholeFile(dir.File("loop-a").string(), "text"));
  EXPECT_FALSE(ReplaceWholeFile("", "text"));
  EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"fifo", "folder", "loop-a", "loop-b"}));
}

}  // namespace
