// Files far larger than any the game keeps are refused once measured,
// before a byte is read: memory never follows a file's size. The large
// files here are holes (ftruncate), so they take no disk and no time.

#include "files/file_limits.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "files/file_descriptor.h"
#include "files/game_program.h"
#include "files/rules_diff.h"
#include "files/saved_game.h"
#include "game_bytes.h"
#include "operations/rules_compare.h"
#include "operations/rules_files.h"
#include "operations/rules_import.h"
#include "said.h"
#include "shell/words.h"

namespace zor {
namespace {

using testing::said;

constexpr std::int64_t hundred_gigabytes = std::int64_t{100} << 30;
// The limit README and the manual page state.
constexpr std::int64_t sixteen_mib = std::int64_t{16} << 20;

TEST(ReadWholeFile, TakesAFileUpToTheLimitAndRefusesOneByteMore) {
    testing::temp_folder folder;
    const std::string path = folder / "HOLE";
    for (const std::int64_t size : {sixteen_mib, sixteen_mib + 1, hundred_gigabytes}) {
        testing::make_sparse(path, size);
        opened_file file;
        ASSERT_EQ(open_existing(path, false, file), 0);
        std::vector<std::uint8_t> byte_vector{1, 2, 3};
        const int error = read_whole_file(file.file.get(), byte_vector);
        if (size <= sixteen_mib) {
            EXPECT_EQ(error, 0);
            EXPECT_EQ(byte_vector.size(), static_cast<std::size_t>(size));
        } else {
            EXPECT_EQ(error, EFBIG) << size;
            EXPECT_TRUE(byte_vector.empty()) << size;
        }
    }
}

// Every reader of a file the user names, with a file just above the limit
// and a 100 GB one: the message, and nothing taken.
TEST(FileLimits, EveryReaderRefusesAFileAboveTheLimitByItsKind) {
    testing::game_folder game(0x244E3, 1);
    rules_model model;
    game_program_file exe;
    exe.path = game.folder / "ZOR.EXE";
    std::ostringstream started;
    ASSERT_TRUE(read_rules_region(model, exe));
    const std::vector<std::uint8_t> rules_before = testing::bytes_of(model);

    for (const std::int64_t size : {sixteen_mib + 1, hundred_gigabytes}) {
        SCOPED_TRACE(size);
        const std::string big = game.folder / "BIG";
        testing::make_sparse(big, size);
        const std::string byte_vector = " (" + std::to_string(size) + " bytes)";
        std::ostringstream out;

        rules_model other;
        EXPECT_EQ(said(read_rules_region(other, big)),
                  "ZOR.EXE: too large to be a game program" + byte_vector + "\n\n");

        out.str("");
        const auto read = read_saved_game(big);
        ASSERT_FALSE(read);
        EXPECT_EQ(problem_line(read.error()), big + ": too large to be a saved game" + byte_vector);

        EXPECT_EQ(said(load_rules(model, big)),
                  big + ": too large to be a rules data file" + byte_vector + "\n\n");
        EXPECT_EQ(said(import_rules(model, exe, big)),
                  big + ": too large to be a rules text" + byte_vector + "\n\n");
        EXPECT_EQ(said(compare_rules(model, big)),
                  big +
                      ": too large to be a rules text, a rules data file, a game "
                      "program or a saved game" +
                      byte_vector + "\n\n");

        EXPECT_EQ(testing::bytes_of(model), rules_before);
    }
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
}

}  // namespace
}  // namespace zor
