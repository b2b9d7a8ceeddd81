#pragma once

#include <string>
#include <vector>

#include "core/tables/kept_answer.h"

// While one lives, what the checks of kept answers find wrong is collected
// here instead of stopping the program, for a test that makes a fault on
// purpose to see that a check finds it. The checks are on while it lives, so
// that such a test finds the fault in an optimised build too, where they are
// off by default.
class TKeptAnswerFaults {
 public:
  TKeptAnswerFaults() : checkedBefore_(KeptAnswersChecked) {
    KeptAnswersChecked = true;
    Found().clear();
    kept_answers::Fault = [](const char* what, const kept_answers::TWhere&) { Found().emplace_back(what); };
  }
  TKeptAnswerFaults(const TKeptAnswerFaults&) = delete;
  TKeptAnswerFaults& operator=(const TKeptAnswerFaults&) = delete;
  ~TKeptAnswerFaults() {
    kept_answers::Fault = nullptr;
    KeptAnswersChecked = checkedBefore_;
  }

  // What was found since the last call, in order.
  std::vector<std::string> Take() {
    std::vector<std::string> found;
    found.swap(Found());
    return found;
  }

 private:
  bool checkedBefore_;
  static std::vector<std::string>& Found() {
    static std::vector<std::string> found;
    return found;
  }
};
