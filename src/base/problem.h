#pragma once
// Why an operation on a file did not do its work, as a value: which file,
// what went wrong, the facts the words need, and what was written all the
// same. Nothing below the shell turns it into words (shell/words.h
// does), so an operation can be tested on what it found, and the shell
// alone decides the stream and the line endings.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/file_name.h"
#include "base/rules_text_faults.h"

namespace zor {

enum class problem_kind {
    system_error,          // error_number: the system's reason (or not_regular_file)
    too_large,             // size: more than zoredit reads of such a file
    too_large_input,       // standard input ran past the same limit
    too_short,             // size: a rules data file shorter than the region
    not_rules_data,        // LOAD: the file does not begin as the region does
    not_rules_text,        // IMPORT: the file holds bytes no text holds (a saved game, ...)
    region_cut_short,      // the region runs past the end of the file
    no_rules_found,        // DIFF: none of the four kinds of rules file
    tables_not_located,    // hints: where a search of the whole file found rules
    rules_text_errors,     // text_errors: every error the rules text reader found
    rules_text_conflicts,  // conflicts: each value two rules texts set differently, or a
                           // text and ZOR.EXE
    saved_game_base,       // EXPORT --changes: the base named is a saved game
    name_ambiguous,        // details: the files that match the name in other cases
    // The history beside a file could not be used: history, trouble and
    // its facts (error_number, trouble_facts).
    history_unusable,   // the history could not be read
    versions_not_kept,  // a write goes on (or asks to) without keeping the versions
                        // of file (or of `files` files) it replaces
    target_refused,     // refusal: a file zoredit does not write for that use
    // Why the safe write stopped; file is the file it was to write.
    read_only,                // its owner took away its write bit
    folder_locked,            // another zoredit is writing in its folder
    changed_on_disk,          // advice: it changed since zoredit read it
    backup_not_a_file,        // backup, entry: something else has the backup's name
    backup_is_the_file,       // backup: the backup's name is another name of the file
    backup_not_ours,          // backup, owner: the backup is a third user's
    backup_not_written,       // backup, error_number: the backup could not be made
    backup_name_reserved,     // backup: it would take ZOR.EXE's backup's name
    journal_left,             // journal, entry, owner: a journal stops the write
    journal_not_cleared,      // error_number: the write was made, then taken back
    not_in_batch_folder,      // not in the folder of the files written with it
    not_written_unhistoried,  // the history could not keep its version, and the
                              // user chose not to write without it
    // The history commands: file is the file whose history it is.
    nothing_to_undo,        // UNDO: the file was made from no kept version
    nothing_to_redo,        // REDO: no kept version was made from it
    version_missing,        // version: no such version is kept (as asked: @-1 stays -1)
    version_without_rules,  // version, version_label, version_time: it holds no rules
};

// What a file was to be, for "too large to be ...".
enum class file_kind { game_program, saved_game, rules_text, rules_data, any_rules };

// Why zoredit does not write a file for a use (files/write_target.h).
enum class target_refusal {
    game_program,              // any use: ZOR.EXE, or a file of that name
    history,                   // whole file: zoredit's history of versions
    backup,                    // whole file: an existing backup
    backup_name,               // whole file: a new file with a backup's name
    saved_game,                // whole file: an existing saved game
    saved_game_is_program,     // saved game: ZOR.EXE
    saved_game_is_backup,      // saved game: a backup
    saved_game_too_short,      // saved game: shorter than a saved game
    saved_game_without_names,  // saved game: no unit names where a saved game keeps them
};

// What stands under a name that should be a file (or nothing).
enum class entry_kind { file, folder, symbolic_link, fifo, socket, device };

// Why the folder's history could not be used.
enum class history_trouble {
    system_error,   // error_number: the system's (facts: the reason, when it is not that)
    not_regular,    // a folder, FIFO, link, ... stands under the name (facts.entry: what)
    foreign_owner,  // another user's (facts.detail: their name)
    read_only,      // without its owner's write bit: never written
    damaged,        // not a history of ours, or SQLite found it corrupt (facts: why)
};

// What more there is to tell of a history's trouble than its kind and the
// system's error.
enum class history_fact {
    none,                   // the kind and the system's error say it all
    library_words,          // detail: what SQLite says
    names_in_other_cases,   // names: the files named as the history in other cases
    not_ours,               // a SQLite database of another program (number: its id, 0: none)
    other_layout,           // number: its layout's version; reads: the one this zoredit reads
    other_tables,           // its tables are not those of a history
    counter_missing,        // its counter of states and moves is missing
    unknown_move,           // it holds a move of no known kind
    earlier_format_kept,    // in the earlier format, and `name` is there to take it over
    replaced_while_opened,  // another file stood under its name once it was opened
    version_not_kept,       // no version `number` of the file `name` is kept
};

struct history_facts {
    history_fact fact = history_fact::none;
    std::string detail{};  // library_words: SQLite's words; foreign_owner: the owner's name
    entry_kind entry = entry_kind::file;  // not_regular
    std::int64_t number = 0;
    std::int64_t reads = 0;
    std::string name{};
    std::vector<std::string> names{};
};

// A journal that stops a write: how it stands.
enum class journal_state {
    not_a_journal,  // entry: something else has the journal's name
    another_users,  // owner: an unfinished write of another user's
    ours,           // an unfinished write of this user's
};

// What the user can do about a file that changed on disk since it was read.
enum class change_advice {
    start_again,  // the editor: quit and start zoredit again
    run_again,    // a batch command: run it again
    open_again,   // the Saved Game item: open the file again
};

// What a failed operation left on disk.
enum class written_state {
    nothing,      // no file was changed
    backup_made,  // the file was not changed, but its backup was made
};

struct problem {
    problem_kind kind = problem_kind::system_error;
    file_name file;
    int error_number = 0;
    std::int64_t size = 0;
    file_kind what = file_kind::any_rules;
    std::vector<std::int64_t> hints;
    std::vector<std::string> details;
    written_state written = written_state::nothing;
    std::string backup;  // written_state::backup_made, the backup kinds: its name
    // A write that failed in place and could not put all the old bytes back.
    bool left_torn = false;
    target_refusal refusal = target_refusal::game_program;
    change_advice advice = change_advice::run_again;
    entry_kind entry = entry_kind::file;
    journal_state journal = journal_state::ours;
    std::int64_t owner = 0;  // a user id
    std::int64_t version = 0;
    std::string version_label;
    std::int64_t version_time = 0;
    std::vector<rules_text_error> text_errors;
    std::vector<rules_text_conflict> conflicts;
    // The history kinds: the history's name, what kept it from use, and
    // its facts.
    file_name history;
    history_trouble trouble = history_trouble::system_error;
    history_facts trouble_facts;
    std::size_t files = 1;  // versions_not_kept: how many files' versions
};

inline problem file_problem(problem_kind kind, file_name file) {
    problem p;
    p.kind = kind;
    p.file = std::move(file);
    return p;
}

inline problem system_problem(file_name file, int error_number) {
    problem p = file_problem(problem_kind::system_error, std::move(file));
    p.error_number = error_number;
    return p;
}

inline problem sized_problem(problem_kind kind, file_name file, file_kind what, std::int64_t size) {
    problem p = file_problem(kind, std::move(file));
    p.what = what;
    p.size = size;
    return p;
}

inline problem refused_problem(target_refusal refusal, file_name file) {
    problem p = file_problem(problem_kind::target_refused, std::move(file));
    p.refusal = refusal;
    return p;
}

// How the shell words a problem, for a layer below it that shows one (the
// editors' message boxes).
using problem_wording = std::function<std::string(const problem&)>;

}  // namespace zor
