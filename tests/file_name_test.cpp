// A file's name carries what the user typed, where it was found and the
// folder messages see it from; each message names it from there, and
// escapes it once.

#include "base/file_name.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/problem.h"
#include "shell/words.h"

namespace zor {
namespace {

file_name named(std::string typed, std::string path, std::vector<std::string> folders) {
    file_name name;
    name.typed = std::move(typed);
    name.path = std::move(path);
    return from_start(folders, name);
}

TEST(FileName, ShownFromTheStartFolderAndItsNeighboursBesideIt) {
    const struct {
        file_name name;
        std::string shown;
        std::string backup;  // "X.BAK" beside it, as shown
    } cases[] = {
        {"ZOR.EXE", "ZOR.EXE", "X.BAK"},
        {named("zor.exe", "Zor.Exe", {}), "Zor.Exe", "X.BAK"},
        {named("zor.exe", "Zor.Exe", {"game2"}), "game2/Zor.Exe", "game2/X.BAK"},
        {named("../mod.toml", "../mod.toml", {"game"}), "mod.toml", "X.BAK"},
        {named("sub/A.SVE", "sub/A.SVE", {"a/", "b"}), "a/b/sub/A.SVE", "a/b/sub/X.BAK"},
        {named("/tmp/g/A.SVE", "/tmp/g/A.SVE", {"game"}), "/tmp/g/A.SVE", "/tmp/g/X.BAK"},
        {named("x", "x", {"a", "/abs"}), "/abs/x", "/abs/X.BAK"},
        // Several names in other cases and none exact: nothing was found,
        // and the name is the one typed.
        {named("RULES.txt", "", {"game"}), "game/RULES.txt", "game/X.BAK"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name.shown(), c.shown);
        EXPECT_EQ(c.name, c.shown);
        EXPECT_EQ(c.name.beside("X.BAK").shown(), c.backup) << c.shown;
    }
}

// The names in other cases stand in the folder as typed, so they are seen
// from where the typed name is; every name is escaped where it is worded.
TEST(FileName, RefusedNameAndItsTwinsAreSeenFromTheStartFolder) {
    problem p = file_problem(problem_kind::name_ambiguous, named("RULES\x1b.txt", "", {}));
    p.details = {"Rules\x1b.txt", "rules\x1b.TXT"};
    EXPECT_EQ(problem_line(from_start({"game"}, p)),
              "game/RULES\\x1b.txt: no file has exactly this name, but 2 do in other cases: "
              "game/Rules\\x1b.txt, game/rules\\x1b.TXT; type the one you mean");
    EXPECT_EQ(p.details.front(), "Rules\x1b.txt") << "the problem keeps the names as found";
}

// Standard input is read from no folder: -C does not move it.
TEST(FileName, StandardInputIsNamedFromNoFolder) {
    const problem p = from_start({"game"}, system_problem("standard input", EIO));
    EXPECT_EQ(problem_line(p), "standard input: Input/output error");
}

}  // namespace
}  // namespace zor
