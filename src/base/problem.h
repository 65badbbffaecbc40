#pragma once
// Why an operation on a file did not do its work, as a value: which file,
// what went wrong, the facts the words need, and what was written all the
// same. Nothing below the shell turns it into words (shell/problem_words.h
// does), so an operation can be tested on what it found, and the shell
// alone decides the stream and the line endings.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zor {

enum class problem_kind {
    system_error,        // error_number: the system's reason (or not_regular_file)
    too_large,           // size: more than zoredit reads of such a file
    too_large_input,     // standard input ran past the same limit
    too_short,           // size: a rules data file shorter than the region
    not_rules_data,      // LOAD: the file does not begin as the region does
    region_cut_short,    // the region runs past the end of the file
    no_rules_found,      // DIFF: none of the four kinds of rules file
    tables_not_located,  // hints: where a search of the whole file found rules
    rules_text_errors,   // details: every error the rules text reader found
    // The three below carry a sentence made by the file code, which the
    // editors and APPLY show too: `sentence` is the whole of it.
    name_ambiguous,    // several files match the name in other cases
    target_refused,    // a file DUMP, SAVE or EXPORT must not replace
    write_failed,      // the safe write stopped (read-only, locked, changed...)
    history_unusable,  // the history could not be read: the file code's sentence
    // The history commands: file is the file whose history it is.
    nothing_to_undo,        // UNDO: the file was made from no kept version
    nothing_to_redo,        // REDO: no kept version was made from it
    version_missing,        // version: no such version is kept (as asked: @-1 stays -1)
    version_without_rules,  // version, version_label, version_time: it holds no rules
};

// What a file was to be, for "too large to be ...".
enum class file_kind { game_program, saved_game, rules_text, rules_data, any_rules };

// What a failed operation left on disk.
enum class written_state {
    nothing,      // no file was changed
    backup_made,  // the file was not changed, but its backup was made
};

struct problem {
    problem_kind kind = problem_kind::system_error;
    std::string file;  // the file's name as messages show it
    int error_number = 0;
    std::int64_t size = 0;
    file_kind what = file_kind::any_rules;
    std::vector<std::int64_t> hints;
    std::vector<std::string> details;
    std::string sentence;
    written_state written = written_state::nothing;
    std::string backup;  // written_state::backup_made: its name
    std::int64_t version = 0;
    std::string version_label;
    std::int64_t version_time = 0;
};

inline problem file_problem(problem_kind kind, std::string file) {
    problem p;
    p.kind = kind;
    p.file = std::move(file);
    return p;
}

inline problem system_problem(std::string file, int error_number) {
    problem p = file_problem(problem_kind::system_error, std::move(file));
    p.error_number = error_number;
    return p;
}

inline problem sized_problem(problem_kind kind, std::string file, file_kind what,
                             std::int64_t size) {
    problem p = file_problem(kind, std::move(file));
    p.what = what;
    p.size = size;
    return p;
}

inline problem sentence_problem(problem_kind kind, std::string sentence) {
    problem p;
    p.kind = kind;
    p.sentence = std::move(sentence);
    return p;
}

}  // namespace zor
