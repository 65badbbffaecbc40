// Each failure and outcome as the shell words it, line endings included.

#include "shell/words.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace zor {
namespace {

problem with_hints(std::vector<std::int64_t> hints) {
    problem p = file_problem(problem_kind::tables_not_located, "ZOR.EXE");
    p.hints = std::move(hints);
    return p;
}

problem with_errors(std::size_t count) {
    problem p = file_problem(problem_kind::rules_text_errors, "M.TOML");
    for (std::size_t i = 0; i < count; ++i) p.details.push_back("M.TOML:" + std::to_string(i + 1));
    return p;
}

problem numbered_version(problem_kind kind, std::int64_t version) {
    problem p = file_problem(kind, "ZOR.EXE");
    p.version = version;
    return p;
}

problem with_backup(problem_kind kind, std::string backup) {
    problem p = file_problem(kind, "Z0.SVE");
    p.backup = std::move(backup);
    return p;
}

problem with_error(problem_kind kind, int error_number, bool left_torn = false) {
    problem p = system_problem("ZOR.EXE", error_number);
    p.kind = kind;
    p.left_torn = left_torn;
    return p;
}

template <typename Fact>
problem with_fact(problem p, Fact problem::*field, Fact value) {
    p.*field = value;
    return p;
}

problem after_backup(problem p) {
    p.written = written_state::backup_made;
    p.backup = "ZOR.BAK";
    return p;
}

problem unusable_history(history_trouble trouble, int error_number, std::string detail,
                         std::string history) {
    problem p = file_problem(problem_kind::history_unusable, "ZOR.EXE");
    p.trouble = trouble;
    p.error_number = error_number;
    p.detail = std::move(detail);
    p.history = std::move(history);
    return p;
}

std::string numbered_lines(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "M.TOML:" + std::to_string(i + 1) + "\n";
    return text;
}

TEST(Words, EachProblemReadsAsBefore) {
    struct word_case {
        problem p;
        std::string words;
    };
    const std::vector<word_case> cases = {
        {system_problem("A.DAT", ENOENT), "A.DAT: No such file or directory\n\n"},
        {system_problem("A.DAT", 0), "A.DAT: Input/output error\n\n"},
        {sized_problem(problem_kind::too_large, "ZOR.EXE", file_kind::game_program, 99),
         "ZOR.EXE: too large to be a game program (99 bytes)\n\n"},
        {sized_problem(problem_kind::too_large_input, "standard input", file_kind::rules_text, 0),
         "standard input: too large to be a rules text (more than 16777216 bytes)\n\n"},
        {sized_problem(problem_kind::too_short, "S.DAT", file_kind::rules_data, 5),
         "S.DAT: a rules data file holds 4768 bytes, this one 5; nothing was loaded\n\n"},
        {file_problem(problem_kind::not_rules_data, "D.TXT"),
         "D.TXT: not a rules data file (it does not begin with the rules region)\n\n"},
        {file_problem(problem_kind::not_rules_text, "ZORIL0.SVE"),
         "ZORIL0.SVE: not a rules text (it holds bytes no text holds); IMPORT reads the text "
         "EXPORT writes\n\n"},
        {file_problem(problem_kind::region_cut_short, "ZOR.EXE"),
         "ZOR.EXE: rules region is cut short\n\n"},
        {file_problem(problem_kind::no_rules_found, "N.BIN"),
         "N.BIN: no rules found (not a rules text, a rules data file, a game program or a saved "
         "game)\n\n"},
        {with_hints({}), "Could not locate tables\n"},
        {with_hints({123457, 5}),
         "Could not locate tables\n"
         "The rules seem to be at offset 123457; try: zoredit 123457\n"
         "The rules seem to be at offset 5; try: zoredit 5\n"},
        {with_errors(2), numbered_lines(2)},
        {with_errors(20), numbered_lines(20)},
        {with_errors(21), numbered_lines(20) + "... and 1 more error\n"},
        {with_errors(23), numbered_lines(20) + "... and 3 more errors\n"},
        {[] {
             problem p = file_problem(problem_kind::name_ambiguous, "RULES.txt");
             p.details = {"Rules.txt", "rules\x1b.TXT"};
             return p;
         }(),
         "RULES.txt: no file has exactly this name, but 2 do in other cases: Rules.txt, "
         "rules\\x1b.TXT; type the one you mean\n\n"},
        {unusable_history(history_trouble::system_error, 0, "locked", "ZOREDIT.HIS"),
         "ZOREDIT.HIS: locked\n\n"},
        {file_problem(problem_kind::nothing_to_undo, "Z0.SVE"),
         "Z0.SVE: nothing to undo in ZOREDIT.HIS\n"},
        {file_problem(problem_kind::nothing_to_redo, "ZOR.EXE"),
         "ZOR.EXE: nothing to redo in ZOREDIT.HIS\n"},
        {numbered_version(problem_kind::version_missing, -2),
         "ZOREDIT.HIS: no version @-2 of ZOR.EXE\n\n"},
        {system_problem("a\x1b"
                        "b",
                        ENOENT),
         "a\\x1bb: No such file or directory\n\n"},
    };
    for (const word_case& c : cases) EXPECT_EQ(problem_words(c.p), c.words) << c.words;
}

// Why a write stopped, and why a file is not written at all: each kind's
// line, its facts in their places.
// Why the history could not be used, alone and as the warning of a write
// that goes on (or asks to) without keeping its versions.
TEST(Words, HistoryTroubles) {
    const auto not_kept = [](problem p, std::string file, std::size_t files) {
        p.kind = problem_kind::versions_not_kept;
        p.file = std::move(file);
        p.files = files;
        return p;
    };
    const problem damaged =
        unusable_history(history_trouble::damaged, 0, "file is not a database", "game/zoredit.his");
    struct case_ {
        problem p;
        std::string line;
    };
    const std::vector<case_> cases{
        {unusable_history(history_trouble::system_error, EACCES, "", "ZOREDIT.HIS"),
         "ZOREDIT.HIS: Permission denied"},
        {damaged,
         "game/zoredit.his is damaged: file is not a database; versions are not kept in it; move "
         "it away to start a new one"},
        {unusable_history(history_trouble::foreign_owner, 0, "games", "ZOREDIT.HIS"),
         "ZOREDIT.HIS belongs to games, not to you; versions are not kept in it (move it away, or "
         "ask games to, for a history of your own)"},
        {unusable_history(history_trouble::not_regular, 0, "a socket", "ZOREDIT.HIS"),
         "ZOREDIT.HIS is a socket, not a history; versions are not kept (remove it: rm "
         "ZOREDIT.HIS)"},
        {unusable_history(history_trouble::not_regular, 0, "a folder", "ZOREDIT.HIS"),
         "ZOREDIT.HIS is a folder, not a history; versions are not kept (remove it: rmdir "
         "ZOREDIT.HIS)"},
        {unusable_history(history_trouble::read_only, 0, "", "ZOREDIT\x1b.HIS"),
         "ZOREDIT\\x1b.HIS is read-only (chmod u+w ZOREDIT\\x1b.HIS to allow it); versions are "
         "not kept in it"},
        {not_kept(damaged,
                  "game/Z\x1b"
                  "0.SVE",
                  1),
         "game/zoredit.his is damaged: file is not a database; versions are not kept in it; move "
         "it away to start a new one; the version of game/Z\\x1b0.SVE this write replaces is not "
         "kept"},
        {not_kept(damaged, "game/Z0.SVE", 3),
         "game/zoredit.his is damaged: file is not a database; versions are not kept in it; move "
         "it away to start a new one; the versions of the 3 files this write replaces are not "
         "kept"},
    };
    for (const case_& c : cases) {
        EXPECT_EQ(problem_line(c.p), c.line);
        EXPECT_EQ(problem_words(c.p), c.line + "\n\n");
    }
    EXPECT_EQ(history_warning_words(not_kept(damaged, "Z0.SVE", 1)),
              "zoredit: " + problem_line(not_kept(damaged, "Z0.SVE", 1)) + "\n");
    // Named from where zoredit started, the history as the file.
    const problem moved =
        from_start({"game"}, unusable_history(history_trouble::read_only, 0, "", "ZOREDIT.HIS"));
    EXPECT_EQ(moved.history, "game/ZOREDIT.HIS");
}

TEST(Words, EachWriteFailureReadsAsBefore) {
    struct failure_line_case {
        problem p;
        std::string line;
    };
    const problem changed = file_problem(problem_kind::changed_on_disk, "ZOR.EXE");
    const problem journal = file_problem(problem_kind::journal_left, "G.DAT");
    const std::string nothing = "; nothing was written";
    const std::string torn =
        "; the old bytes could not all be put back: start zoredit again in its folder to undo "
        "the write";
    const std::vector<failure_line_case> cases = {
        {file_problem(problem_kind::read_only, "A\x01.DAT"),
         "A\\x01.DAT: the file is read-only (chmod u+w A\\x01.DAT to allow it)" + nothing},
        {file_problem(problem_kind::folder_locked, "ZOR.EXE"),
         "ZOR.EXE is being written by another zoredit" + nothing},
        {with_fact(changed, &problem::advice, change_advice::start_again),
         "ZOR.EXE changed on disk since zoredit read it" + nothing +
             ". Quit and start zoredit again to edit the new file."},
        {with_fact(changed, &problem::advice, change_advice::run_again),
         "ZOR.EXE changed on disk since zoredit read it" + nothing +
             ". Run the command again on the new file."},
        {with_fact(changed, &problem::advice, change_advice::open_again),
         "ZOR.EXE changed on disk since zoredit read it" + nothing +
             ". Open it again to edit the new file."},
        {with_fact(with_backup(problem_kind::backup_not_a_file, "Z0.SVE.BAK"), &problem::entry,
                   entry_kind::folder),
         "Z0.SVE: Z0.SVE.BAK, the name of its backup, is a folder" + nothing},
        {with_fact(with_backup(problem_kind::backup_not_a_file, "Z0.SVE.BAK"), &problem::entry,
                   entry_kind::fifo),
         "Z0.SVE: Z0.SVE.BAK, the name of its backup, is a FIFO" + nothing},
        {with_backup(problem_kind::backup_is_the_file, "Z0.SVE.BAK"),
         "Z0.SVE: Z0.SVE.BAK, the name of its backup, is another name of the file itself" +
             nothing},
        {with_fact(with_backup(problem_kind::backup_not_ours, "Z0.SVE.BAK"), &problem::owner,
                   std::int64_t{2000000001}),
         "Z0.SVE: Z0.SVE.BAK, the name of its backup, belongs to user 2000000001, neither to you "
         "nor to the file's owner" +
             nothing + " (move it away to let zoredit make the backup)"},
        {with_fact(with_backup(problem_kind::backup_not_written, "Z0.SVE.BAK"),
                   &problem::error_number, ENOSPC),
         "Z0.SVE: no backup could be written to Z0.SVE.BAK (No space left on device)" + nothing},
        {with_backup(problem_kind::backup_name_reserved, "zor.bak"),
         "Z0.SVE: its backup would be zor.bak, the name kept for ZOR.EXE's backup (rename the "
         "file to change it)" +
             nothing},
        {with_fact(journal, &problem::journal, journal_state::ours),
         "G.DAT: an unfinished write left .zoredit-journal in its folder; start zoredit in that "
         "folder to undo it"},
        {with_fact(with_fact(journal, &problem::journal, journal_state::another_users),
                   &problem::owner, std::int64_t{2000000002}),
         "G.DAT: an unfinished write by another user (user 2000000002) left .zoredit-journal in "
         "its folder; they must start zoredit in that folder to undo it"},
        {with_fact(with_fact(journal, &problem::journal, journal_state::not_a_journal),
                   &problem::entry, entry_kind::folder),
         "G.DAT: .zoredit-journal in its folder is a folder, not a journal of zoredit's; remove "
         "it (rmdir .zoredit-journal) to write there"},
        {with_fact(with_fact(journal, &problem::journal, journal_state::not_a_journal),
                   &problem::entry, entry_kind::symbolic_link),
         "G.DAT: .zoredit-journal in its folder is a symbolic link, not a journal of zoredit's; "
         "remove it (rm .zoredit-journal) to write there"},
        {with_error(problem_kind::journal_not_cleared, EIO),
         "ZOR.EXE: .zoredit-journal could not be made void after the write (Input/output "
         "error), so the write was taken back"},
        {with_error(problem_kind::journal_not_cleared, EIO, true),
         "ZOR.EXE: .zoredit-journal could not be made void after the write (Input/output "
         "error), so the write was taken back" +
             torn},
        {with_error(problem_kind::system_error, ENOSPC, true),
         "ZOR.EXE: No space left on device" + torn},
        {after_backup(with_error(problem_kind::system_error, ENOSPC)),
         "ZOR.EXE: No space left on device. Backup of ZOR.EXE written to ZOR.BAK"},
        {after_backup(file_problem(problem_kind::not_written_unhistoried, "ZOR.EXE")),
         "ZOR.EXE: nothing was written. Backup of ZOR.EXE written to ZOR.BAK"},
        {file_problem(problem_kind::not_in_batch_folder, "B/Z1.SVE"),
         "B/Z1.SVE: not in the folder of the files written with it"},
        {refused_problem(target_refusal::game_program, "zor.exe"),
         "Can not use ZOR.EXE for this parameter"},
        {refused_problem(target_refusal::saved_game_is_program, "zor.exe"),
         "zor.exe: the game program, not a saved game"},
        {refused_problem(target_refusal::history, "ZOREDIT.HIS"),
         "ZOREDIT.HIS: is zoredit's history of versions; zoredit does not overwrite it; name "
         "another file"},
        {refused_problem(target_refusal::backup, "Z.BAK"),
         "Z.BAK: is a backup; zoredit does not overwrite it; name another file"},
        {refused_problem(target_refusal::backup_name, "N.BAK"),
         "N.BAK: a name ending in .BAK is kept for zoredit's backups; name another file"},
        {refused_problem(target_refusal::saved_game, "Z0.SVE"),
         "Z0.SVE: is a saved game; zoredit does not overwrite it; name another file"},
        {refused_problem(target_refusal::saved_game_is_backup, "Z.BAK"),
         "Z.BAK: not a saved game (a backup: its name ends in .BAK)"},
        {refused_problem(target_refusal::saved_game_too_short, "S.SVE"),
         "S.SVE: not a saved game (shorter than 9920 bytes)"},
        {refused_problem(target_refusal::saved_game_without_names, "S.SVE"),
         "S.SVE: not a saved game (no unit names at byte 8968, where a saved game keeps them)"},
    };
    for (const failure_line_case& c : cases) {
        EXPECT_EQ(problem_line(c.p), c.line);
        // A batch command leaves the empty line after a file's error.
        EXPECT_EQ(problem_words(c.p), c.line + "\n\n");
    }
}

TEST(Words, OutcomesOfTheBatchCommands) {
    EXPECT_EQ(dumped_words("R.TXT"), "Dumped to R.TXT\n");
    EXPECT_EQ(saved_words("M.DAT"), "Data written to M.DAT\n");
    EXPECT_EQ(exported_words("M.TOML"), "Exported to M.TOML\n");
    EXPECT_EQ(import_words({{"M.TOML"}, 0, 0, ""}), "M.TOML: no changes; ZOR.EXE not written\n");
    EXPECT_EQ(import_words({{"M.TOML"}, 1, 1, ""}),
              "M.TOML: 1 value changed in 1 record; ZOR.EXE updated\n");
    EXPECT_EQ(import_words({{"M.TOML"}, 3, 2, "ZOR.BAK"}),
              "M.TOML: 3 values changed in 2 records; ZOR.EXE updated\n"
              "Backup of ZOR.EXE written to ZOR.BAK\n");
    EXPECT_EQ(import_words({{"A.TOML", "standard input"}, 2, 1, ""}),
              "A.TOML, standard input: 2 values changed in 1 record; ZOR.EXE updated\n");
    EXPECT_EQ(import_failure_words(with_errors(1)), "M.TOML:1\nM.TOML: ZOR.EXE not written\n");
    EXPECT_EQ(import_failure_words(system_problem("M.TOML", ENOENT)),
              "M.TOML: No such file or directory\n\n");
    EXPECT_EQ(applied_words({"Z0.SVE", 0, ""}), "Z0.SVE: already matches ZOR.EXE\n");
    EXPECT_EQ(applied_words({"Z0.SVE", 1, ""}), "Z0.SVE: 1 value changed\n");
    EXPECT_EQ(applied_words({"Z0.SVE", 3, "Z0.SVE.BAK"}),
              "Z0.SVE: 3 values changed\nBackup of Z0.SVE written to Z0.SVE.BAK\n");
    // A saved game's line is one of APPLY's list: no empty line after it.
    EXPECT_EQ(apply_failure_words(refused_problem(target_refusal::saved_game_too_short, "S.SVE")),
              "S.SVE: not a saved game (shorter than 9920 bytes)\n");
}

// The menu's notes after Update and after the Saved Game item's F10: a line
// each, without line breaks, the backup's line last.
TEST(Words, NotesOfUpdateAndSavedGame) {
    EXPECT_EQ(update_note({0, 0, true, ""}),
              "ZOR.EXE already holds these rules; nothing was written");
    EXPECT_EQ(update_note({3, 2, false, ""}), "ZOR.EXE updated");
    EXPECT_EQ(update_note({3, 2, false, "ZOR.BAK"}),
              "ZOR.EXE updated. Backup of ZOR.EXE written to ZOR.BAK");
    using lines = std::vector<std::string>;
    EXPECT_EQ(saved_units_note({"ZORIL0.SVE", 3, 2, false, ""}),
              lines{"ZORIL0.SVE updated: 3 values in 2 units"});
    EXPECT_EQ(saved_units_note({"ZORIL0.SVE", 1, 1, false, "ZORIL0.SVE.BAK"}),
              (lines{"ZORIL0.SVE updated: 1 value in 1 unit",
                     "Backup of ZORIL0.SVE written to ZORIL0.SVE.BAK"}));
    EXPECT_EQ(saved_units_note({"ZORIL0.SVE", 0, 0, true, ""}),
              lines{"ZORIL0.SVE already holds these values; nothing was written"});
    // A name is shown escaped, once.
    EXPECT_EQ(saved_units_note({"a\x1b.sve", 0, 0, true, "a\x1b.sve.BAK"}),
              (lines{"a\\x1b.sve already holds these values; nothing was written",
                     "Backup of a\\x1b.sve written to a\\x1b.sve.BAK"}));
}

// The main menu's line while values wait for Update; none, no line.
TEST(Words, ChangesWaitingForUpdate) {
    const struct {
        changes_count count;
        const char* words;
    } cases[] = {
        {{0, 0}, ""},
        {{1, 1}, "1 value changed in 1 record; Update writes it, F3 lists it"},
        {{2, 1}, "2 values changed in 1 record; Update writes them, F3 lists them"},
        {{3, 2}, "3 values changed in 2 records; Update writes them, F3 lists them"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pending_changes_words(c.count), c.words) << c.count.values;
}

struct unusable_case {
    std::optional<std::string> term;
    std::string words;
};

// Which terminal could not be used, and the next step for each.
TEST(Words, UnusableTerminalSaysWhatToDoNext) {
    const std::string set_it =
        ", so the editor cannot tell which terminal it runs in; set it to the terminal's name "
        "(export TERM=xterm-256color, say), or use a batch command (zoredit --help lists them)\n";
    const unusable_case cases[] = {
        {std::nullopt, "zoredit: TERM is not set" + set_it},
        {"", "zoredit: TERM is empty" + set_it},
        {"x\x1b",
         "zoredit: cannot use this terminal (TERM=x\\x1b): the terminal database has no entry of "
         "that name that can move the cursor; install the terminal's terminfo entry (Debian's "
         "ncurses-term package holds most) or set TERM to a terminal it knows (export "
         "TERM=xterm-256color, say)\n"},
    };
    for (const unusable_case& c : cases)
        EXPECT_EQ(messages::unusable_terminal(c.term), c.words) << c.term.value_or("(unset)");
}

// With -C, names as the user finds them from where zoredit started.
TEST(Words, NamesFromTheStartingFolder) {
    EXPECT_EQ(shown_from_start({}, "./-x.txt"), "./-x.txt");
    EXPECT_EQ(shown_from_start({"game2"}, "ZOR.EXE"), "game2/ZOR.EXE");
    EXPECT_EQ(shown_from_start({"a/", "b"}, "./x.txt"), "a/b/x.txt");
    EXPECT_EQ(shown_from_start({"game"}, "../mod.toml"), "mod.toml");
    EXPECT_EQ(shown_from_start({"a", "/abs"}, "x"), "/abs/x");
    EXPECT_EQ(shown_from_start({"a"}, "/tmp/x"), "/tmp/x");
}

}  // namespace
}  // namespace zor
