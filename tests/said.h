#pragma once
// What the shell says of an operation's result, as a batch command tells
// it: nothing for a success, else the problem's words with their line
// endings.

#include <string>

#include "base/problem.h"
#include "base/result.h"
#include "shell/words.h"

namespace zor::testing {

template <typename T>
std::string said(const result<T, problem>& r) {
    return r ? std::string() : problem_words(r.error());
}

}  // namespace zor::testing
