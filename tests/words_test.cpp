// Each failure and outcome as the shell words it, line endings included.

#include "shell/words.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace zor {
namespace {

// The hints are byte offsets worded in the order given, without sorting: {123457, 5} prints the
// line for 123457 first and then the one for 5, and each offset is repeated in the command to try.
// An empty list leaves just "Could not locate tables".
problem with_hints(std::vector<std::int64_t> hints) {
    problem p = file_problem(problem_kind::tables_not_located, "ZOR.EXE");
    p.hints = std::move(hints);
    return p;
}

// Makes a problem holding count errors that differ only in their line number. numbered_lines
// builds the matching text, so the file name and the fault chosen here must stay in step with the
// sentence written there. A count of 0 leaves text_errors empty.
problem with_errors(std::size_t count) {
    problem p = file_problem(problem_kind::rules_text_errors, "M.TOML");
    for (std::size_t i = 0; i < count; ++i) {
        rules_text_error e;
        e.file = "M.TOML";
        e.line = static_cast<std::uint32_t>(i + 1);
        e.fault = rules_text_fault::advances_not_list;
        p.text_errors.push_back(e);
    }
    return p;
}

// The version is signed because a negative one must keep its sign in the words: -2 reads as "no
// version @-2 of ZOR.EXE".
problem numbered_version(problem_kind kind, std::int64_t version) {
    problem p = file_problem(kind, "ZOR.EXE");
    p.version = version;
    return p;
}

// The backup's name is passed in and not derived from Z0.SVE, so a case can pair the file with a
// name that is not simply its own plus .BAK, as the reserved "zor.bak" case does.
problem with_backup(problem_kind kind, std::string backup) {
    problem p = file_problem(kind, "Z0.SVE");
    p.backup = std::move(backup);
    return p;
}

// system_problem fills in the file and the error number, and the kind is overwritten afterwards.
// That lets a kind such as journal_not_cleared carry an errno as well: EIO then appears as
// "(Input/output error)" inside its sentence. left_torn adds the advice to start zoredit again,
// which the write failure test keeps in torn.
problem with_error(problem_kind kind, int error_number, bool left_torn = false) {
    problem p = system_problem("ZOR.EXE", error_number);
    p.kind = kind;
    p.left_torn = left_torn;
    return p;
}

// Returns a changed copy, so a fact can be set inside an initializer list, and calls can be nested
// to set two. Fact is deduced both from the member and from the value, and the two must agree
// exactly. That is why callers write std::int64_t{2000000001} and std::string(): a plain int or a
// string literal would not compile there.
template <typename Whole, typename Fact>
Whole with_fact(Whole p, Fact Whole::*field, Fact value) {
    p.*field = value;
    return p;
}

// Marks a failure as one that came after the backup was made. Wrapped around another builder's
// result, it makes the line end in a second sentence: "ZOR.EXE: No space left on device. Backup of
// ZOR.EXE written to ZOR.BAK".
problem after_backup(problem p) {
    p.written = written_state::backup_made;
    p.backup = "ZOR.BAK";
    return p;
}

// detail: the owner's name, or what SQLite says.
problem unusable_history(history_trouble trouble, int error_number, std::string detail,
                         std::string history) {
    // The file is a fixed ZOR.EXE, but the lines expected for these troubles name the history
    // instead, taken from p.history. Cases about a write that goes on replace the file through
    // not_kept.
    problem p = file_problem(problem_kind::history_unusable, "ZOR.EXE");
    p.trouble = trouble;
    p.error_number = error_number;
    // library_words marks detail as words to print, so "locked" gives "ZOREDIT.HIS: locked". A
    // foreign owner's detail is a name that goes into the sentence, and an empty detail leaves the
    // fact at its default, so that EACCES is worded as "Permission denied". The test must come
    // before detail is moved from below, because a moved-from string has no specified content.
    if (trouble != history_trouble::foreign_owner && !detail.empty())
        p.trouble_facts.fact = history_fact::library_words;
    p.trouble_facts.detail = std::move(detail);
    p.history = std::move(history);
    return p;
}

// Takes the common fields from unusable_history with no error number and no detail, then replaces
// trouble_facts as a whole. Callers name just the facts their case needs, and the others keep the
// defaults of history_facts.
problem history_fact_problem(history_trouble trouble, history_facts facts) {
    problem p = unusable_history(trouble, 0, "", "ZOREDIT.HIS");
    p.trouble_facts = std::move(facts);
    return p;
}

// Spells out the expected lines by hand, without calling the code under test, so a change of
// wording there shows up as a failure. Every line ends in a line break, and a count of 0 gives an
// empty string.
std::string numbered_lines(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text +=
            "M.TOML:" + std::to_string(i + 1) + ": advances must be a list of the advance names\n";
    return text;
}

// The line endings are part of what is checked. Most kinds close with an empty line, that is two
// line breaks, but tables not located, rules text errors, nothing to undo and nothing to redo end
// in a single one.
TEST(Words, EachProblemReadsAsBefore) {
    struct word_case {
        problem p;
        std::string words;
    };
    // Some cases sit on a boundary. Twenty text errors are listed in full, 21 give twenty lines
    // and "1 more error", and 23 give "3 more errors" in the plural. Error number 0 still reads as
    // "Input/output error". The name holding an escape byte is written as two literals because a
    // hex escape takes in every hex digit after it: "\x1bb" in one piece would swallow the letter
    // b.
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
    // The expected words are streamed so that a failure shows which case it belongs to. EXPECT_EQ
    // lets the loop go on, so one run reports all the cases that differ.
    for (const word_case& c : cases) EXPECT_EQ(problem_words(c.p), c.words) << c.words;
}

// Why a write stopped, and why a file is not written at all: each kind's
// line, its facts in their places.
// Why the history could not be used, alone and as the warning of a write
// that goes on (or asks to) without keeping its versions.
TEST(Words, HistoryTroubles) {
    // Turns a history problem into the warning of a write. The trouble, its facts and the
    // history's name stay, while file now means the file being written. With files = 1 the line
    // ends by naming that file; with 3 it says "the 3 files" and names none of them.
    const auto not_kept = [](problem p, std::string file, std::size_t files) {
        p.kind = problem_kind::versions_not_kept;
        p.file = std::move(file);
        p.files = files;
        return p;
    };
    // Shared by the plain case and the warnings below, so that the warning can be seen to be the
    // same sentence with a clause added. The history's name has a folder and lower case letters
    // here, and both must come through unchanged.
    const problem damaged =
        unusable_history(history_trouble::damaged, 0, "file is not a database", "game/zoredit.his");
    struct case_ {
        problem p;
        std::string line;
    };
    // The same trouble is worded by its facts. A socket is to be removed with rm, a folder with
    // rmdir. For not_ours, number 0 reads as "no application" and 1213 as "another program". For
    // other_layout, number is the version found and reads the version understood. These designated
    // initializers must follow the order in which history_facts declares its members, so moving a
    // member there can stop this list from compiling.
    const std::vector<case_> cases{
        {unusable_history(history_trouble::system_error, EACCES, "", "ZOREDIT.HIS"),
         "ZOREDIT.HIS: Permission denied"},
        {damaged,
         "game/zoredit.his is damaged: file is not a database; versions are not kept in it; move "
         "it away to start a new one"},
        {unusable_history(history_trouble::foreign_owner, 0, "games", "ZOREDIT.HIS"),
         "ZOREDIT.HIS belongs to games, not to you; versions are not kept in it (move it away, or "
         "ask games to, for a history of your own)"},
        {history_fact_problem(history_trouble::not_regular, {.entry = entry_kind::socket}),
         "ZOREDIT.HIS is a socket, not a history; versions are not kept (remove it: rm "
         "ZOREDIT.HIS)"},
        {history_fact_problem(history_trouble::not_regular, {.entry = entry_kind::folder}),
         "ZOREDIT.HIS is a folder, not a history; versions are not kept (remove it: rmdir "
         "ZOREDIT.HIS)"},
        {history_fact_problem(history_trouble::damaged, {.fact = history_fact::not_ours}),
         "ZOREDIT.HIS is damaged: not a history of zoredit (a SQLite database of no "
         "application); versions are not kept in it; move it away to start a new one"},
        {history_fact_problem(history_trouble::damaged,
                              {.fact = history_fact::not_ours, .number = 1213}),
         "ZOREDIT.HIS is damaged: not a history of zoredit (a SQLite database of another "
         "program); versions are not kept in it; move it away to start a new one"},
        {history_fact_problem(history_trouble::damaged,
                              {.fact = history_fact::other_layout, .number = 2, .reads = 3}),
         "ZOREDIT.HIS is damaged: its layout is version 2, this zoredit reads 3; versions are "
         "not kept in it; move it away to start a new one"},
        {history_fact_problem(history_trouble::damaged, {.fact = history_fact::other_tables}),
         "ZOREDIT.HIS is damaged: its tables are not those of a history; versions are not kept "
         "in it; move it away to start a new one"},
        {history_fact_problem(history_trouble::damaged, {.fact = history_fact::counter_missing}),
         "ZOREDIT.HIS is damaged: its counter is missing; versions are not kept in it; move it "
         "away to start a new one"},
        {history_fact_problem(history_trouble::damaged, {.fact = history_fact::unknown_move}),
         "ZOREDIT.HIS is damaged: a move of no known kind; versions are not kept in it; move it "
         "away to start a new one"},
        {history_fact_problem(
             history_trouble::system_error,
             {.fact = history_fact::names_in_other_cases, .names = {"zoredit.his", "Zoredit.His"}}),
         "ZOREDIT.HIS: ZOREDIT.HIS: no file has exactly this name, but 2 do in other cases: "
         "zoredit.his, Zoredit.His; type the one you mean"},
        {history_fact_problem(
             history_trouble::system_error,
             {.fact = history_fact::earlier_format_kept, .name = "ZOREDIT\x1b.NEW"}),
         "ZOREDIT.HIS: in the earlier format, and ZOREDIT\\x1b.NEW is already there to take it; "
         "move that away to carry it over"},
        {history_fact_problem(history_trouble::system_error,
                              {.fact = history_fact::replaced_while_opened}),
         "ZOREDIT.HIS: replaced while it was opened; try again"},
        {history_fact_problem(history_trouble::system_error,
                              {.fact = history_fact::version_not_kept,
                               .number = 7,
                               .name = "Z\x1b"
                                       "0.SVE"}),
         "ZOREDIT.HIS: no version 7 of Z\\x1b0.SVE is kept"},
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
        // problem_line gives the bare sentence without a line break. problem_words is expected to
        // give the same sentence followed by an empty line, for the plain troubles and for the
        // versions_not_kept warnings alike.
        EXPECT_EQ(problem_line(c.p), c.line);
        EXPECT_EQ(problem_words(c.p), c.line + "\n\n");
    }
    // The expected text is built from problem_line, whose wording the loop has already checked.
    // What this adds is the frame: the "zoredit: " prefix and a single line break, where
    // problem_words would give two.
    EXPECT_EQ(history_warning_words(not_kept(damaged, "Z0.SVE", 1)),
              "zoredit: " + problem_line(not_kept(damaged, "Z0.SVE", 1)) + "\n");
    // Named from where zoredit started, the history as the file.
    const problem moved =
        from_start({"game"}, unusable_history(history_trouble::read_only, 0, "", "ZOREDIT.HIS"));
    // The words for read_only repeat the history's name inside the chmod command they suggest. The
    // name therefore needs the folder in front, or the command would not find the file from where
    // the user typed zoredit.
    EXPECT_EQ(moved.history, "game/ZOREDIT.HIS");
}

// A rules text's errors and conflicts: each fault's line, its facts in
// their places, names escaped and named from where zoredit started.
TEST(Words, RulesTextErrorsAndConflicts) {
    const text_value thornguard{value_form::game_text, "Thorn\x82guard"};
    const text_value as_given{value_form::text, "Thorn\x1bguard"};
    // A plain name with nothing to escape. It serves as a record, as a value and as the expected
    // advance, so that the quotes around it are the sole change to look for.
    const text_value bronze{value_form::text, "Bronze"};
    struct error_case {
        rules_text_error e;
        std::string line;
    };
    // The lines open with file and line, and with the column too where one is set: "M.TOML:3:1:"
    // against "M.TOML:1:". Faults inside a record then name the table and the quoted record. The
    // order of the list matters, because its first and last entries are used again further down.
    // The designated initializers also have to follow the order in which rules_text_error declares
    // its members.
    const std::vector<error_case> errors{
        {{.file = "M\x1b.TOML", .line = 2, .column = 7, .fault = rules_text_fault::not_ascii},
         "M\\x1b.TOML:2:7: a character beyond ASCII may stand only in a comment (in a string, "
         "write it as \\u00E9)"},
        {{.file = "M.TOML",
          .line = 3,
          .column = 1,
          .fault = rules_text_fault::syntax,
          .detail = "expected a value\x07"},
         "M.TOML:3:1: expected a value\\x07"},
        {{.file = "M.TOML", .line = 1, .fault = rules_text_fault::format_missing},
         "M.TOML:1: format = 1 is missing (is this a rules text of zoredit?)"},
        {{.file = "M.TOML", .line = 1, .fault = rules_text_fault::format_unknown, .value = {}},
         "M.TOML:1: format of that kind is not one this zoredit reads (it reads format 1)"},
        {{.file = "M.TOML", .line = 4, .fault = rules_text_fault::unknown_key, .key = "unit\x1b"},
         "M.TOML:4: unknown key \"unit\\x1b\""},
        {{.file = "M.TOML", .line = 5, .fault = rules_text_fault::advances_not_list},
         "M.TOML:5: advances must be a list of the advance names"},
        {{.file = "M.TOML",
          .line = 5,
          .fault = rules_text_fault::advances_differ,
          .value = {},
          .expected = bronze,
          .number = 66},
         "M.TOML:5: advances differ from ZOR.EXE's (advance 66 is missing here, \"Bronze\" "
         "there): the file was made for other rules"},
        {{.file = "M.TOML",
          .line = 5,
          .fault = rules_text_fault::advances_differ,
          .value = as_given,
          .expected = bronze,
          .number = 3},
         "M.TOML:5: advances differ from ZOR.EXE's (advance 3 is \"Thorn\\x1bguard\" here, "
         "\"Bronze\" there): the file was made for other rules"},
        {{.file = "M.TOML",
          .line = 5,
          .fault = rules_text_fault::advances_too_many,
          .number = 70,
          .limit = 67},
         "M.TOML:5: advances list 70 names, ZOR.EXE 67: the file was made for other rules"},
        {{.file = "M.TOML", .line = 6, .fault = rules_text_fault::table_not_list, .table = "units"},
         "M.TOML:6: units must be a list of records"},
        {{.file = "M.TOML",
          .line = 6,
          .fault = rules_text_fault::record_not_table,
          .table = "terrain",
          .number = 2},
         "M.TOML:6: terrain record 2 must be a table { name = ..., ... }"},
        {{.file = "M.TOML",
          .line = 6,
          .fault = rules_text_fault::record_without_name,
          .table = "leaders",
          .number = 0},
         "M.TOML:6: leaders record 0 has no name"},
        {{.file = "M.TOML",
          .line = 7,
          .fault = rules_text_fault::index_out_of_range,
          .table = "units",
          .record = as_given,
          .value = number_value(-4),
          .limit = 27},
         "M.TOML:7: units \"Thorn\\x1bguard\": index -4 is not 0 to 27"},
        {{.file = "M.TOML",
          .line = 7,
          .fault = rules_text_fault::index_other_record,
          .table = "units",
          .record = as_given,
          .expected = thornguard,
          .number = 5},
         "M.TOML:7: units \"Thorn\\x1bguard\": record 5 is \"Thorn\\u0082guard\""},
        {{.file = "M.TOML",
          .line = 8,
          .fault = rules_text_fault::name_unknown,
          .table = "terrain",
          .record = bronze,
          .nearest = {"Bronze Hill", "Brine"}},
         "M.TOML:8: terrain \"Bronze\": no terrain type of that name; did you mean \"Bronze "
         "Hill\" or \"Brine\"?"},
        {{.file = "M.TOML",
          .line = 8,
          .fault = rules_text_fault::name_unknown,
          .table = "units",
          .record = bronze,
          .nearest = {"A", "B", "C"}},
         "M.TOML:8: units \"Bronze\": no unit of that name; did you mean \"A\", \"B\" or \"C\"?"},
        {{.file = "M.TOML",
          .line = 8,
          .fault = rules_text_fault::name_unknown,
          .table = "leaders",
          .record = bronze},
         "M.TOML:8: leaders \"Bronze\": no leader of that name"},
        {{.file = "M.TOML",
          .line = 9,
          .fault = rules_text_fault::name_ambiguous,
          .table = "improvements",
          .record = bronze,
          .number = 2},
         "M.TOML:9: improvements \"Bronze\": 2 improvements have that name; give its index too"},
        {{.file = "M.TOML",
          .line = 9,
          .fault = rules_text_fault::record_twice,
          .table = "units",
          .record = thornguard,
          .number = 4},
         "M.TOML:9: units \"Thorn\\u0082guard\": given twice (first on line 4)"},
        {{.file = "M.TOML",
          .line = 9,
          .fault = rules_text_fault::unknown_key,
          .table = "units",
          .record = thornguard,
          .key = "speed"},
         "M.TOML:9: units \"Thorn\\u0082guard\": unknown key \"speed\""},
        {{.file = "M.TOML",
          .line = 9,
          .fault = rules_text_fault::was_not_table,
          .table = "units",
          .record = thornguard},
         "M.TOML:9: units \"Thorn\\u0082guard\": was must be a table { key = value, ... } of the "
         "values the record replaces"},
        {{.file = "M.TOML",
          .line = 9,
          .fault = rules_text_fault::was_key_not_set,
          .table = "units",
          .record = thornguard,
          .key = "def"},
         "M.TOML:9: units \"Thorn\\u0082guard\": was gives def, a key the record does not set"},
        {{.file = "M.TOML",
          .line = 9,
          .fault = rules_text_fault::was_not_number,
          .table = "units",
          .record = thornguard,
          .key = "atk",
          .value = bronze},
         "M.TOML:9: units \"Thorn\\u0082guard\": was atk \"Bronze\" must be a whole number, as "
         "atk is"},
        {{.file = "M.TOML",
          .line = 9,
          .fault = rules_text_fault::was_not_text,
          .table = "units",
          .record = thornguard,
          .key = "tech",
          .value = number_value(3)},
         "M.TOML:9: units \"Thorn\\u0082guard\": was tech 3 must be a text, as tech is"},
        {{.file = "M.TOML",
          .line = 10,
          .fault = rules_text_fault::not_whole_number,
          .table = "units",
          .record = thornguard,
          .key = "def",
          .limit = 99},
         "M.TOML:10: units \"Thorn\\u0082guard\": def must be a whole number (0 to 99)"},
        {{.file = "M.TOML",
          .line = 10,
          .fault = rules_text_fault::below_zero,
          .table = "units",
          .record = thornguard,
          .key = "typ",
          .value = number_value(-1)},
         "M.TOML:10: units \"Thorn\\u0082guard\": typ -1 is below 0"},
        {{.file = "M.TOML",
          .line = 10,
          .fault = rules_text_fault::above_limit,
          .table = "units",
          .record = thornguard,
          .key = "atk",
          .value = number_value(120),
          .limit = 99},
         "M.TOML:10: units \"Thorn\\u0082guard\": atk 120 is above 99"},
        {{.file = "M.TOML",
          .line = 11,
          .fault = rules_text_fault::tech_not_text,
          .table = "improvements",
          .record = thornguard,
          .key = "tech"},
         "M.TOML:11: improvements \"Thorn\\u0082guard\": tech must be a text: an advance name or "
         "\"None\""},
        {{.file = "M.TOML",
          .line = 11,
          .fault = rules_text_fault::no_such_advance,
          .table = "improvements",
          .record = thornguard,
          .key = "tech",
          .value = as_given},
         "M.TOML:11: improvements \"Thorn\\u0082guard\": no advance named \"Thorn\\x1bguard\""},
        {{.file = "M.TOML",
          .line = 12,
          .fault = rules_text_fault::trait_not_held,
          .table = "leaders",
          .record = thornguard,
          .key = "trait1"},
         "M.TOML:12: leaders \"Thorn\\u0082guard\": has no trait1"},
        {{.file = "standard input",
          .line = 12,
          .fault = rules_text_fault::trait_unknown,
          .table = "leaders",
          .record = thornguard,
          .key = "trait3",
          .value = number_value(2),
          .number = 2},
         "standard input:12: leaders \"Thorn\\u0082guard\": trait3 2 is none of \"Civilized\", "
         "\"None\" or \"Militaristic\""},
    };
    // number and limit change their meaning with the fault, which these lines pin down. number is
    // the advance's place in advances_differ, the count of names in advances_too_many, the count
    // of matches in name_ambiguous and the line of the first record in record_twice. Suggestions
    // are joined by their count: two give "A or B", three give "A, B or C", none drops the
    // question.
    for (const error_case& c : errors) EXPECT_EQ(rules_text_error_line(c.e), c.line);

    // A conflict between two rules texts, so both sides have a line of their own: B.TOML:3 against
    // A\x1b.TOML:2. The key is printed on both sides, each time with that side's value, 7 here and
    // 6 there.
    rules_text_conflict between;
    between.file = "B.TOML";
    between.line = 3;
    between.table = "units";
    between.record = thornguard;
    between.key = "atk";
    between.value = number_value(7);
    between.other_file = "A\x1b.TOML";
    between.other_line = 2;
    between.other_value = number_value(6);
    rules_text_conflict with_game = between;
    with_game.with_game = true;
    with_game.key = "tech";
    with_game.value = bronze;
    // The value the text says it replaces. It appears as (was "None") after the new value, a part
    // that the conflict between two texts does not have.
    with_game.was = {value_form::text, "None"};
    with_game.other_file = "ZOR.EXE";
    // The game program has no lines to point at. With 0 here and with_game set, the other side
    // reads "ZOR.EXE: tech", without the line number that A\x1b.TOML:2 has.
    with_game.other_line = 0;
    // The quotes are part of the name itself. Since names are printed between quotes, those inside
    // must come out with a backslash, as "Sky \"Anchors\"", to keep the end of the name clear.
    with_game.other_value = {value_form::game_text, "Sky \"Anchors\""};
    EXPECT_EQ(rules_text_conflict_line(between),
              "B.TOML:3: units \"Thorn\\u0082guard\" atk 7 conflicts with A\\x1b.TOML:2: atk 6");
    EXPECT_EQ(rules_text_conflict_line(with_game),
              "B.TOML:3: units \"Thorn\\u0082guard\" tech \"Bronze\" (was \"None\") conflicts with "
              "ZOR.EXE: tech \"Sky \\\"Anchors\\\"\"");

    // IMPORT stopped by them: the count, and the way past those with the
    // game; every file named from where zoredit started, but standard input.
    problem conflicts = file_problem(problem_kind::rules_text_conflicts, "B.TOML");
    // The conflicts are printed in the order they are held, so the one with the game comes first.
    // It is also the one that the closing --ignore-was line refers to.
    conflicts.conflicts = {with_game, between};
    // from_start adds the folder to the names on both sides of each conflict: B.TOML becomes
    // game/B.TOML, and the game program on the other side becomes game/ZOR.EXE.
    conflicts = from_start({"game"}, conflicts);
    // The second argument is the game program's name for the closing lines, and it is passed with
    // its folder already in front, to match the names inside the conflicts. Where a caller leaves
    // it out, as in the batch command test, those lines say plain ZOR.EXE.
    EXPECT_EQ(import_failure_words(conflicts, "game/ZOR.EXE"),
              "game/B.TOML:3: units \"Thorn\\u0082guard\" tech \"Bronze\" (was \"None\") conflicts "
              "with game/ZOR.EXE: tech \"Sky \\\"Anchors\\\"\"\n"
              "game/B.TOML:3: units \"Thorn\\u0082guard\" atk 7 conflicts with game/A\\x1b.TOML:2: "
              "atk 6\n"
              "2 conflicts: game/ZOR.EXE not written\n"
              "IMPORT --ignore-was takes the files' values where game/ZOR.EXE changed them too\n");
    problem text_errors = file_problem(problem_kind::rules_text_errors, "standard input");
    // The last case comes from standard input and the first from M\x1b.TOML, so one call of
    // from_start meets both sorts of name. Adding a case at either end of the errors list changes
    // what is tested here.
    text_errors.text_errors = {errors.back().e, errors.front().e};
    text_errors = from_start({"game"}, text_errors);
    // For a problem with several text errors, problem_line gives the first one's line alone. The
    // comparison with the unchanged line also shows that "standard input" got no folder in front,
    // as it is not a file.
    EXPECT_EQ(problem_line(text_errors), errors.back().line);
    // from_start works on the raw name, so the escape byte is still a single byte here. If names
    // were escaped at this step, wording them later would escape the backslash form instead of the
    // real name.
    EXPECT_EQ(text_errors.text_errors.back().file, "game/M\x1b.TOML");
}

// What a start found of a write that was cut off: each finding's line,
// the journal and its file named from where zoredit started.
TEST(Words, RecoveryReports) {
    // error_number 0 stands for no system error, and it changes the sentence. target_gone with 0
    // says the journal was removed, with EACCES that it could not be. not_undone with 0 gives "the
    // file is read-only" as the reason, with ENOSPC the system's own words. The target holds an
    // escape byte so that its escaping is checked along the way.
    const auto found = [](recovery_finding finding, int error_number = 0) {
        recovery_report r;
        r.finding = finding;
        r.journal = ".zoredit-journal";
        r.target = "GAME\x1b.DAT";
        r.error_number = error_number;
        return r;
    };
    // Fills in all the facts whichever change is asked for, so the cases also show that a line
    // uses just its own. length prints 90 against 100 or 120, byte prints the offset 850, and
    // unreadable prints the error's words and no figure.
    const auto changed = [&found](file_change change, int error_number = 0) {
        recovery_report r = found(recovery_finding::changed_since, error_number);
        r.change = change;
        r.size = 90;
        r.old_size = 100;
        r.new_size = 120;
        r.offset = 850;
        return r;
    };
    struct case_ {
        recovery_report r;
        std::string line;
    };
    // Begins with a closing parenthesis because the three changed_since lines open one before
    // giving their detail. In the unreadable case the system's words have a pair of their own, so
    // two closing ones meet there.
    const std::string kept =
        "); nothing was put back and .zoredit-journal is kept; if the file is as you want it, "
        "remove the journal (rm .zoredit-journal)";
    // Two cases differ in nothing but the target. With a name the line says "writes to
    // GAME\x1b.DAT"; with an empty one it must still read as a sentence, and says "the file it
    // names". A folder in the journal's place is to be removed with rmdir, an implausible journal
    // with rm.
    const std::vector<case_> cases{
        {found(recovery_finding::journal_unreadable, EACCES),
         ".zoredit-journal: Permission denied"},
        {with_fact(found(recovery_finding::not_a_journal), &recovery_report::entry,
                   entry_kind::folder),
         ".zoredit-journal is a folder, not a journal of zoredit's; writes in place stay refused "
         "in this folder until it is removed (rmdir .zoredit-journal)"},
        {with_fact(found(recovery_finding::another_users), &recovery_report::owner,
                   std::int64_t{2000000001}),
         ".zoredit-journal belongs to user 2000000001, not to you: zoredit leaves it as it is, "
         "and writes to GAME\\x1b.DAT stay refused until its owner (user 2000000001) starts "
         "zoredit in this folder to undo the write it cut off"},
        {with_fact(with_fact(found(recovery_finding::another_users), &recovery_report::owner,
                             std::int64_t{2000000001}),
                   &recovery_report::target, std::string()),
         ".zoredit-journal belongs to user 2000000001, not to you: zoredit leaves it as it is, "
         "and writes to the file it names stay refused until its owner (user 2000000001) starts "
         "zoredit in this folder to undo the write it cut off"},
        {found(recovery_finding::not_plausible),
         ".zoredit-journal describes no write zoredit makes; it is left as it is (rm "
         ".zoredit-journal to clear it)"},
        {found(recovery_finding::target_gone),
         "GAME\\x1b.DAT: .zoredit-journal was left by a write to a file that is no longer there; "
         "it was removed"},
        {found(recovery_finding::target_gone, EACCES),
         "GAME\\x1b.DAT: .zoredit-journal was left by a write to a file that is no longer there, "
         "and it could not be removed (Permission denied)"},
        {found(recovery_finding::not_undone),
         "GAME\\x1b.DAT: a write that was cut off could not be undone (the file is read-only); "
         ".zoredit-journal is kept for the next start"},
        {found(recovery_finding::not_undone, ENOSPC),
         "GAME\\x1b.DAT: a write that was cut off could not be undone (No space left on device); "
         ".zoredit-journal is kept for the next start"},
        {changed(file_change::length),
         "GAME\\x1b.DAT: .zoredit-journal holds a write that was cut off, but the file changed "
         "since (it is 90 bytes long, where the write left 100 or 120" +
             kept},
        {changed(file_change::unreadable, EIO),
         "GAME\\x1b.DAT: .zoredit-journal holds a write that was cut off, but the file changed "
         "since (it could not be read back (Input/output error)" +
             kept},
        {changed(file_change::byte),
         "GAME\\x1b.DAT: .zoredit-journal holds a write that was cut off, but the file changed "
         "since (byte 850 holds neither what the write replaced nor what it wrote" +
             kept},
        {found(recovery_finding::undone),
         "GAME\\x1b.DAT: a write that was cut off has been undone; the file is as it was before "
         "it"},
        {found(recovery_finding::undone, EROFS),
         "GAME\\x1b.DAT: a write that was cut off has been undone, but .zoredit-journal could not "
         "be cleared (Read-only file system)"},
    };
    // recovery_words gives a sentence without a line break, so the caller has to add one, unlike
    // with problem_words.
    for (const case_& c : cases) EXPECT_EQ(recovery_words(c.r), c.line);
    // The recovery report has two names and both must get the folder, since its lines suggest
    // commands on the journal and speak of the target. As with a problem, the escape byte is left
    // alone until the report is worded.
    const recovery_report moved = from_start({"game"}, found(recovery_finding::undone));
    EXPECT_EQ(moved.journal, "game/.zoredit-journal");
    EXPECT_EQ(moved.target, "game/GAME\x1b.DAT");
}

// Tells apart how far a write got. Failures found before anything was touched end in "nothing was
// written", those taken back say so, and those not fully put back add what to do next. The
// refusals of a target name end in none of these.
TEST(Words, EachWriteFailureReadsAsBefore) {
    struct failure_line_case {
        problem p;
        std::string line;
    };
    // The base for three cases that differ in the advice. with_fact takes its argument by value,
    // so this constant can be used again for each without carrying over the advice of the case
    // before.
    const problem changed = file_problem(problem_kind::changed_on_disk, "ZOR.EXE");
    const problem journal = file_problem(problem_kind::journal_left, "G.DAT");
    // Kept apart because it is not the end of every line it occurs in. The advice after a changed
    // file and the hint to move a foreign backup away both follow it, so it holds no full stop.
    const std::string nothing = "; nothing was written";
    // Expected where left_torn is set, after journal_not_cleared as well as after a plain system
    // error. The journal_not_cleared case with the flag still says first that the write was taken
    // back.
    const std::string torn =
        "; the old bytes could not all be put back: start zoredit again in its folder to undo "
        "the write";
    // A name is escaped wherever it stands: A\x01.DAT appears twice in the read-only line, the
    // second time inside the chmod command. The refusals differ in whose spelling they use.
    // game_program prints ZOR.EXE though "zor.exe" was given, while saved_game_is_program repeats
    // the name as given.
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
        // The list holds bare lines, so one expected text serves both checks, this one and the one
        // with the empty line added.
        EXPECT_EQ(problem_line(c.p), c.line);
        // A batch command leaves the empty line after a file's error.
        EXPECT_EQ(problem_words(c.p), c.line + "\n\n");
    }
}

