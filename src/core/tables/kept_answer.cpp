#include "core/tables/kept_answer.h"

#include <cstdio>
#include <cstdlib>

namespace kept_answers {

void Report(const char* what, const std::source_location& where) {
  if (Fault != nullptr) {
    Fault(what, where);
    return;
  }
  std::fprintf(stderr, "%s:%u: %s\n", where.file_name(), static_cast<unsigned>(where.line()), what);
  std::abort();
}

}  // namespace kept_answers
