#pragma once
// What the shell says of an operation's result, as a batch command tells
// it: nothing for a success, else the problem's words with their line
// endings; and of a rules text's errors and conflicts, a line each.

#include <string>
#include <vector>

#include "base/problem.h"
#include "base/result.h"
#include "shell/words.h"

namespace zor::testing {

template <typename T>
std::string said(const result<T, problem>& r) {
    return r ? std::string() : problem_words(r.error());
}

// The errors the reader found in the text `file`, as IMPORT tells them.
inline std::vector<std::string> error_lines(const std::vector<rules_text_error>& errors,
                                            const std::string& file) {
    std::vector<std::string> lines;
    for (rules_text_error e : errors) {
        e.file = file;
        lines.push_back(rules_text_error_line(e));
    }
    return lines;
}

inline std::vector<std::string> conflict_lines(const std::vector<rules_text_conflict>& conflicts) {
    std::vector<std::string> lines;
    for (const rules_text_conflict& c : conflicts) lines.push_back(rules_text_conflict_line(c));
    return lines;
}

}  // namespace zor::testing
