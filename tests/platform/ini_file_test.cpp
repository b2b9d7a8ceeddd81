/*
 * Tests IniFile against a real file in a per-process temporary folder. Reads give the default for
 * a missing file, section or key, and names match in any case. UpdateFile writes changes back,
 * keeps other lines and spellings, ends every line with CR LF and reports failure as false.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/c_locale.h"

namespace {

namespace fs = std::filesystem;
using platform::IniFile;

class IniFileTest : public ::testing::Test {
 protected:
  // Naming the folder by process id keeps concurrent test processes from sharing a file, and the
  // destructor removes the folder.
  IniFileTest() : dir_(fs::temp_directory_path() / ("glenvarr-ini-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    path_ = (dir_ / "VORT.INI").string();
  }
  ~IniFileTest() override { fs::remove_all(dir_); }

  void WriteRaw(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string ReadRaw() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(IniFileTest, MissingFileOrKeyGivesTheDefault) {
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("GV47", "Speed", 5), 5);
  EXPECT_TRUE(ini.ReadBool("GV47", "Sound", true));
  WriteRaw("[GV47]\r\nSpeed=3\r\n");
  IniFile again(path_);
  // A missing key in a present section and a missing section both give the default.
  EXPECT_EQ(again.ReadInteger("GV47", "Font", 12), 12);
  EXPECT_EQ(again.ReadInteger("Other", "Speed", 7), 7);
}

TEST_F(IniFileTest, ReadsValuesRegardlessOfCaseAndLineEnds) {
  // Lower-case section and key names, spaces around '=' and mixed LF and CR LF line ends are all
  // read.
  WriteRaw("[gv47]\nspeed = 2\r\nLOG=1\nWait=0\nClock=-1\nFont=abc\nAutoSave=\n");
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("GV47", "Speed", 5), 2);
  EXPECT_TRUE(ini.ReadBool("GV47", "Log", false));
  EXPECT_FALSE(ini.ReadBool("GV47", "Wait", true));
  // Any integer but 0 is true; what is not an integer is the default.
  EXPECT_TRUE(ini.ReadBool("GV47", "Clock", false));
  EXPECT_EQ(ini.ReadInteger("GV47", "Font", 11), 11);
  EXPECT_FALSE(ini.ReadBool("GV47", "AutoSave", false));
}

// Qt sets the C library to the player's locale; under a Turkish one the C
// library does not take 'I' and 'i' for the same letter, and a key typed in
// capitals would go unread.
TEST_F(IniFileTest, KeysAndSectionsMatchInAnyCaseUnderEveryLocale) {
  const CLocaleScope turkish = TurkishLocale();
  if (turkish.Name().empty()) GTEST_SKIP() << "no Turkish locale: " << kNoSuchLocale;
  WriteRaw("[gv47]\r\nHIDELOCO=1\r\nwait=0\r\n");
  IniFile ini(path_);
  EXPECT_TRUE(ini.ReadBool("GV47", "HideLoco", false));
  EXPECT_FALSE(ini.ReadBool("GV47", "WAIT", true));
  ini.WriteInteger("GV47", "hideloco", 0);
  ASSERT_TRUE(ini.UpdateFile());
  // The write keeps the file's own spelling of section and key and changes only the value.
  EXPECT_EQ(ReadRaw(), "[gv47]\r\nHIDELOCO=0\r\nwait=0\r\n");
}

TEST_F(IniFileTest, WritesKeepEverythingElseAndUseCrLf) {
  WriteRaw("; our settings\n[Other]\nKey=9\n\n[GV47]\nSpeed=3\nUnknown=x\n");
  IniFile ini(path_);
  ini.WriteInteger("GV47", "speed", 6);
  ini.WriteBool("GV47", "Sound", false);
  ini.WriteBool("GV47", "Log", true);
  ASSERT_TRUE(ini.UpdateFile());
  // Speed keeps its place and spelling, and the unknown key and the comment survive. New keys
  // follow the section's last key, and every LF becomes CR LF.
  EXPECT_EQ(ReadRaw(), "; our settings\r\n[Other]\r\nKey=9\r\n\r\n[GV47]\r\nSpeed=6\r\nUnknown=x\r\nSound=0\r\nLog=1\r\n");
  IniFile back(path_);
  EXPECT_EQ(back.ReadInteger("GV47", "Speed", 0), 6);
  EXPECT_FALSE(back.ReadBool("GV47", "Sound", true));
  EXPECT_EQ(back.ReadInteger("Other", "Key", 0), 9);
}

TEST_F(IniFileTest, NewSectionGoesAtTheEnd) {
  WriteRaw("[Other]\r\nKey=9\r\n");
  IniFile ini(path_);
  ini.WriteInteger("GV47", "Speed", 4);
  ASSERT_TRUE(ini.UpdateFile());
  // A missing section is added at the end, after a blank line.
  EXPECT_EQ(ReadRaw(), "[Other]\r\nKey=9\r\n\r\n[GV47]\r\nSpeed=4\r\n");
}

TEST_F(IniFileTest, UnwritableFileIsReported) {
  IniFile ini((dir_ / "no-such-dir" / "VORT.INI").string());
  ini.WriteInteger("GV47", "Speed", 4);
  // The parent folder does not exist, so UpdateFile returns false rather than throwing.
  EXPECT_FALSE(ini.UpdateFile());
}

}  // namespace
