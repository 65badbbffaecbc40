// The real program's reports as the reader gets them: a report that could
// not be written is a failure, every word printed is escaped, and running
// out of memory ends with a reason instead of an abort.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "game_bytes.h"
#include "rules/rules_region.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::game_folder;
using testing::program_result;

// zoredit run through sh, so that a test can redirect its standard output
// (`shell_before` runs first, e.g. a ulimit); standard error is collected.
program_result run_through_shell(const game_folder& game, const std::string& shell_before,
                                 const std::string& redirect,
                                 const std::vector<std::string>& args) {
    std::vector<std::string> argv{"sh", "-c", shell_before + "exec \"$0\" \"$@\" " + redirect,
                                  ZOREDIT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing::run_with_deadline(game.path(), argv, std::chrono::seconds(30),
                                      testing::error_output::collected);
}

// A rules text that changes one value of ZOR.EXE's second unit.
std::string one_change_text(const game_folder& game) {
    rules_model model;
    std::ostringstream ignored;
    EXPECT_TRUE(read_rules_region(model, game.file("ZOR.EXE")));
    const unit_rec& unit = model.unit_table[1];
    return "format = 1\nunits = [ { name = \"" + std::string(text_of(unit.name)) +
           "\", atk = " + std::to_string((unit.atk + 1) % 10) + " } ]\n";
}

TEST(BatchOutput, AReportThatCouldNotBeWrittenIsAFailure) {
    struct output_case {
        std::vector<std::string> args;
        int status;  // with standard output on /dev/full
    };
    const output_case cases[] = {
        {{"DIFF", "one.toml"}, 2}, {{"IMPORT", "one.toml"}, 1}, {{"APPLY", "ZORIL0.SVE"}, 1},
        {{"EXPORT", "x.toml"}, 1}, {{"DUMP", "-"}, 1},          {{"DUMP", "x.txt"}, 1},
        {{"--help"}, 1},           {{"SAVE", "-"}, 1},
    };
    for (const output_case& c : cases) {
        game_folder game;
        ASSERT_EQ(game.run_zoredit({"EXPORT", "same.toml"}).exit_status, 0);
        game.folder.write_text("one.toml", one_change_text(game));
        const program_result result = run_through_shell(game, "", ">/dev/full", c.args);
        EXPECT_EQ(result.exit_status, c.status) << c.args[0] << " " << result.output;
        EXPECT_NE(result.output.find("zoredit: standard output could not be written"),
                  std::string::npos)
            << c.args[0] << " " << result.output;
    }
}

TEST(BatchOutput, AReportThatWasWrittenOrWasEmptyKeepsItsStatus) {
    game_folder game;
    ASSERT_EQ(game.run_zoredit({"EXPORT", "same.toml"}).exit_status, 0);
    game.folder.write_text("one.toml", one_change_text(game));
    const program_result differs = run_through_shell(game, "", ">/dev/null", {"DIFF", "one.toml"});
    EXPECT_EQ(differs.exit_status, 1);
    EXPECT_EQ(differs.output, "");
    // No difference, no line to write: nothing failed.
    const program_result same = run_through_shell(game, "", ">/dev/full", {"DIFF", "same.toml"});
    EXPECT_EQ(same.exit_status, 0) << same.output;
    EXPECT_EQ(same.output, "");
}

TEST(BatchOutput, WordsFromTheCommandLineAreEscaped) {
    game_folder game;
    struct escape_case {
        std::vector<std::string> args;
        std::string expected_in_output;
    };
    const escape_case cases[] = {
        {{"DUMP", "x.txt", "x\x1b[2Jy"}, "zoredit: ignoring 'x\\x1b[2Jy'\n"},
        {{"EXPORT", "x.toml", "a\x07\x7f"}, "zoredit: ignoring 'a\\x07\\x7f'\n"},
        {{"0\x1b]0;t\x07", "DUMP", "x.txt"}, "zoredit: '0\\x1b]0;t\\x07' is not an offset"},
        {{"\x1b[H", "DUMP", "x.txt"}, "zoredit: '\\x1b[H' is not a command"},
        {{"HISTORY", "a.sve", "b\x1b[2J"}, "'b\\x1b[2J' is one word too many"},
        {{"DUMP", "x.txt",
          "c\x9b"
          "31m"},
         "zoredit: ignoring 'c\\x9b31m'\n"},
    };
    for (const escape_case& c : cases) {
        const program_result result = run_through_shell(game, "", "", c.args);
        EXPECT_NE(result.output.find(c.expected_in_output), std::string::npos) << result.output;
        for (const char byte : result.output) {
            const auto code = static_cast<unsigned char>(byte);
            EXPECT_TRUE(code == '\n' || (code >= 32 && code != 127 && (code < 128 || code >= 160)))
                << result.output;
        }
    }
}

TEST(BatchOutput, RunningOutOfMemoryEndsWithAReason) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit under a ulimit";
#else
    game_folder game;
    // A program file within the size zoredit takes, but larger than the
    // memory this run may have: reading it whole cannot succeed.
    std::filesystem::resize_file(game.file("ZOR.EXE"), 15 * 1024 * 1024);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"DUMP", "x.txt"}, std::vector<std::string>{"DIFF", "x.toml"}}) {
        const program_result result = run_through_shell(game, "ulimit -v 12000; ", "", args);
        EXPECT_EQ(result.exit_status, args[0] == "DIFF" ? 2 : 1) << result.output;
        EXPECT_NE(result.output.find("zoredit: out of memory\n"), std::string::npos)
            << result.output;
        EXPECT_FALSE(game.folder.exists("X.TXT"));
    }
