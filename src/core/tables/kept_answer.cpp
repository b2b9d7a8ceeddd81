/*
 * Reports a failed kept-answer check: a test's Fault handler takes it, otherwise it is printed and
 * the program aborts.
 */
#include "core/tables/kept_answer.h"

#include <cstdio>
#include <cstdlib>

namespace kept_answers {

void Report(const char* what, const TWhere& where) {
  if (Fault != nullptr) {
    Fault(what, where);
    return;
  }
  std::fprintf(stderr, "%s:%d: %s\n", where.File, where.Line, what);
  std::abort();
}

}  // namespace kept_answers
