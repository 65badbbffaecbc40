#include "files/file_lookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "temp_folder.h"

namespace zor {
namespace {

using testing::temp_folder;

TEST(ResolveFileName, KeepsANameThatExistsAsWritten) {
    temp_folder folder;
    folder.write_text("RULES.TXT", "a");
    folder.write_text("rules.txt", "b");
    EXPECT_EQ(resolve_file_name(folder / "RULES.TXT"), folder / "RULES.TXT");
}

TEST(ResolveFileName, FindsTheEntryThatDiffersOnlyInCase) {
    temp_folder folder;
    folder.write_text("zor.exe", "a");
    EXPECT_EQ(resolve_file_name(folder / "ZOR.EXE"), folder / "zor.exe");
}

TEST(ResolveFileName, TakesTheFirstInByteOrderWhenSeveralMatch) {
    temp_folder folder;
    folder.write_text("rules.TXT", "a");
    folder.write_text("Rules.txt", "b");
    folder.write_text("rules.txt", "c");
    EXPECT_EQ(resolve_file_name(folder / "RULES.TXT"), folder / "Rules.txt");
}

TEST(ResolveFileName, ResolvesFoldersAndKeepsANewFileNameAsHandedOver) {
    temp_folder folder;
    std::filesystem::create_directory(folder / "sub");
    folder.write_text("sub/old.dat", "a");
    EXPECT_EQ(resolve_file_name(folder / "SUB/OLD.DAT"), folder / "sub/old.dat");
    EXPECT_EQ(resolve_file_name(folder / "SUB/NEW.DAT"), folder / "sub/NEW.DAT");
    EXPECT_EQ(resolve_file_name(folder / "SUB/./OLD.DAT"), folder / "sub/./old.dat");
}

TEST(ResolveFileName, LeavesTheNameFromTheFirstPartThatMatchesNothing) {
    temp_folder folder;
    EXPECT_EQ(resolve_file_name(folder / "MISSING/X.TXT"), folder / "MISSING/X.TXT");
    EXPECT_EQ(resolve_file_name(""), "");
}

TEST(ResolveFileName, LooksInTheCurrentFolderForABareName) {
    temp_folder folder;
    folder.write_text("Zor.Exe", "a");
    testing::current_folder inside(folder.path());
    EXPECT_EQ(resolve_file_name("ZOR.EXE"), "Zor.Exe");
    EXPECT_EQ(resolve_file_name("./ZOR.EXE"), "./Zor.Exe");
    EXPECT_EQ(resolve_file_name("NEW.TXT"), "NEW.TXT");
}

TEST(SameFile, KnowsOneFileByEveryPath) {
    temp_folder folder;
    folder.write_text("zor.exe", "game");
    folder.write_text("other.exe", "game");
    std::filesystem::create_directory(folder / "sub");
    std::filesystem::create_hard_link(folder / "zor.exe", folder / "sub/hard.exe");
    std::filesystem::create_symlink(folder / "zor.exe", folder / "soft.exe");
    const std::string game = folder / "zor.exe";
    EXPECT_TRUE(same_file(game, folder / "sub/../zor.exe"));
    EXPECT_TRUE(same_file(game, folder / "sub/hard.exe"));
    EXPECT_TRUE(same_file(game, folder / "soft.exe"));
    EXPECT_FALSE(same_file(game, folder / "other.exe"));
    EXPECT_FALSE(same_file(game, folder / "missing.exe"));
    EXPECT_FALSE(same_file(folder / "missing.exe", folder / "missing.exe"));
}

}  // namespace
}  // namespace zor