#endif
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// APPLY's line for one saved game reaches a pipe while the next saved game
// is still being waited for (here: another writer holds its folder), not
// only when the run ends.
TEST(BatchOutput, ApplyTellsOfEachSavedGameAsSoonAsItIsDone) {
    testing::game_folder game;
    std::filesystem::create_directory(game.file("B"));
    std::filesystem::copy_file(game.file("ZORIL0.SVE"), game.file("B/ZORIL0.SVE"));
    const std::string script =
        "flock B -c 'touch held; sleep 3' & "
        "while [ ! -e held ]; do sleep 0.05; done; "
        "( echo $BASHPID > zoredit.pid; exec \"$0\" APPLY ZORIL0.SVE B/ZORIL0.SVE ) | "
        "{ IFS= read -r first; "
        "  if kill -0 \"$(cat zoredit.pid)\" 2>/dev/null; then echo \"running: $first\"; "
        "  else echo \"ended: $first\"; fi; cat >/dev/null; }; wait";
    const testing::program_result result = testing::run_with_deadline(
        game.path(), {"bash", "-c", script, ZOREDIT_BINARY}, std::chrono::seconds(30));
    EXPECT_EQ(result.output.substr(0, std::string("running: ZORIL0.SVE: ").size()),
              "running: ZORIL0.SVE: ")
        << result.output;
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// A reader that is gone before zoredit writes (`zoredit DUMP - | true`).
TEST(BatchOutput, AClosedPipeIsAFailureToldOnStandardError) {
    testing::game_folder game;
    int report[2];
    int errors[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(errors), 0);
    ::close(report[0]);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(report[1], STDOUT_FILENO);
        ::dup2(errors[1], STDERR_FILENO);
        ::close(errors[0]);
        if (::chdir(game.path().c_str()) != 0) ::_exit(126);
        ::execl(ZOREDIT_BINARY, ZOREDIT_BINARY, "DUMP", "-", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(report[1]);
    ::close(errors[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(errors[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The reason is told only when the last flush failed; here the first
    // write may already have.
    EXPECT_EQ(said.rfind("zoredit: standard output could not be written", 0), 0U) << said;
    EXPECT_EQ(said.back(), '\n');
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// `zoredit EXPORT - > mod.toml` where ZOR.EXE cannot be used: the reason
// goes to standard error, and nothing but a report reaches the file.
TEST(BatchOutput, ReportsOnStandardOutputKeepMessagesOut) {
    testing::game_folder game;
    std::filesystem::remove(game.file("ZOR.EXE"));
    for (const char* command : {"EXPORT", "DUMP", "SAVE"}) {
        const program_result result = run_through_shell(game, "", ">report.txt", {command, "-"});
        EXPECT_EQ(result.exit_status, 1) << command;
        EXPECT_EQ(game.folder.read_text("report.txt"), "") << command;
        EXPECT_NE(result.output.find("ZOR.EXE: No such file or directory"), std::string::npos)
            << command << ": " << result.output;
    }
}

}  // namespace
}  // namespace zor
