/*
 * Turns names as a user types them into paths on disk and checks the result, including what
 * happens when case alone separates the candidates. find_named_file prefers an exact name, then
 * looks for the last part in other cases, and refuses when several fit; ambiguous_name_problem
 * words that refusal. resolve_file_name never refuses but settles on one entry, and same_file
 * compares files by identity, not by name. Each test fills its own temp_folder first, and steps
 * that need case twins depend on testing::names_differ_in_case.
 */
#include "files/file_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_folder.h"

namespace zor {
namespace {

using testing::temp_folder;

// A row with case_matches describes a refusal, so its path must be empty and exists false. A new
// file also has exists false, but keeps its path and lists no matches.
struct lookup_case {
    const char* what;
    std::string typed;  // relative to the folder
    std::string path;   // what it leads to, relative to the folder; "" when refused
    bool exists;
    std::vector<std::string> case_matches;  // relative to the folder
};

// One folder for every case:
//   Rules.txt  rules.txt  zor.exe  Zoril0.sve  ZORIL0.sve  sub/old.dat  Sub/
TEST(FindNamedFile, ExactBeatsCaseAndOnlyTheLastPartIsMatchedIgnoringCase) {
    // Where case is ignored, the second twin would overwrite the first and Sub would be the same
    // folder as sub, so the rows below could not hold.
    if (!testing::names_differ_in_case) GTEST_SKIP() << "names that differ in case alone are one";
    temp_folder folder;
    for (const char* name : {"Rules.txt", "rules.txt", "zor.exe", "Zoril0.sve", "ZORIL0.sve"})
        folder.write_text(name, name);
    std::filesystem::create_directory(folder / "sub");
    // Sub stays empty: a lookup that strayed between the two folders would find old.dat in the
    // wrong one.
    std::filesystem::create_directory(folder / "Sub");
    folder.write_text("sub/old.dat", "old");
    const lookup_case cases[] = {
        {"exact name, with a case twin beside it", "rules.txt", "rules.txt", true, {}},
        {"the other twin, exact too", "Rules.txt", "Rules.txt", true, {}},
        {"two twins and no exact match: refused and listed",
         "RULES.TXT",
         "",
         false,
         {"Rules.txt", "rules.txt"}},
        {"one entry in another case", "ZOR.EXE", "zor.exe", true, {}},
        {"twins in the listing's byte order",
         "zoril0.sve",
         "",
         false,
         {"ZORIL0.sve", "Zoril0.sve"}},
        {"a new file: the name as typed", "new.txt", "new.txt", false, {}},
        {"a new file in mixed case stays so", "New.Txt", "New.Txt", false, {}},
        {"a folder as typed, exact", "sub/old.dat", "sub/old.dat", true, {}},
        {"the last part in another case, the folder as typed",
         "sub/OLD.DAT",
         "sub/old.dat",
         true,
         {}},
        {"a folder is never matched by case", "SUB/old.dat", "SUB/old.dat", false, {}},
        {"nor for a new file", "Sub/new.dat", "Sub/new.dat", false, {}},
        {"a missing folder stays as typed", "missing/x.txt", "missing/x.txt", false, {}},
        {"dot parts stay as typed", "sub/./old.DAT", "sub/./old.dat", true, {}},
        {"a folder's own name", "sub/..", "sub/..", true, {}},
        {"a trailing slash", "sub/", "sub/", true, {}},
    };
    for (const lookup_case& c : cases) {
        SCOPED_TRACE(c.what);
        const named_file found = find_named_file(folder / c.typed);
        // A refused lookup has no path at all, so the empty string is compared bare and not joined
        // to the folder.
        EXPECT_EQ(found.path, c.path.empty() ? "" : folder / c.path);
        EXPECT_EQ(found.exists, c.exists);
        std::vector<std::string> matches;
        // The vectors are compared in order, so this also pins the sorting: ZORIL0.sve precedes
        // Zoril0.sve because 'O' is 0x4F and 'o' is 0x6F.
        for (const std::string& match : c.case_matches) matches.push_back(folder / match);
        EXPECT_EQ(found.case_matches, matches);
        EXPECT_EQ(found.refused(), !matches.empty());
    }
}

TEST(FindNamedFile, ARelativeNameStaysRelative) {
    temp_folder folder;
    folder.write_text("Zor.Exe", "a");
    std::filesystem::create_directory(folder / "Sub");
    folder.write_text("Sub/Old.dat", "b");
    // Declared after folder, so it is destroyed before it.
    testing::current_folder inside(folder.path());
    EXPECT_EQ(find_named_file("ZOR.EXE").path, "Zor.Exe");
    // The leading "./" survives; only the last part takes the spelling found on disk.
    EXPECT_EQ(find_named_file("./zor.exe").path, "./Zor.Exe");
    EXPECT_EQ(find_named_file("Sub/OLD.DAT").path, "Sub/Old.dat");
    EXPECT_EQ(find_named_file("new.txt").path, "new.txt");
    EXPECT_EQ(find_named_file("").path, "");
    EXPECT_FALSE(find_named_file("").exists);
}

TEST(FindNamedFile, MessagesNameTheFileOnDiskAndListTwins) {
    temp_folder folder;
    folder.write_text("Rules.txt", "a");
    // Written only where it makes a second file; elsewhere it would replace the contents of
    // Rules.txt.
    if (testing::names_differ_in_case) folder.write_text("rules.TXT", "b");
    folder.write_text("MOD.TOML", "c");
    testing::current_folder inside(folder.path());
    EXPECT_EQ(find_named_file("mod.toml").on_disk(), "MOD.TOML");
    EXPECT_EQ(find_named_file("nothere.dat").on_disk(), "nothere.dat")
        << "a file that is not there is named as typed";
    if (!testing::names_differ_in_case) return;
    // RULES.txt equals neither twin exactly, so the lookup refuses. The problem keeps the typed
    // name as its file and the twins as details, 'R' (0x52) before 'r' (0x72).
    const problem twins = ambiguous_name_problem(find_named_file("RULES.txt"));
    EXPECT_EQ(twins.kind, problem_kind::name_ambiguous);
    EXPECT_EQ(twins.file, "RULES.txt");
    EXPECT_EQ(twins.details, (std::vector<std::string>{"Rules.txt", "rules.TXT"}));
}

TEST(ResolveFileName, FindsAnEntryInAnyCaseOrKeepsTheName) {
    temp_folder folder;
    folder.write_text("zor.BAK", "a");
    folder.write_text("X.bak", "b");
    if (testing::names_differ_in_case) folder.write_text("x.BAK", "c");
    EXPECT_EQ(resolve_file_name(folder / "ZOR.BAK"), folder / "zor.BAK");
    // Unlike find_named_file, two candidates are no refusal here: 'X' (0x58) sorts before 'x'
    // (0x78). Without twins X.bak is the only candidate, so the expectation holds on either kind
    // of file system.
    EXPECT_EQ(resolve_file_name(folder / "X.BAK"), folder / "X.bak") << "first in byte order";
    EXPECT_EQ(resolve_file_name(folder / "new.bak"), folder / "new.bak");
}

TEST(SameFile, KnowsOneFileByEveryPath) {
    temp_folder folder;
    folder.write_text("zor.exe", "game");
    // The same contents as zor.exe, so a comparison by contents would wrongly call them one file.
    folder.write_text("other.exe", "game");
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_hard_link(folder / "zor.exe", folder / "sub/hard.exe");
    const std::string game = folder / "zor.exe";
    EXPECT_TRUE(same_file(game, folder / "sub/../zor.exe"));
    EXPECT_TRUE(same_file(game, folder / "sub/hard.exe"));
    if (testing::can_make_symbolic_links) {
        std::filesystem::create_symlink(folder / "zor.exe", folder / "soft.exe");
        EXPECT_TRUE(same_file(game, folder / "soft.exe"));
    }
    EXPECT_FALSE(same_file(game, folder / "other.exe"));
    EXPECT_FALSE(same_file(game, folder / "missing.exe"));
    // Identity needs a file that exists: even two equal paths are not the same file when nothing
    // is there.
    EXPECT_FALSE(same_file(folder / "missing.exe", folder / "missing.exe"));
}

}  // namespace
}  // namespace zor