// The braces stand for the names of the rules texts, the number of values, the number of records
// and the backup's name, in that order. The two numbers are adjacent, so swapping them would still
// compile.
TEST(Words, OutcomesOfTheBatchCommands) {
    EXPECT_EQ(dumped_words("R.TXT"), "Dumped to R.TXT\n");
    EXPECT_EQ(saved_words("M.DAT"), "Data written to M.DAT\n");
    EXPECT_EQ(exported_words("M.TOML"), "Exported to M.TOML\n");
    EXPECT_EQ(import_words({{"M.TOML"}, 0, 0, ""}), "M.TOML: no changes; ZOR.EXE not written\n");
    // Values and records take their plural separately. Here both are singular, below both are
    // plural, and the case with two texts has 2 values in 1 record.
    EXPECT_EQ(import_words({{"M.TOML"}, 1, 1, ""}),
              "M.TOML: 1 value changed in 1 record; ZOR.EXE updated\n");
    // A backup's name adds a second line, and an empty one adds nothing.
    EXPECT_EQ(import_words({{"M.TOML"}, 3, 2, "ZOR.BAK"}),
              "M.TOML: 3 values changed in 2 records; ZOR.EXE updated\n"
              "Backup of ZOR.EXE written to ZOR.BAK\n");
    // Several rules texts applied together get one line and one count, with their names joined by
    // commas. Standard input is listed like a file.
    EXPECT_EQ(import_words({{"A.TOML", "standard input"}, 2, 1, ""}),
              "A.TOML, standard input: 2 values changed in 1 record; ZOR.EXE updated\n");
    // The errors of a text are followed by a line saying that the game program was not written,
    // and it names the problem's own file. The system error after it gets no such line and ends in
    // an empty line instead.
    EXPECT_EQ(import_failure_words(with_errors(1)),
              numbered_lines(1) + "M.TOML: ZOR.EXE not written\n");
    EXPECT_EQ(import_failure_words(system_problem("M.TOML", ENOENT)),
              "M.TOML: No such file or directory\n\n");
    // Zero values changed has a sentence of its own instead of "0 values changed". The struct
    // holds the file, the number of values and the backup's name; records are not counted for a
    // saved game.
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
    // The third member is the flag for a file that already held the values, and it selects the
    // sentence. The numbers before it do not show in this note: 3 values in 2 records read just
    // "ZOR.EXE updated".
    EXPECT_EQ(update_note({0, 0, true, ""}),
              "ZOR.EXE already holds these rules; nothing was written");
    EXPECT_EQ(update_note({3, 2, false, ""}), "ZOR.EXE updated");
    // The note is one string, so the backup follows as a second sentence after a full stop.
    // saved_units_note returns a list instead and gives the backup an entry of its own.
    EXPECT_EQ(update_note({3, 2, false, "ZOR.BAK"}),
              "ZOR.EXE updated. Backup of ZOR.EXE written to ZOR.BAK");
    using lines = std::vector<std::string>;
    // Unlike update_note, this one prints the numbers, and the second is worded as units: 3 values
    // in 2 units.
    EXPECT_EQ(saved_units_note({"ZORIL0.SVE", 3, 2, false, ""}),
              lines{"ZORIL0.SVE updated: 3 values in 2 units"});
    // The outer parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces. Without them EXPECT_EQ would be given three arguments. The lists with a
    // single line hold no comma and do without.
    EXPECT_EQ(saved_units_note({"ZORIL0.SVE", 1, 1, false, "ZORIL0.SVE.BAK"}),
              (lines{"ZORIL0.SVE updated: 1 value in 1 unit",
                     "Backup of ZORIL0.SVE written to ZORIL0.SVE.BAK"}));
    // The flag decides the sentence, but the backup's line depends on the backup's name alone. The
    // case below has the flag set and a backup, and expects both lines.
    EXPECT_EQ(saved_units_note({"ZORIL0.SVE", 0, 0, true, ""}),
              lines{"ZORIL0.SVE already holds these values; nothing was written"});
    // A name is shown escaped, once.
    EXPECT_EQ(saved_units_note({"a\x1b.sve", 0, 0, true, "a\x1b.sve.BAK"}),
              (lines{"a\\x1b.sve already holds these values; nothing was written",
                     "Backup of a\\x1b.sve written to a\\x1b.sve.BAK"}));
}

