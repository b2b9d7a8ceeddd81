#pragma once

#include <string>
#include <vector>

namespace platform {

// A settings file of [sections] and key=value lines. Sections and keys match
// regardless of case; sections and keys the program does not know are kept as
// they were. Lines are written with CR LF; LF alone is accepted on reading.
class IniFile {
 public:
  // Reads the file when it exists; a missing file, or anything there that is
  // not a regular file, is an empty one. Of a key given twice in a section
  // the first is read and written.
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
  // something other than a regular file stands at its path.
  bool UpdateFile() const;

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
  std::vector<Line> lines_;
};

}  // namespace platform
