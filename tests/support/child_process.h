#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <optional>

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
// child could not take the limits (root unable to become an ordinary user)
// or did not end by itself.
inline std::optional<bool> RunInChild(const ChildLimits& limits, const std::function<bool()>& body) {
  constexpr int kNoLimits = 3;
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (limits.ordinaryUser && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(kNoLimits);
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
