#include "core/services/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/rules/game_reset.h"
#include "core/services/system.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "platform/headless/headless_platform.h"
#include "platform/ini_file.h"
#include "support/child_process.h"
#include "support/temp_directory.h"

namespace {

using namespace std::string_literals;

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    ResetWholeState();
    platform.app.SetProgramDir(temp.Dir());
    ReadProgramDateAndDir();
    SystemInfo.SimCode = "GV47";
    TextScreen.FontSize = 14;
  }
  ~SettingsTest() override { ResetWholeState(); }

  std::filesystem::path IniPath() const { return temp.File("VORT.INI"); }
  void WriteIni(const std::string& text) const { WriteWholeFile(IniPath(), text); }

  platform::headless::HeadlessPlatform platform;
  TempDirectory temp;
};

TEST_F(SettingsTest, AMissingFileGivesTheDefaults) {
  Settings.Speed = 2;
  Settings.SoundOn = false;
  Settings.ClockRunning = false;
  Settings.LogOn = true;
  ReadSettings();
  EXPECT_EQ(Settings.Speed, 5);
  EXPECT_EQ(Settings.FontSizeSetting, 14);  // the size in use
  EXPECT_FALSE(Settings.LogOn);
  EXPECT_TRUE(Settings.SoundOn);
  EXPECT_FALSE(Settings.WaitOnError);
  EXPECT_TRUE(Settings.ClockRunning);
  EXPECT_FALSE(Settings.AutoSaveOn);
  EXPECT_FALSE(Settings.HideLocoData);
}

TEST_F(SettingsTest, ReadsTheEightKeysOfItsOwnSectionWhateverTheirCase) {
  WriteIni(
      "[Other]\r\nSpeed=2\r\nLog=0\r\n"
      "[gv47]\r\nspeed=3\r\nFONT=12\r\nLog=1\r\nSound=0\r\nWait=7\r\nClock=0\r\nAutoSave=1\r\nHideLoco=-1\r\n");
  ReadSettings();
  EXPECT_EQ(Settings.Speed, 3);
  EXPECT_EQ(Settings.FontSizeSetting, 12);
  EXPECT_TRUE(Settings.LogOn);
  EXPECT_FALSE(Settings.SoundOn);
  EXPECT_TRUE(Settings.WaitOnError);  // any integer but 0 is true
  EXPECT_FALSE(Settings.ClockRunning);
  EXPECT_TRUE(Settings.AutoSaveOn);
  EXPECT_TRUE(Settings.HideLocoData);
}

TEST_F(SettingsTest, AMissingOrUnreadableKeyGivesItsDefault) {
  WriteIni("[GV47]\r\nSpeed=fast\r\nFont=\r\nSound=yes\r\n");
  ReadSettings();
  EXPECT_EQ(Settings.Speed, 5);
  EXPECT_EQ(Settings.FontSizeSetting, 14);
  EXPECT_TRUE(Settings.SoundOn);
  EXPECT_TRUE(Settings.ClockRunning);
}

TEST_F(SettingsTest, ASpeedOutsideOneToEightIsBroughtIntoRange) {
  struct Case {
    const char* value;
    int32_t speed;
  };
  for (const Case& c : {Case{"0", 1}, Case{"-4", 1}, Case{"1", 1}, Case{"8", 8}, Case{"9", 8}, Case{"2147483647", 8}}) {
    SCOPED_TRACE(c.value);
    WriteIni(std::string("[GV47]\r\nSpeed=") + c.value + "\r\n");
    ReadSettings();
    EXPECT_EQ(Settings.Speed, c.speed);
    EXPECT_GT(StepSeconds[Settings.Speed], 0);
  }
}

TEST_F(SettingsTest, ClampSpeed) {
  EXPECT_EQ(ClampSpeed(-100), 1);
  EXPECT_EQ(ClampSpeed(0), 1);
  EXPECT_EQ(ClampSpeed(4), 4);
  EXPECT_EQ(ClampSpeed(9), 8);
}

