#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

// Why a test of permission bits skips when RunInChild answers nothing.
inline constexpr const char* kNoOrdinaryUser =
    "running as root, which permission bits do not stop, and unable to become an ordinary user who can reach the "
    "temporary folder";

// What a child process takes on before it runs a test's body.
struct ChildLimits {
  // Runs as an ordinary user, whom permission bits stop, when the tests run
  // as root, whom they do not.
  bool ordinaryUser = false;
  // Writes past this many bytes of a file fail, as on a full disk; the
  // signal such a write raises is ignored, so that the write fails rather
  // than the child ending.
  std::optional<rlim_t> fileSizeLimit;
};

// Runs body in a child process under limits, so that nothing the limits do
// reaches the tests around it. Answers body's answer, or nothing when the
// child could not take the limits (root unable to become an ordinary user
// who can reach the temporary folder) or did not end by itself.
inline std::optional<bool> RunInChild(const ChildLimits& limits, const std::function<bool()>& body) {
  constexpr int kNoLimits = 3;
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (limits.ordinaryUser && ::geteuid() == 0) {
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kNoLimits);
      // Mended: an ordinary user who cannot reach the temporary folder (a
      // TMPDIR under root's own home) would fail every write for that reason
      // alone, and a test of a refused write would pass without showing it.
      std::error_code ec;
      if (::access(std::filesystem::temp_directory_path(ec).c_str(), X_OK) != 0 || ec) ::_exit(kNoLimits);
    }
    if (limits.fileSizeLimit) {
      std::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = *limits.fileSizeLimit;
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kNoLimits);
    }
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return std::nullopt;
  if (WEXITSTATUS(status) == kNoLimits) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}
