/*
 * Feeds tables of command lines to the parser and compares the fields it hands back. Options
 * before the command word are taken out, an offset may come next, then the command word and the
 * files it takes; what is left over is either listed as ignored or refuses the line. A line that
 * cannot run carries its message in refusal. The checks are EXPECT, so one failing row does not
 * hide the others, and shown_words names the row in the failure.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace zor {
namespace {

struct offset_case {
    const char* text;
    std::int32_t value;
};

// A number beyond 32 bits keeps its low 32 bits, read as signed. 4294967297 is 2^32 + 1 and gives
// 1; 99999999999 less 23 times 2^32 leaves 1215752191. Text without a leading number gives 0, the
// same as a typed 0, so a caller cannot tell them apart by this result alone.
TEST(ParseOffset, TakesDecimalNumbersTheWayTheCLibraryDoes) {
    const offset_case cases[] = {
        {"151083", 151083},
        {" \t 42", 42},  // leading blanks and tabs
        {"+7", 7},
        {"-3", -3},
        {"12abc", 12},  // stops at the first non-digit
        {"abc", 0},     // no digits
        {"", 0},
        {"+-5", 0},   // one sign only
        {"- 5", 0},   // no blank after the sign
        {"0x10", 0},  // no hexadecimal form
        {"2147483647", INT_MAX},
        {"2147483648", INT_MIN},  // beyond 32 bits: wraps
        {"4294967295", -1},
        {"4294967297", 1},
        {"-2147483649", INT_MAX},
        {"99999999999", 1215752191},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_offset(c.text), c.value) << '"' << c.text << '"';
    }
}

// The words as a failure names them: [DUMP][x.txt].
std::string shown_words(const std::vector<std::string>& args) {
    std::string shown;
    for (const auto& arg : args) shown += "[" + arg + "]";
    return shown;
}

struct line_case {
    std::vector<std::string> args;
    // -1 means that no offset was taken. A lone 0 or a word that is no number gives it too.
    std::int32_t rules_offset;
    batch_command command;
    std::vector<std::string> files;
};

// The command word counts whatever its case but only in full: Dump is dump, while DUM and DUMPS
// are none. How many files are kept depends on the command: DUMP keeps one, APPLY keeps three of
// three. UNDO --redo comes back as redo.
TEST(ParseCommandLine, FollowsTheArgumentRules) {
    using enum batch_command;
    // Rows that expect none mix lines that run without a command, such as 151083 alone, with lines
    // that are refused, such as DUMPS x.txt. The request is not checked here, so the refusal table
    // below has to tell them apart. A version word is not a file: DIFF @-1 has no files, but @x is
    // no version and stays a file name. RESTORE needs the @, so its plain 2 leaves even z.sve out
    // of the files.
    const line_case cases[] = {
        {{}, -1, none, {}},
        {{"151083"}, 151083, none, {}},
        {{"0"}, -1, none, {}},
        {{"abc"}, -1, none, {}},
        {{"dump", "rules.txt"}, -1, dump, {"rules.txt"}},
        {{"151083", "SAVE", "my.dat"}, 151083, save, {"my.dat"}},
        {{"Load", "my.dat"}, -1, load, {"my.dat"}},
        {{"LOAD"}, -1, load, {}},
        {{"151083", "LOAD"}, 151083, load, {}},
        {{"Export", "rules.toml"}, -1, export_text, {"rules.toml"}},
        {{"151083", "import", "rules.toml"}, 151083, import_text, {"rules.toml"}},
        {{"DIFF", "other.exe", "more"}, -1, diff, {"other.exe"}},
        {{"apply"}, -1, apply, {}},
        {{"APPLY", "a.sve", "b.sve", "c.sve"}, -1, apply, {"a.sve", "b.sve", "c.sve"}},
        // The game program is refused by the program, by any path to it.
        {{"SAVE", "zor.exe"}, -1, save, {"zor.exe"}},
        // 0 is no offset: before a command it refuses the line (below), so
        // no command is taken.
        {{"0", "DUMP", "x.txt"}, -1, none, {}},
        {{"abc", "DUMP", "x.txt"}, -1, none, {}},
        {{"0", "EXPORT", "x.toml"}, -1, none, {}},
        {{"12abc", "DUMP", "x.txt"}, 12, dump, {"x.txt"}},
        {{"4294967297", "DUMP", "x.txt"}, 1, dump, {"x.txt"}},
        {{"DUMP", "x.txt", "extra"}, -1, dump, {"x.txt"}},
        {{"Dump", "x.txt"}, -1, dump, {"x.txt"}},
        {{"DUMPS", "x.txt"}, -1, none, {}},
        {{"DUM", "x.txt"}, -1, none, {}},
        {{"151083", "x.txt"}, 151083, none, {}},
        // The name stays as typed, folders and all: the command looks it up.
        {{"save", "d\xc3\xa9j\xc3\xa0-1.bin"}, -1, save, {"d\xc3\xa9j\xc3\xa0-1.bin"}},
        {{"DUMP", "/tmp/Sub/abs.txt"}, -1, dump, {"/tmp/Sub/abs.txt"}},
        // The history's commands stand in the same table.
        {{"history"}, -1, history, {}},
        {{"151083", "HISTORY", "z.sve"}, 151083, history, {"z.sve"}},
        {{"UNDO", "--redo", "z.sve"}, -1, redo, {"z.sve"}},
        {{"REDO"}, -1, redo, {}},
        {{"RESTORE", "@2", "z.sve"}, -1, restore, {"z.sve"}},
        {{"RESTORE", "2", "z.sve"}, -1, restore, {}},
        {{"DIFF", "@-1"}, -1, diff, {}},
        {{"DIFF", "@x"}, -1, diff, {"@x"}},
    };
    for (const auto& c : cases) {
        const std::string shown = shown_words(c.args);
        const command_line line = parse_command_line(c.args);
        EXPECT_EQ(line.rules_offset, c.rules_offset) << shown;
        EXPECT_EQ(line.command, c.command) << shown;
        EXPECT_EQ(line.files, c.files) << shown;
    }
}

struct unused_case {
    std::vector<std::string> args;
    std::vector<std::string> ignored;
};

// What happens is the rules above; these are the words it leaves unused.
TEST(ParseCommandLine, NamesTheWordsItLeavesUnused) {
    const unused_case cases[] = {
        {{"DUMP", "x.txt"}, {}},
        {{"DUMP", "x.txt", "extra"}, {"extra"}},
        {{"151083", "save", "my.dat", "a", "b"}, {"a", "b"}},
        {{"load", "my.dat", "extra"}, {"extra"}},
        {{"EXPORT", "r.toml", "x", "y"}, {"x", "y"}},
        {{"APPLY", "a.sve", "b.sve"}, {}},
        {{"151083"}, {}},
    };
    for (const auto& c : cases) {
        const command_line line = parse_command_line(c.args);
        // Leftover words do not stop these commands: the line still runs and lists them. HISTORY,
        // UNDO, REDO and RESTORE refuse the line instead.
        EXPECT_EQ(line.request, program_request::run) << shown_words(c.args);
        EXPECT_EQ(line.ignored_words, c.ignored) << shown_words(c.args);
    }
}

// The base of EXPORT --changes is either a version or a file, so at most one of base_version and
// base_file is set in a row; 0 and the empty string mean not given.
struct flag_case {
    std::vector<std::string> args;
    std::vector<std::string> files;
    bool changes;
    long base_version;
    std::string base_file;
    bool ignore_was;
    std::vector<std::string> ignored;
};

// EXPORT --changes [BASE] file and IMPORT --ignore-was file...: the flag
// anywhere after its command, the base the first of two words.
TEST(ParseCommandLine, TakesExportChangesAndItsBaseAndImportIgnoreWas) {
    // With --changes, two words are base and file, and one word is the file unless it is a
    // version: @1 alone sets the base and leaves the files empty. ZOR.BAK mod.toml x gives base
    // ZOR.BAK, file mod.toml and the leftover x. Without the flag, a.toml b.toml keeps a.toml as
    // the file and ignores b.toml. IMPORT keeps both its files, and its flag may come last.
    const flag_case cases[] = {
        {{"EXPORT", "--changes", "mod.toml"}, {"mod.toml"}, true, 0, "", false, {}},
        {{"export", "--changes", "@2", "mod.toml"}, {"mod.toml"}, true, 2, "", false, {}},
        {{"EXPORT", "--changes", "@-1", "-"}, {"-"}, true, -1, "", false, {}},
        {{"EXPORT", "--changes", "ZOR.BAK", "mod.toml", "x"},
         {"mod.toml"},
         true,
         0,
         "ZOR.BAK",
         false,
         {"x"}},
        {{"EXPORT", "../other", "--changes", "mod.toml"},
         {"mod.toml"},
         true,
         0,
         "../other",
         false,
         {}},
        {{"EXPORT", "--changes"}, {}, true, 0, "", false, {}},
        // The file forgotten: the version is no file's name.
        {{"EXPORT", "--changes", "@1"}, {}, true, 1, "", false, {}},
        {{"EXPORT", "a.toml", "b.toml"}, {"a.toml"}, false, 0, "", false, {"b.toml"}},
        {{"IMPORT", "--ignore-was", "a.toml", "b.toml"},
         {"a.toml", "b.toml"},
         false,
         0,
         "",
         true,
         {}},
        {{"IMPORT", "a.toml", "--ignore-was"}, {"a.toml"}, false, 0, "", true, {}},
    };
    for (const flag_case& c : cases) {
        const std::string shown = shown_words(c.args);
        const command_line line = parse_command_line(c.args);
        EXPECT_EQ(line.request, program_request::run) << shown;
        EXPECT_EQ(line.files, c.files) << shown;
        EXPECT_EQ(line.changes, c.changes) << shown;
        EXPECT_EQ(line.base_version, c.base_version) << shown;
        EXPECT_EQ(line.base_file, c.base_file) << shown;
        EXPECT_EQ(line.ignore_was, c.ignore_was) << shown;
        EXPECT_EQ(line.ignored_words, c.ignored) << shown;
    }
    // Each flag is its command's own.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"IMPORT", "--changes", "a.toml"},
                                               {"DIFF", "--changes", "a.toml"},
                                               {"EXPORT", "--ignore-was", "a.toml"}}) {
        // The flag stands second in these lines, which is why the expected message quotes args[1].
        const command_line line = parse_command_line(args);
        EXPECT_EQ(line.request, program_request::refused) << shown_words(args);
        EXPECT_EQ(line.refusal,
                  "zoredit: unknown option '" + args[1] + "' (zoredit --help lists the commands)\n")
            << shown_words(args);
    }
}

struct refusal_case {
    std::vector<std::string> args;
    // not_a_command is for a word in the command's place that is none; refused is for a number
    // below 1 with words after it, one word too many, or an unknown option. run goes with an empty
    // refusal.
    program_request request;
    std::string refusal;
};

// Where a command word may stand, a word that is none (and no offset) is
// refused with the command it most likely meant; so is a second file after
// a command of the history, which takes one at most.
TEST(ParseCommandLine, RefusesWordsItCannotTake) {
    using enum program_request;
    const std::string lists = " (zoredit --help lists them)\n";
    const std::string lists_commands = " (zoredit --help lists the commands)\n";
    // Some rows pin down which check wins. In 0 histroy the message is about the number, not the
    // misspelt word, and in -C game 0 the option is out already, so 0 counts as standing alone and
    // runs. After an offset the next word must be a command, so 200 is refused there. An escape
    // byte in a word comes back as the text \x1b, which a terminal prints instead of obeying. UNDO
    // --redo parses to redo, yet the message names UNDO, the word that was typed.
    const refusal_case cases[] = {
        {{"histroy"},
         not_a_command,
         "zoredit: 'histroy' is not a command; did you mean HISTORY?" + lists},
        {{"EXPROT", "mod2.toml"},
         not_a_command,
         "zoredit: 'EXPROT' is not a command; did you mean EXPORT?" + lists},
        {{"dumb", "x.txt"},
         not_a_command,
         "zoredit: 'dumb' is not a command; did you mean DUMP?" + lists},
        {{"DUMPS", "x.txt"},
         not_a_command,
         "zoredit: 'DUMPS' is not a command; did you mean DUMP?" + lists},
        {{"restroe", "@2"},
         not_a_command,
         "zoredit: 'restroe' is not a command; did you mean RESTORE?" + lists},
        {{"help"}, not_a_command, "zoredit: 'help' is not a command" + lists},
        {{"abc", "DUMP", "o.txt"}, not_a_command, "zoredit: 'abc' is not a command" + lists},
        {{"game1"}, not_a_command, "zoredit: 'game1' is not a command" + lists},
        {{"151083", "dmup", "x.txt"},
         not_a_command,
         "zoredit: 'dmup' is not a command; did you mean DUMP?" + lists},
        {{"151083", "200"}, not_a_command, "zoredit: '200' is not a command" + lists},
        {{"x\x1b[2J"}, not_a_command, "zoredit: 'x\\x1b[2J' is not a command" + lists},
        {{"0x244E3", "DUMP", "o.txt"},
         not_a_command,
         "zoredit: '0x244E3' is not an offset: offsets are decimal numbers" + lists_commands},
        {{"0x244E3"},
         not_a_command,
         "zoredit: '0x244E3' is not an offset: offsets are decimal numbers" + lists_commands},
        {{"0x10", "DUMP", "o.txt"},
         not_a_command,
         "zoredit: '0x10' is not an offset: offsets are decimal numbers" + lists_commands},
        // A number of 0 or less alone opens the editor without an offset;
        // with words after it the command would not run, so it is refused.
        {{"0", "DUMP", "x.txt"},
         refused,
         "zoredit: '0' is not an offset: offsets are 1 or more" + lists_commands},
        {{"+0", "SAVE", "x.dat"},
         refused,
         "zoredit: '+0' is not an offset: offsets are 1 or more" + lists_commands},
        {{"-5", "DUMP", "x.txt"},
         refused,
         "zoredit: '-5' is not an offset: offsets are 1 or more" + lists_commands},
        {{"0", "histroy"},
         refused,
         "zoredit: '0' is not an offset: offsets are 1 or more" + lists_commands},
        {{"0"}, run, ""},
        {{"-5"}, run, ""},
        {{" +0"}, run, ""},
        {{"-C", "game", "0"}, run, ""},
        {{"HISTORY", "a.sve", "b.sve"},
         refused,
         "zoredit: HISTORY takes one saved game at most; 'b.sve' is one word too many\n"},
        {{"undo", "a.sve", "extra"},
         refused,
         "zoredit: UNDO takes one saved game at most; 'extra' is one word too many\n"},
        {{"UNDO", "--redo", "a.sve", "b"},
         refused,
         "zoredit: UNDO takes one saved game at most; 'b' is one word too many\n"},
        {{"REDO", "a.sve", "b"},
         refused,
         "zoredit: REDO takes one saved game at most; 'b' is one word too many\n"},
        {{"RESTORE", "@2", "a.sve", "b"},
         refused,
         "zoredit: RESTORE takes one saved game at most; 'b' is one word too many\n"},
        {{"DIFF", "@-1", "a.sve", "b"},
         refused,
         "zoredit: DIFF takes one saved game at most; 'b' is one word too many\n"},
        {{"HISTORY", "a.sve"}, run, ""},
        {{"RESTORE", "2", "a.sve"}, run, ""},  // RESTORE itself says what it needs
    };
    for (const refusal_case& c : cases) {
        const command_line line = parse_command_line(c.args);
        EXPECT_EQ(line.request, c.request) << shown_words(c.args);
        // Compared for run rows as well, where it must be empty. The match is exact, newline
        // included, so new wording in the parser has to be repeated here.
        EXPECT_EQ(line.refusal, c.refusal) << shown_words(c.args);
    }
}

struct nearest_case {
    const char* typed;
    const char* meant;  // "" for none
};

// Case does not count, and a letter missing (rdo), wrong (undp) or swapped with its neighbour
// (histroy) still finds the command. Words further off, such as help and zoredit, must give
// nothing, or a refusal would suggest an unrelated command.
TEST(NearestCommandWord, OnlyACommandWithinASlipOrTwo) {
    const nearest_case cases[] = {
        {"histroy", "HISTORY"},
        {"HISTOR", "HISTORY"},
        {"exprot", "EXPORT"},
        {"imprt", "IMPORT"},
        {"aply", "APPLY"},
        {"undp", "UNDO"},
        {"rdo", "REDO"},
        {"lod", "LOAD"},
        {"help", ""},
        {"abc", ""},
        {"x", ""},
        {"zoredit", ""},
    };
    for (const nearest_case& c : cases) {
        // No match is an empty optional, which value_or turns into the empty string the table uses
        // for none.
        const std::optional<std::string_view> meant = nearest_command_word(c.typed);
        EXPECT_EQ(meant.value_or(""), c.meant) << c.typed;
    }
}

struct option_case {
    std::vector<std::string> args;
    program_request request;
    // One entry for each -C or --directory, in the order given; a later one does not replace an
    // earlier one.
    std::vector<std::string> folders;
    std::vector<std::string> words;  // what the commands read once the options are out
    std::string refusal;
};

// Options stand before the command word, anywhere there; after it only "-"
// and UNDO's --redo begin with '-', and --help and --version still answer.
TEST(ParseCommandLine, TakesOptionsBeforeTheCommandAndRefusesUnknownOnes) {
    using enum program_request;
    const std::string lists = " (zoredit --help lists the commands)\n";
    // A folder option takes the next word whatever it looks like, so -C -odd names the folder
    // -odd. --directory=name carries its value in the same word, but -Cgame is unknown. The first
    // word that decides wins: -h --bogus is help, --bogus --help is refused. -3 is a number where
    // the offset may stand, but an unknown option once 151083 has taken that place. A lone - is a
    // file word after DUMP, while in the command's place it is refused as no command.
    const option_case cases[] = {
        {{"-C", "game", "DUMP", "-"}, run, {"game"}, {"DUMP", "-"}, ""},
        {{"--directory", "a", "-C", "b", "151083"}, run, {"a", "b"}, {"151083"}, ""},
        {{"--directory=my game", "DIFF", "x"}, run, {"my game"}, {"DIFF", "x"}, ""},
        {{"-C", "-odd"}, run, {"-odd"}, {}, ""},
        {{"151083", "-C", "g", "DIFF", "@-1"}, run, {"g"}, {"151083", "DIFF", "@-1"}, ""},
        {{"UNDO", "--redo", "ZORIL0.SVE"}, run, {}, {"UNDO", "--redo", "ZORIL0.SVE"}, ""},
        {{"undo", "--redo"}, run, {}, {"undo", "--redo"}, ""},
        {{"-"},
         not_a_command,
         {},
         {},
         "zoredit: '-' is not a command (zoredit --help lists them)\n"},
        {{"0", "--help"}, help, {}, {"0"}, ""},
        {{"0", "-C", "g"}, run, {"g"}, {"0"}, ""},
        {{"-h", "--bogus"}, help, {}, {}, ""},
        {{"151083", "--help"}, help, {}, {"151083"}, ""},
        {{"DUMP", "x", "--version"}, version, {}, {}, ""},
        {{"--bogus", "--help"}, refused, {}, {}, "zoredit: unknown option '--bogus'" + lists},
        {{"-C"}, refused, {}, {}, "zoredit: -C needs the name of a folder after it" + lists},
        {{"-Cgame"}, refused, {}, {}, "zoredit: unknown option '-Cgame'" + lists},
        {{"--directory"},
         refused,
         {},
         {},
         "zoredit: --directory needs the name of a folder after it" + lists},
        // A negative number where the offset stands is a number, not an option.
        {{"-3"}, run, {}, {"-3"}, ""},
        {{"151083", "-3"}, refused, {}, {}, "zoredit: unknown option '-3'" + lists},
        {{"REDO", "--redo"}, refused, {}, {}, "zoredit: unknown option '--redo'" + lists},
        {{"DUMP", "--", "x"}, refused, {}, {}, "zoredit: unknown option '--'" + lists},
        {{"abc", "-x\x1b"}, refused, {}, {}, "zoredit: unknown option '-x\\x1b'" + lists},
    };
    for (const option_case& c : cases) {
        const std::string shown = shown_words(c.args);
        const command_line line = parse_command_line(c.args);
        EXPECT_EQ(line.request, c.request) << shown;
        EXPECT_EQ(line.folders, c.folders) << shown;
        // Only a line that runs has its words compared, so the list given for 0 --help is not
        // checked, nor are the empty ones on rows such as DUMP x --version.
        if (c.request == run) {
            EXPECT_EQ(line.words, c.words) << shown;
        }
        EXPECT_EQ(line.refusal, c.refusal) << shown;
    }
}

}  // namespace
}  // namespace zor