// The main menu's line while values wait for Update; none, no line.
TEST(Words, ChangesWaitingForUpdate) {
    // "it" and "them" follow the number of values, not of records: {2, 1} reads "2 values changed
    // in 1 record; Update writes them". With {0, 0} the result is an empty string.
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

// term is optional because a variable that is not set and one set to an empty string are different
// cases with different words. A plain string could not tell them apart.
struct unusable_case {
    std::optional<std::string> term;
    std::string words;
};

// Which terminal could not be used, and the next step for each.
TEST(Words, UnusableTerminalSaysWhatToDoNext) {
    // The shared end of the first two messages, where there is no name to go by. It starts with a
    // comma because it continues their sentence. The third case has a name that the terminal
    // database does not know, so its advice is to install an entry or choose another name.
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
    // value_or supplies a label for the unset case, as an empty optional has no value to stream.
    for (const unusable_case& c : cases)
        EXPECT_EQ(messages::unusable_terminal(c.term), c.words) << c.term.value_or("(unset)");
}

// With -C, names as the user finds them from where zoredit started.
TEST(Words, NamesFromTheStartingFolder) {
    // Without a folder the name comes back just as given, and even the leading "./" stays. With
    // folders in front, as two lines further down, that "./" is dropped.
    EXPECT_EQ(shown_from_start({}, "./-x.txt"), "./-x.txt");
    EXPECT_EQ(shown_from_start({"game2"}, "ZOR.EXE"), "game2/ZOR.EXE");
    // Folders add up in the order given, as repeated -C options do. "a/" brings its own slash,
    // which is not doubled, so the result is a/b/x.txt.
    EXPECT_EQ(shown_from_start({"a/", "b"}, "./x.txt"), "a/b/x.txt");
    // The ".." cancels the folder before it: game/../mod.toml is shown as mod.toml, the shorter
    // name for the same place seen from the start.
    EXPECT_EQ(shown_from_start({"game"}, "../mod.toml"), "mod.toml");
    // An absolute folder discards those before it, so "a" has no part in the result. In the next
    // case an absolute name discards the folders in the same way.
    EXPECT_EQ(shown_from_start({"a", "/abs"}, "x"), "/abs/x");
    EXPECT_EQ(shown_from_start({"a"}, "/tmp/x"), "/tmp/x");
}

}  // namespace
}  // namespace zor
