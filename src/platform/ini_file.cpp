#include "platform/ini_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

#include "platform/ascii.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

std::string Trim(const std::string& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && IsAsciiSpace(s[b])) ++b;
  while (e > b && IsAsciiSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Mended: case is compared as ASCII, the same under every locale.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  // Only a regular file is read: a pipe or a device would block or never end.
  // Mended: a file that was there but could not be opened (no read
  // permission) or read to its end was taken as empty, and the write at the
  // end replaced it with the game's section alone.
  std::error_code ec;
  const std::filesystem::file_type type = std::filesystem::status(path_, ec).type();
  if (type == std::filesystem::file_type::not_found) return;
  if (type == std::filesystem::file_type::none || type == std::filesystem::file_type::unknown) {
    state_ = ReadState::Unreadable;  // something is there, but what cannot be told
    return;
  }
  if (type != std::filesystem::file_type::regular) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    state_ = ReadState::Unreadable;
    return;
  }
  // One byte more than the limit tells a file at the limit from a larger one.
  std::string bytes(kMaxBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad() || (!in && !in.eof())) {
    state_ = ReadState::Unreadable;
    return;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() > kMaxBytes) {
    state_ = ReadState::TooLarge;
    return;
  }

  std::string section;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string raw = bytes.substr(start, end - start);
    start = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    Line line{raw, section, "", false};
    const std::string t = Trim(raw);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      section = Trim(t.substr(1, t.size() - 2));
      line.section = section;
      line.header = true;
    } else if (!t.empty() && t.front() != ';') {
      const size_t eq = t.find('=');
      if (eq != std::string::npos) line.key = Trim(t.substr(0, eq));
    }
    lines_.push_back(std::move(line));
  }
}

const IniFile::Line* IniFile::Find(const std::string& section, const std::string& key) const {
  for (const Line& line : lines_) {
    if (!line.header && !line.key.empty() && SameText(line.section, section) && SameText(line.key, key)) {
      return &line;
    }
  }
  return nullptr;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const {
  const Line* line = Find(section, key);
  if (line == nullptr) return defaultValue;
  const std::string value = Trim(line->text.substr(line->text.find('=') + 1));
  int result = 0;
  const char* first = value.data();
  const char* last = value.data() + value.size();
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, result);
  if (error != std::errc() || end != last || first == last) return defaultValue;
  return result;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  const std::string text = key + "=" + std::to_string(value);
  for (Line& line : lines_) {
    if (!line.header && !line.key.empty() && SameText(line.section, section) && SameText(line.key, key)) {
      line.text = line.key + "=" + std::to_string(value);
      return;
    }
  }
  // A new key goes after the last line of its section, or into a new section
  // at the end of the file.
  auto lastOfSection = lines_.end();
  for (auto it = lines_.begin(); it != lines_.end(); ++it) {
    if (SameText(it->section, section) && (it->header || !Trim(it->text).empty())) lastOfSection = it;
  }
  if (lastOfSection == lines_.end()) {
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back(Line{"", lines_.back().section, "", false});
    lines_.push_back(Line{"[" + section + "]", section, "", true});
    lines_.push_back(Line{text, section, key, false});
    return;
  }
  lines_.insert(lastOfSection + 1, Line{text, section, key, false});
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteInteger(section, key, value ? 1 : 0);
}

std::string IniFile::Contents() const {
  std::string data;
  for (const Line& line : lines_) data += line.text + "\r\n";
  return data;
}

bool IniFile::UpdateFile() const {
  if (state_ != ReadState::Whole) return false;
  const std::string data = Contents();
  if (data.size() > kMaxBytes) return false;
  return ReplaceWholeFile(path_, data);
}

}  // namespace platform
