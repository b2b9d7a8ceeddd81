/*
 * Checks TextFile's writing, reading and error code. Each test gets a folder under the temporary
 * folder, named after the process id, with GV47.sav as its path, and the folder is removed when
 * the test ends. ReadRaw and WriteRaw go around TextFile in binary mode, so line ends are compared
 * as bytes. IOResult gives the first fault kept and clears it, and after a fault the later calls
 * do nothing.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/whole_file.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using platform::TextFile;

class TextFileTest : public ::testing::Test {
 protected:
  TextFileTest() : dir_(fs::temp_directory_path() / ("glenvarr-text-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    path_ = (dir_ / "GV47.sav").string();
  }
  ~TextFileTest() override { fs::remove_all(dir_); }

  std::string ReadRaw() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Binary mode writes the text without any line-end translation.
  void WriteRaw(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }

  fs::path dir_;
  std::string path_;
};

TEST_F(TextFileTest, WritesTextsAndRightAlignedIntegersWithCrLf) {
  TextFile f;
  f.Rewrite(path_);
  f.WriteLn("Score log for GV47");
  f.Write("09.07 ");
  // A width of 5 pads on the left, giving "   -3"; 123456 is wider than its width of 3 and is
  // written whole.
  f.WriteInt(-3, 5);
  f.Write(' ');
  f.Write("late");
  f.WriteLn();
  f.WriteInt(123456, 3);
  f.WriteLn();
  f.Close();
  EXPECT_EQ(f.IOResult(), 0);
  EXPECT_EQ(ReadRaw(), "Score log for GV47\r\n09.07    -3 late\r\n123456\r\n");
}

TEST_F(TextFileTest, RewriteReplacesAndAppendAdds) {
  TextFile f;
  f.Rewrite(path_);
  f.WriteLn("old");
  f.Close();
  // The second Rewrite empties the file, so "old" is gone before Append adds "more".
  f.Rewrite(path_);
  f.WriteLn("new");
  f.Close();
  f.Append(path_);
  f.WriteLn("more");
  f.Close();
  EXPECT_EQ(f.IOResult(), 0);
  EXPECT_EQ(ReadRaw(), "new\r\nmore\r\n");
}

TEST_F(TextFileTest, ReadsIntegersSkippingBlanksAndLineEnds) {
  // CRLF line ends, a blank line, a bare LF and a plus sign are all skipped or taken; "99x" stops
  // at the x without a fault.
  WriteRaw("   12   -7\r\n\r\n  +40\n99x");
  TextFile f;
  f.Reset(path_);
  EXPECT_EQ(f.ReadInt(), 12);
  EXPECT_EQ(f.ReadInt(), -7);
  EXPECT_EQ(f.ReadInt(), 40);
  EXPECT_EQ(f.ReadInt(), 99);
  EXPECT_EQ(f.IOResult(), 0);
}

TEST_F(TextFileTest, ReadsTextUpToLineEndOrCapacity) {
  WriteRaw("Glenvarr Autumn\r\nGV47\nabcdefgh\r\n");
  TextFile f;
  f.Reset(path_);
  EXPECT_EQ(f.ReadText(255), "Glenvarr Autumn");
  f.ReadLn();
  EXPECT_EQ(f.ReadText(255), "GV47");
  f.ReadLn();
  // Capacity 4 stops the read inside the line and leaves "efgh" for the next read, which stops at
  // the line end.
  EXPECT_EQ(f.ReadText(4), "abcd");
  EXPECT_EQ(f.ReadText(10), "efgh");
  f.ReadLn();
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(f.IOResult(), 0);
}

TEST_F(TextFileTest, ReadingPastTheEndIsNoFault) {
  WriteRaw("5");
  TextFile f;
  f.Reset(path_);
  EXPECT_EQ(f.ReadInt(), 5);
  // Past the end, ReadInt answers 0 and ReadText answers "", and IOResult stays 0.
  EXPECT_EQ(f.ReadInt(), 0);
  EXPECT_EQ(f.ReadText(10), "");
  f.ReadLn();
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(f.IOResult(), 0);
}

TEST_F(TextFileTest, FirstFailureIsKeptAndLaterOperationsDoNothing) {
  TextFile f;
  f.Reset((dir_ / "missing.sav").string());
  f.ReadInt();
  EXPECT_EQ(f.IOResult(), TextFile::kFileNotFound);
  // The first IOResult call cleared the kept code.
  EXPECT_EQ(f.IOResult(), 0);

  f.Append((dir_ / "missing.sav").string());
  EXPECT_EQ(f.IOResult(), TextFile::kFileNotFound);

  // The folder does not exist, so the Rewrite fails and the WriteLn after it does nothing.
  f.Rewrite((dir_ / "no-dir" / "x.txt").string());
  f.WriteLn("lost");
  EXPECT_NE(f.IOResult(), 0);

  WriteRaw("abc\n");
  f.Reset(path_);
  // Text that is not a number gives 0 and kReadError; the ReadText after it answers "" although
  // "abc" is there.
  EXPECT_EQ(f.ReadInt(), 0);  // not a number
  EXPECT_EQ(f.ReadText(10), "");
  EXPECT_EQ(f.IOResult(), TextFile::kReadError);
}

TEST_F(TextFileTest, WritingToAFileOpenForReadingFails) {
  WriteRaw("x\n");
  TextFile f;
  f.Reset(path_);
  f.Write("y");
  EXPECT_EQ(f.IOResult(), TextFile::kNotOpenForWriting);
}

// A limit on the size of files, as the player's shell may set, fails the
// write that passes it, as a full disk would, once the program has said so;
// without that the signal ends the process in the middle of the write.
TEST_F(TextFileTest, AWritePastAFileSizeLimitFailsInsteadOfEndingTheProgram) {
  // Runs in a child given no limits, so the soft size limit and the ignored signal stay out of
  // this process. If the signal ends the child, the result is empty and the ASSERT fails.
  const std::optional<bool> failedAsOnAFullDisk = RunInChild({}, [&] {
    platform::IgnoreFileSizeSignal();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered to 64 bytes, which the 4096-byte line passes; the hard limit
    // read by getrlimit stays as it was.
    limit.rlim_cur = 64;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    TextFile f;
    f.Rewrite(path_);
    f.WriteLn(std::string(4096, 'x'));
    f.Close();
    // IOResult is read after Close, so the fault counts whether it arose at WriteLn or at Close.
    return f.IOResult() == TextFile::kWriteError;
  });
  ASSERT_TRUE(failedAsOnAFullDisk.has_value()) << "the write past the limit ended the process";
  EXPECT_TRUE(*failedAsOnAFullDisk);
}

}  // namespace
