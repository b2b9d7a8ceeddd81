/*
 * Implements TextFile over one fstream opened in binary mode, so line ends are handled by hand: CR
 * LF is written, and LF or CR LF is accepted on reading. Each open first closes any file already
 * open, and does nothing while an error is pending. Fail keeps only the first error, and reads and
 * writes check the mode through CanRead or CanWrite before touching the stream.
 */
#include "platform/text_file.h"

#include <cerrno>
#include <filesystem>

namespace platform {
namespace {

// errno is zeroed before each open, so an open that fails without setting it falls to the default:
// access denied.
int ErrorOfOpen() {
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
      return TextFile::kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return TextFile::kAccessDenied;
    default:
      return TextFile::kAccessDenied;
  }
}

}  // namespace

TextFile::~TextFile() {
  if (mode_ != Mode::Closed) stream_.close();
}

void TextFile::Rewrite(const std::string& path) {
  if (!Ok()) return;
  if (mode_ != Mode::Closed) Close();
  errno = 0;
  stream_.open(path, std::ios::out | std::ios::binary | std::ios::trunc);
  if (!stream_.is_open()) {
    Fail(ErrorOfOpen());
    return;
  }
  mode_ = Mode::Writing;
}

void TextFile::Reset(const std::string& path) {
  if (!Ok()) return;
  if (mode_ != Mode::Closed) Close();
  std::error_code ec;
  // A directory is refused as access denied before the stream is tried.
  if (std::filesystem::is_directory(path, ec)) {
    Fail(kAccessDenied);
    return;
  }
  errno = 0;
  stream_.open(path, std::ios::in | std::ios::binary);
  if (!stream_.is_open()) {
    Fail(ErrorOfOpen());
    return;
  }
  mode_ = Mode::Reading;
}

void TextFile::Append(const std::string& path) {
  if (!Ok()) return;
  if (mode_ != Mode::Closed) Close();
  std::error_code ec;
  // Only an existing regular file may be appended to; a missing path or a directory reports file
  // not found.
  if (!std::filesystem::is_regular_file(path, ec)) {
    Fail(kFileNotFound);
    return;
  }
  errno = 0;
  stream_.open(path, std::ios::out | std::ios::binary | std::ios::app);
  if (!stream_.is_open()) {
    Fail(ErrorOfOpen());
    return;
  }
  mode_ = Mode::Writing;
}

void TextFile::Close() {
  if (mode_ == Mode::Closed) return;
  // The flush comes first so that a buffered write error shows in fail(); the error is recorded
  // after the mode is reset, so the file still ends up closed.
  const bool writing = mode_ == Mode::Writing;
  if (writing) stream_.flush();
  const bool failed = writing && stream_.fail();
  stream_.close();
  mode_ = Mode::Closed;
  if (failed) Fail(kWriteError);
}

bool TextFile::CanWrite() {
  if (!Ok()) return false;
  if (mode_ != Mode::Writing) {
    Fail(kNotOpenForWriting);
    return false;
  }
  return true;
}

bool TextFile::CanRead() {
  if (!Ok()) return false;
  if (mode_ != Mode::Reading) {
    Fail(kNotOpenForReading);
    return false;
  }
  return true;
}

void TextFile::Write(const std::string& text) {
  if (!CanWrite()) return;
  stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (stream_.fail()) Fail(kWriteError);
}

void TextFile::Write(char c) { Write(std::string(1, c)); }

void TextFile::WriteInt(int64_t value, int width) {
  std::string digits = std::to_string(value);
  // Value 42 with width 5 gives three spaces then "42"; a width at or below the digit count adds
  // nothing.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  Write(digits);
}

void TextFile::WriteLn() { Write(std::string("\r\n")); }

int TextFile::PeekChar() {
  const int c = stream_.peek();
  // Once at the end, a further peek can set failbit; only that bit is cleared, so repeated peeks
  // keep answering end.
  if (c == std::char_traits<char>::eof()) stream_.clear(stream_.rdstate() & ~std::ios::failbit);
  return c;
}

int TextFile::GetChar() { return stream_.get(); }

int32_t TextFile::ReadInt() {
  if (!CanRead()) return 0;
  int c = PeekChar();
  while (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
    GetChar();
    c = PeekChar();
  }
  if (c == std::char_traits<char>::eof()) return 0;
  bool negative = false;
  if (c == '-' || c == '+') {
    negative = c == '-';
    GetChar();
    c = PeekChar();
  }
  if (c < '0' || c > '9') {
    Fail(kReadError);
    return 0;
  }
  int64_t value = 0;
  while (c >= '0' && c <= '9') {
    value = value * 10 + (c - '0');
    // The magnitude may reach 2147483648 so that -2147483648 can be read; anything larger fails
    // before value can grow further.
    if (value > INT32_MAX + int64_t{1}) {
      Fail(kReadError);
      return 0;
    }
    GetChar();
    c = PeekChar();
  }
  if (negative) value = -value;
  // Only a positive 2147483648 is left to reject here.
  if (value > INT32_MAX) {
    Fail(kReadError);
    return 0;
  }
  return static_cast<int32_t>(value);
}

std::string TextFile::ReadText(size_t capacity) {
  std::string text;
  if (!CanRead()) return text;
  while (text.size() < capacity) {
    const int c = PeekChar();
    if (c == std::char_traits<char>::eof() || c == '\n') break;
    // A lone CR is kept in the text; a CR before LF is put back with unget, so the line end stays
    // for ReadLn.
    if (c == '\r') {
      GetChar();
      if (PeekChar() == '\n') {
        stream_.unget();
        break;
      }
      text.push_back('\r');
      continue;
    }
    text.push_back(static_cast<char>(GetChar()));
  }
  return text;
}

void TextFile::ReadLn() {
  if (!CanRead()) return;
  for (;;) {
    const int c = GetChar();
    if (c == std::char_traits<char>::eof()) {
      // Clearing eofbit keeps the stream usable, and a last line without LF counts as skipped.
      stream_.clear();
      return;
    }
    if (c == '\n') return;
  }
}

bool TextFile::Eof() {
  if (!CanRead()) return true;
  return PeekChar() == std::char_traits<char>::eof();
}

int TextFile::IOResult() {
  const int e = error_;
  error_ = kOk;
  return e;
}

}  // namespace platform
