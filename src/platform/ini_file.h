#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// A settings file of [sections] and key=value lines. Sections and keys match
// regardless of case; sections and keys the program does not know are kept as
// they were. Lines are written with CR LF; LF alone is accepted on reading.
class IniFile {
 public:
  // How much of the file at the path was read.
  enum class ReadState {
    Whole,       // the whole file, or nothing there to read
    Unreadable,  // a file is there, but it could not be opened or read to its end
    TooLarge,    // the file is larger than kMaxBytes
  };

  // A settings file is a few hundred bytes of short lines; this leaves a
  // player's own sections a hundred times that, and reading it costs
  // nothing. Nothing past it is read.
  static constexpr size_t kMaxBytes = 64 * 1024;

  // Reads the file when it exists; a missing file, or anything there that is
  // not a regular file, is an empty one. A file not read whole (ReadState) is
  // empty too: none of it is taken, as a cut line could give a wrong value.
  // Of a key given twice in a section the first is read and written.
  explicit IniFile(std::string path);

  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  // An integer that is not 0 is true.
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  void WriteInteger(const std::string& section, const std::string& key, int value);
  // Written as 1 and 0.
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Writes the file the way a saved game is written (ReplaceWholeFile): a
  // failed write leaves the file as it was, a symbolic link stays a link and
  // the file keeps its permissions. False when it could not be written or
  // something other than a regular file stands at its path. A file that was
  // not read whole is never written: what was not read would be lost, or
  // junk beyond the limit kept for every later run to read again. Nor is a
  // file that would grow past the limit, which the next run would not read.
  bool UpdateFile() const;

  // The file as UpdateFile writes it.
  std::string Contents() const;

  ReadState State() const { return state_; }

  const std::string& Path() const { return path_; }

 private:
  struct Line {
    std::string text;     // the line as read, or as rebuilt after a write
    std::string section;  // section the line belongs to ("" before any header)
    std::string key;      // key of a key=value line, else empty
    bool header = false;
  };

  const Line* Find(const std::string& section, const std::string& key) const;

  std::string path_;
  ReadState state_ = ReadState::Whole;
  std::vector<Line> lines_;
};

}  // namespace platform
