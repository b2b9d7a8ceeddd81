#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace platform {

// A text file read and written in the game's own way: integers right-aligned
// in a field, texts bare, lines ended with CR LF (LF alone accepted on
// reading). Errors are not thrown: the first failure of a sequence of
// operations is kept, later operations do nothing, and IOResult() reports the
// failure and clears it. Reading past the end is no failure: an integer read
// there is 0 and a text is empty.
class TextFile {
 public:
  enum Error : int {
    kOk = 0,
    kFileNotFound = 2,
    kAccessDenied = 5,
    kReadError = 100,
    kWriteError = 101,
    kNotOpenForReading = 104,
    kNotOpenForWriting = 105,
  };

  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Creates the file, replacing one of that name, for writing.
  void Rewrite(const std::string& path);
  // Opens an existing file for reading.
  void Reset(const std::string& path);
  // Opens an existing file for writing at its end.
  void Append(const std::string& path);
  void Close();

  void Write(const std::string& text);
  void Write(char c);
  // Right-aligned in a field of width characters; wider numbers are not cut.
  void WriteInt(int64_t value, int width);
  void WriteLn();
  void WriteLn(const std::string& text) { Write(text); WriteLn(); }

  // Skips blanks and line ends, then reads an optional sign and digits.
  int32_t ReadInt();
  // Reads up to the line end or capacity characters, whichever comes first;
  // the line end itself is not consumed.
  std::string ReadText(size_t capacity);
  // Skips the rest of the current line and its line end.
  void ReadLn();
  bool Eof();

  // The first failure since the last call, then cleared.
  int IOResult();
  bool IsOpen() const { return mode_ != Mode::Closed; }

 private:
  enum class Mode { Closed, Reading, Writing };

  bool Ok() const { return error_ == kOk; }
  void Fail(int error) {
    if (error_ == kOk) error_ = error;
  }
  bool CanWrite();
  bool CanRead();
  int PeekChar();
  int GetChar();

  Mode mode_ = Mode::Closed;
  std::fstream stream_;
  int error_ = kOk;
};

}  // namespace platform
