#pragma once

#include <clocale>
#include <initializer_list>
#include <string>

// The C library's locale set, for as long as the object lives, to the first
// of the given locales that the machine has, as Qt sets it at start-up from
// the player's environment; the locale before comes back at the end. A test
// that needs one skips when the machine has none of them: the set-up
// installs no locale beyond C.
class CLocaleScope {
 public:
  explicit CLocaleScope(std::initializer_list<const char*> names) : previous_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : names) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        name_ = name;
        return;
      }
    }
  }
  ~CLocaleScope() { std::setlocale(LC_ALL, previous_.c_str()); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

  // Empty when the machine has none of the locales asked for.
  const std::string& Name() const { return name_; }

 private:
  std::string previous_;
  std::string name_;
};

// Where the C library's letter case differs from ASCII's: 'i' and 'I' are
// not each other's case.
inline CLocaleScope TurkishLocale() { return CLocaleScope({"tr_TR.UTF-8", "tr_TR.utf8", "tr_TR.ISO-8859-9", "tr_TR"}); }

// A locale of one byte a character, where bytes above 127 are letters.
inline CLocaleScope LatinOneLocale() {
  return CLocaleScope({"de_DE.ISO-8859-1", "fr_FR.ISO-8859-1", "en_US.ISO-8859-1", "en_GB.ISO-8859-1", "de_DE"});
}

inline constexpr const char* kNoSuchLocale =
    "the machine has no such locale (the set-up installs none; `locale -a` lists those it has)";