TEST_F(SettingsTest, WrittenSettingsReadBackTheSame) {
  Settings = TSettings{3, 99, true, false, true, false, true, true};
  TextScreen.FontSize = 11;
  ASSERT_EQ(WriteSettings(), TSettingsFault::None);
  Settings = TSettings{};
  TextScreen.FontSize = 20;
  ReadSettings();
  EXPECT_EQ(Settings.Speed, 3);
  // The size in use is what is kept, not the setting.
  EXPECT_EQ(Settings.FontSizeSetting, 11);
  EXPECT_TRUE(Settings.LogOn);
  EXPECT_FALSE(Settings.SoundOn);
  EXPECT_TRUE(Settings.WaitOnError);
  EXPECT_FALSE(Settings.ClockRunning);
  EXPECT_TRUE(Settings.AutoSaveOn);
  EXPECT_TRUE(Settings.HideLocoData);
  EXPECT_EQ(ReadWholeFile(IniPath()),
            "[GV47]\r\nSpeed=3\r\nFont=11\r\nLog=1\r\nSound=0\r\nWait=1\r\nClock=0\r\nAutoSave=1\r\nHideLoco=1\r\n");
}

TEST_F(SettingsTest, WritingKeepsOtherSectionsAndKeys) {
  WriteIni("; the player's own note\r\n[Window]\r\nLeft=10\r\n\r\n[GV47]\r\nSpeed=7\r\nExtra=yes\r\n");
  Settings.Speed = 2;
  ASSERT_EQ(WriteSettings(), TSettingsFault::None);
  const std::string text = ReadWholeFile(IniPath());
  EXPECT_EQ(text.find("; the player's own note\r\n[Window]\r\nLeft=10\r\n"), 0u) << text;
  EXPECT_NE(text.find("Speed=2\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Speed=7"), std::string::npos) << text;
  EXPECT_NE(text.find("Extra=yes\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("HideLoco=0\r\n"), std::string::npos) << text;
}

TEST_F(SettingsTest, AFileThatCannotBeWrittenIsNoFailureOfTheGame) {
  platform.app.SetProgramDir(temp.Dir() + "no/such/directory/");
  ReadProgramDateAndDir();
  EXPECT_EQ(WriteSettings(), TSettingsFault::Unwritable);
  std::filesystem::create_directory(IniPath());
  platform.app.SetProgramDir(temp.Dir());
  ReadProgramDateAndDir();
  EXPECT_EQ(WriteSettings(), TSettingsFault::Unwritable);
  ReadSettings();
  EXPECT_EQ(Settings.Speed, 5);
}

// A damaged or hostile settings file is read as far as it makes sense: every
// value that cannot be a setting gives its default (the font size in use for
// Font), the rest of the file is still read.
TEST_F(SettingsTest, ADamagedSettingsFileGivesTheDefaultForEachBadValue) {
  const TSettings defaults{5, 14, false, true, false, true, false, false};
  const auto with = [&](auto change) {
    TSettings s = defaults;
    change(s);
    return s;
  };
  struct Case {
    const char* name;
    std::string text;
    TSettings want;
  };
  const Case cases[] = {
      {"numbers too large for any setting",
       "[GV47]\r\nSpeed=99999999999\r\nFont=4294967310\r\nLog=99999999999999999999\r\nClock=0\r\n",
       with([](TSettings& s) { s.ClockRunning = false; })},
      {"negative values", "[GV47]\r\nSpeed=-3\r\nFont=-12\r\nSound=-1\r\nWait=-1\r\n",
       with([](TSettings& s) { s.Speed = 1; s.WaitOnError = true; })},
      {"font sizes just outside and at the edges of the screen's sizes", "[GV47]\r\nFont=5\r\n", defaults},
      {"a font size above the largest", "[GV47]\r\nFont=27\r\n", defaults},
      {"the smallest font size", "[GV47]\r\nFont=6\r\n", with([](TSettings& s) { s.FontSizeSetting = 6; })},
      {"the largest font size", "[GV47]\r\nFont=26\r\n", with([](TSettings& s) { s.FontSizeSetting = 26; })},
      {"binary bytes in values and keys",
       "[GV47]\r\nSpeed=\x01\x02\r\nFont=1\0" "2\r\n\xff\xfe=3\r\nLog\x80=1\r\nAutoSave=1\r\n"s,
       with([](TSettings& s) { s.AutoSaveOn = true; })},
      {"a file of nothing but binary bytes", "\0\xff\x01\r\n\x7f[\0]=\n"s, defaults},
      {"no section of this simulation", "[GV48]\r\nSpeed=2\r\nLog=1\r\nSpeed=3\r\n", defaults},
      {"keys before any section", "Speed=2\r\nLog=1\r\n[GV47]\r\nSound=0\r\n",
       with([](TSettings& s) { s.SoundOn = false; })},
      {"a header that is never closed", "[GV47\r\nSpeed=2\r\n", defaults},
      {"a key without a value", "[GV47]\r\nSpeed\r\nFont 12\r\nHideLoco=1\r\n",
       with([](TSettings& s) { s.HideLocoData = true; })},
      {"keys and sections given twice: the first counts",
       "[GV47]\r\nSpeed=3\r\nSpeed=7\r\nLog=0\r\n[gv47]\r\nFont=12\r\nLog=1\r\nFont=20\r\n",
       with([](TSettings& s) { s.Speed = 3; s.FontSizeSetting = 12; })},
      {"a number with something after it", "[GV47]\r\nSpeed=3x\r\nFont=12 13\r\nClock=0;off\r\n", defaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteIni(c.text);
    Settings = TSettings{2, 9, true, false, true, false, true, true};
    ReadSettings();
    EXPECT_EQ(Settings.Speed, c.want.Speed);
    EXPECT_EQ(Settings.FontSizeSetting, c.want.FontSizeSetting);
    EXPECT_EQ(Settings.LogOn, c.want.LogOn);
    EXPECT_EQ(Settings.SoundOn, c.want.SoundOn);
    EXPECT_EQ(Settings.WaitOnError, c.want.WaitOnError);
    EXPECT_EQ(Settings.ClockRunning, c.want.ClockRunning);
    EXPECT_EQ(Settings.AutoSaveOn, c.want.AutoSaveOn);
    EXPECT_EQ(Settings.HideLocoData, c.want.HideLocoData);
    // Written back, the file keeps what it had and reads back the same.
    const TSettings read = Settings;
    TextScreen.FontSize = read.FontSizeSetting;
    ASSERT_EQ(WriteSettings(), TSettingsFault::None);
    ReadSettings();
    EXPECT_EQ(Settings.Speed, read.Speed);
    EXPECT_EQ(Settings.FontSizeSetting, read.FontSizeSetting);
    EXPECT_EQ(Settings.LogOn, read.LogOn);
    TextScreen.FontSize = 14;
  }
}

// A pipe or a device at the settings file's name is neither read (it would
// block the start of the game) nor written over.
TEST_F(SettingsTest, ASettingsFileThatIsNoRegularFileIsNeitherReadNorWritten) {
  ASSERT_EQ(::mkfifo(IniPath().c_str(), 0644), 0);
  Settings.Speed = 2;
  ReadSettings();
  EXPECT_EQ(Settings.Speed, 5);
  EXPECT_EQ(WriteSettings(), TSettingsFault::Unwritable);
  EXPECT_TRUE(std::filesystem::is_fifo(IniPath()));
}

// A write of the settings that fails part way (the size limit standing in
// for a full disk) leaves the file byte for byte as it was, the player's
// other sections with it, whether the folder takes a new file or only the
// file itself may be written.
TEST_F(SettingsTest, AWriteThatFailsPartWayLeavesTheSettingsFileByteForByte) {
  std::string previous = "; the player's own settings\r\n[Player]\r\n";
  for (int i = 0; previous.size() < 600; ++i) previous += "Note" + std::to_string(i) + "=as the player wrote it\r\n";
  previous += "\r\n[GV47]\r\nSpeed=7\r\n";
  Settings.Speed = 2;
  using std::filesystem::perms;
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "in place, in a folder that takes no new file" : "beside it, renamed over it");
    WriteIni(previous);
    std::filesystem::permissions(IniPath(), perms::all);
    if (locked) {
      std::filesystem::permissions(temp.Path(), perms::owner_read | perms::owner_exec | perms::group_read |
                                                    perms::group_exec | perms::others_read | perms::others_exec);
    }
    const std::optional<bool> failed =
        RunInChild({locked, 64}, [] { return WriteSettings() == TSettingsFault::Unwritable; });
    std::filesystem::permissions(temp.Path(), perms::all);
    if (!failed) GTEST_SKIP() << kNoOrdinaryUser;
    EXPECT_TRUE(*failed);
    const std::string after = ReadWholeFile(IniPath());
    EXPECT_EQ(after.size(), previous.size());
    EXPECT_EQ(after, previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
  }
}

// A file of the player's own that is larger than any settings file gives the
// defaults and is left byte for byte as it is at the end of the run: what was
// not read would be lost, and junk written back would be read again at every
// start. A file within the limit is read, but not written past it, and the
// answer says which it was: a 59,999-byte file of LF lines passes the limit
// only as it is written, with CR LF.
TEST_F(SettingsTest, AFileNotReadWholeGivesTheDefaultsAndIsLeftAsItIs) {
  const auto padded = [](size_t size, const std::string& end) {
    std::string text = "[GV47]" + end + "Speed=2" + end + "Wait=1" + end + end + "[Player]" + end +
                       "Name=as the player wrote it" + end;
    const std::string note = "; a note" + end;
    while (text.size() + note.size() + 20 <= size) text += note;
    text += std::string(size - text.size() - end.size(), ';') + end;
    return text;
  };
  struct Case {
    const char* name;
    size_t size;  // of the file, its bytes written by padded (0: 200 MB of zeros)
    const char* end;
    bool read;
    TSettingsFault fault;
  };
  const size_t limit = platform::IniFile::kMaxBytes;
  const Case cases[] = {
      {"one byte over the limit", limit + 1, "\r\n", false, TSettingsFault::TooLarge},
      {"200 MB of zeros", 0, "\r\n", false, TSettingsFault::TooLarge},
      {"exactly at the limit, which the game's keys would pass", limit, "\r\n", true, TSettingsFault::WouldPassLimit},
      {"lines of LF alone, which CR LF would take past the limit", 59999, "\n", true, TSettingsFault::WouldPassLimit},
      {"room for the game's keys below the limit", limit - 200, "\r\n", true, TSettingsFault::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.size == 0) {
      WriteIni("");
      std::filesystem::resize_file(IniPath(), 200u << 20);  // sparse: no room taken
    } else {
      WriteIni(padded(c.size, c.end));
      ASSERT_EQ(std::filesystem::file_size(IniPath()), c.size);
    }
    const auto stamp = std::filesystem::last_write_time(IniPath());
    const std::string before = c.size == 0 ? "" : ReadWholeFile(IniPath());
    Settings = TSettings{7, 9, true, false, false, false, true, true};
    ReadSettings();
    const bool read = c.read;
    EXPECT_EQ(Settings.Speed, read ? 2 : 5);
    EXPECT_EQ(Settings.WaitOnError, read);
    EXPECT_EQ(Settings.FontSizeSetting, 14);
    EXPECT_TRUE(Settings.SoundOn);
    EXPECT_FALSE(Settings.LogOn);
    Settings.Speed = 4;
    EXPECT_EQ(WriteSettings(), c.fault);
    if (c.fault == TSettingsFault::None) {
      const std::string after = ReadWholeFile(IniPath());
      EXPECT_NE(after.find("[GV47]\r\nSpeed=4\r\nWait=1\r\nFont=14"), std::string::npos);
      EXPECT_NE(after.find("[Player]\r\nName=as the player wrote it\r\n"), std::string::npos);
      EXPECT_LE(after.size(), limit);
      continue;
    }
    EXPECT_EQ(std::filesystem::last_write_time(IniPath()), stamp);
    if (c.size != 0) {
      EXPECT_EQ(ReadWholeFile(IniPath()), before);
      continue;
    }
    ASSERT_EQ(std::filesystem::file_size(IniPath()), 200u << 20);
    std::ifstream in(IniPath(), std::ios::binary);
    const std::string none(1 << 20, '\0');
    std::string chunk(none.size(), '\0');
    bool zeros = true;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
      zeros = zeros && std::memcmp(chunk.data(), none.data(), static_cast<size_t>(in.gcount())) == 0;
    }
    EXPECT_TRUE(zeros);
  }
  std::filesystem::remove(IniPath());
}

// A settings file that is there but cannot be read gives the defaults and is
// left as it is, the player's own section in it; before, it was taken as
// empty and replaced by the game's section alone. An ordinary user's file
// that may be written but not read (mode 0200 of the player's own; 0222
// here, as root's child is not its owner), a read that fails (a link to a
// file whose read is an error), and a circle of links, whose file cannot be
// told, each count.
TEST_F(SettingsTest, AFileThatCannotBeReadIsLeftAsItIs) {
  const std::string players = "[GV47]\r\nSpeed=2\r\nWait=1\r\n\r\n[Player]\r\nName=as the player wrote it\r\n";
  const auto keepsIt = [] {
    Settings = TSettings{7, 9, true, false, true, false, true, true};
    ReadSettings();
    const bool defaults = Settings.Speed == 5 && !Settings.WaitOnError && !Settings.LogOn && Settings.SoundOn &&
                          Settings.FontSizeSetting == 14;
    Settings.Speed = 4;
    return defaults && WriteSettings() == TSettingsFault::Unreadable;
  };
  using std::filesystem::perms;
  {
    SCOPED_TRACE("a read that fails");
    std::filesystem::remove(IniPath());
    std::filesystem::create_symlink("/proc/self/mem", IniPath());
    EXPECT_TRUE(keepsIt());
    EXPECT_EQ(std::filesystem::read_symlink(IniPath()), "/proc/self/mem");
  }
  {
    SCOPED_TRACE("a circle of links");
    std::filesystem::remove(IniPath());
    std::filesystem::create_symlink("other.ini", IniPath());
    std::filesystem::create_symlink("VORT.INI", temp.File("other.ini"));
    EXPECT_TRUE(keepsIt());
    EXPECT_EQ(std::filesystem::read_symlink(IniPath()), "other.ini");
    EXPECT_EQ(std::filesystem::read_symlink(temp.File("other.ini")), "VORT.INI");
  }
  SCOPED_TRACE("writable, but not readable");
  std::filesystem::remove(IniPath());
  WriteIni(players);
  std::filesystem::permissions(IniPath(), perms::owner_write | perms::group_write | perms::others_write);
  const std::optional<bool> kept = RunInChild({true, std::nullopt}, keepsIt);
  std::filesystem::permissions(IniPath(), perms::owner_read | perms::owner_write);
  if (!kept) GTEST_SKIP() << kNoOrdinaryUser;
  EXPECT_TRUE(*kept);
  EXPECT_EQ(ReadWholeFile(IniPath()), players);
}

// A file that could not be read whole when the run began is not written at
// its end, though it was put right during the run: the run played with the
// defaults, and writing them would put them over the player's own settings.
// It is answered as unreadable, as it was when the run began: a read that
// fails (a link to a file whose read is an error), a file past the limit, and
// one that may be written but not read (run as an ordinary user, who puts a
// readable copy in its place; the folder is opened to every user for that).
TEST_F(SettingsTest, AFileNotReadWholeWhenTheRunBeganIsLeftAsItIsAtItsEnd) {
  const std::string players =
      "; the player's own note\r\n[GV47]\r\nSpeed=3\r\nWait=1\r\n\r\n[Player]\r\nName=as the player wrote it\r\n";
  const auto run = [&] {
    Settings = TSettings{7, 9, true, false, true, false, true, true};
    ReadSettings();
    const bool defaults = Settings.Speed == 5 && !Settings.WaitOnError && !Settings.LogOn;
    // Put right: the player's file, whole and readable, in its place.
    WriteWholeFile(temp.File("put-right.ini"), players);
    std::filesystem::rename(temp.File("put-right.ini"), IniPath());
    Settings.Speed = 4;
    return defaults && WriteSettings() == TSettingsFault::Unreadable && ReadWholeFile(IniPath()) == players;
  };
  {
    SCOPED_TRACE("a read that fails");
    std::filesystem::create_symlink("/proc/self/mem", IniPath());
    EXPECT_TRUE(run());
  }
  {
    SCOPED_TRACE("past the limit");
    WriteIni(players + std::string(platform::IniFile::kMaxBytes, ';') + "\r\n");
    EXPECT_TRUE(run());
  }
  SCOPED_TRACE("writable, but not readable");
  WriteIni(players);
  using std::filesystem::perms;
  std::filesystem::permissions(IniPath(), perms::owner_write | perms::group_write | perms::others_write);
  const perms folder = std::filesystem::status(temp.Path()).permissions();
  std::filesystem::permissions(temp.Path(), perms::all);
  const std::optional<bool> kept = RunInChild({true, std::nullopt}, run);
  std::filesystem::permissions(temp.Path(), folder);
  if (!kept) GTEST_SKIP() << kNoOrdinaryUser;
  EXPECT_TRUE(*kept);
}

// The settings file written over a symbolic link is the file the link leads
// to, and keeps its permissions; the link stays a link.
TEST_F(SettingsTest, WritingKeepsALinkAndThePermissions) {
  const std::filesystem::path real = temp.File("settings.ini");
  WriteIni("");
  std::filesystem::rename(IniPath(), real);
  std::filesystem::create_symlink("settings.ini", IniPath());
  constexpr auto kMode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                         std::filesystem::perms::group_read;
  std::filesystem::permissions(real, kMode);
  Settings.Speed = 2;
  ASSERT_EQ(WriteSettings(), TSettingsFault::None);
  EXPECT_TRUE(std::filesystem::is_symlink(IniPath()));
  EXPECT_NE(ReadWholeFile(real).find("Speed=2\r\n"), std::string::npos);
  EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::mask, kMode);
}

TEST(StepSecondsTest, SecondsPerStepBySpeed) {
  EXPECT_EQ(StepSeconds, (std::array<int32_t, 9>{0, 1, 2, 3, 4, 5, 7, 10, 20}));
}

}  // namespace
