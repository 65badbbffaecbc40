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
        {sentence_problem(problem_kind::write_failed, "ZOR.EXE: locked"), "ZOR.EXE: locked\n\n"},
        {sentence_problem(problem_kind::target_refused, "X: refused"), "X: refused\n\n"},
        {sentence_problem(problem_kind::name_ambiguous, "x: two"), "x: two\n\n"},
        {sentence_problem(problem_kind::history_unusable, "ZOREDIT.HIS: locked"),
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

TEST(Words, OutcomesOfTheBatchCommands) {
    EXPECT_EQ(dumped_words("R.TXT"), "Dumped to R.TXT\n");
    EXPECT_EQ(saved_words("M.DAT"), "Data written to M.DAT\n");
    EXPECT_EQ(exported_words("M.TOML"), "Exported to M.TOML\n");
    EXPECT_EQ(import_words({"M.TOML", 0, 0, ""}), "M.TOML: no changes; ZOR.EXE not written\n");
    EXPECT_EQ(import_words({"M.TOML", 1, 1, ""}),
              "M.TOML: 1 value changed in 1 record; ZOR.EXE updated\n");
    EXPECT_EQ(import_words({"M.TOML", 3, 2, "ZOR.BAK"}),
              "M.TOML: 3 values changed in 2 records; ZOR.EXE updated\n"
              "Backup of ZOR.EXE written to ZOR.BAK\n");
    EXPECT_EQ(import_failure_words(with_errors(1)), "M.TOML:1\nM.TOML: ZOR.EXE not written\n");
    EXPECT_EQ(import_failure_words(system_problem("M.TOML", ENOENT)),
              "M.TOML: No such file or directory\n\n");
    EXPECT_EQ(applied_words({"Z0.SVE", 0, ""}), "Z0.SVE: already matches ZOR.EXE\n");
    EXPECT_EQ(applied_words({"Z0.SVE", 1, ""}), "Z0.SVE: 1 value changed\n");
    EXPECT_EQ(applied_words({"Z0.SVE", 3, "Z0.SVE.BAK"}),
              "Z0.SVE: 3 values changed\nBackup of Z0.SVE written to Z0.SVE.BAK\n");
    // A saved game's line is one of APPLY's list: no empty line after it.
    EXPECT_EQ(apply_failure_words(
                  sentence_problem(problem_kind::target_refused, "S.SVE: not a saved game")),
              "S.SVE: not a saved game\n");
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
