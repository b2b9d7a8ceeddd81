#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The running program: where it lives, its event loop and its clock.
class Application {
 public:
  virtual ~Application() = default;

  // The directory of the program file, with a trailing separator.
  virtual std::string ProgramDir() const = 0;
  // The program file's modification date as a short date (dd/mm/yyyy).
  virtual std::string ProgramFileDate() const = 0;

  virtual void SetTitle(const std::string& title) = 0;
  virtual std::string Title() const = 0;

  // Handles every window event that is pending, then returns.
  virtual void ProcessMessages() = 0;
  // Waits up to ms milliseconds for an event and handles what arrives;
  // returns early when input arrives.
  virtual void WaitForEvents(int ms) = 0;
  // Monotonic milliseconds.
  virtual int64_t NowMs() const = 0;
  virtual void Sleep(int ms) = 0;

  virtual int DisplayWidth() const = 0;
  virtual int DisplayHeight() const = 0;

  // Ends the program once control returns to the outer event loop.
  virtual void Terminate() = 0;
  virtual bool Terminated() const = 0;
};

}  // namespace platform
