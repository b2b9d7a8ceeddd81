/*
 * Holds the program's one set of platform services and hands each out by reference; a service used
 * before it is installed stops the program with a message naming that service.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

Services gServices;

template <typename T>
T& Require(T* service, const char* name) {
  if (service == nullptr) {
    std::fprintf(stderr, "glenvarr: platform service '%s' used before it was installed\n", name);
    std::abort();
  }
  return *service;
}

}  // namespace

// Copies the pointers only, so installing again replaces all six at once.
void Install(const Services& services) { gServices = services; }
const Services& Installed() { return gServices; }

Application& App() { return Require(gServices.application, "application"); }
Dialogs& Dlg() { return Require(gServices.dialogs, "dialogs"); }
SoundPlayer& Sound() { return Require(gServices.sound, "sound"); }
PrivateFonts& Fonts() { return Require(gServices.fonts, "fonts"); }
Help& HelpViewer() { return Require(gServices.help, "help"); }
FormFactory& Forms() { return Require(gServices.forms, "forms"); }

}  // namespace platform
