/*
 * Puts a synthetic game program into a temporary folder, reads it into a model with
 * model_read_from, and checks what write_rules_region then does to the file on disk. The success
 * cases edit blocks of the model, or leave them alone, and look at the resulting bytes or folder
 * entries. The failure cases change the file between the read and the write, so that game.exe
 * describes a file no longer there as it was read. They depend on that order: read first, break
 * second, write last.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "game_bytes.h"
#include "read_game.h"
#include "rules/rules_region.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::temp_folder;

constexpr std::int32_t region_offset = 0x244DD;

std::vector<std::uint8_t> write_back_exe(std::int32_t offset = region_offset) {
    return testing::game_exe(offset);
}

using testing::model_read_from;
using testing::read_game;

// Fills a block with bytes that start at seed and climb by 3, wrapping at 256: seed 5 gives 5, 8,
// 11 and, at index 84, 257 cut down to 1. Byte 0 is the seed itself, so a test can recognise a
// block by its first byte.
template <std::size_t N>
void mark(std::array<std::uint8_t, N>& block, std::uint8_t seed) {
    for (std::size_t i = 0; i < N; ++i) block[i] = static_cast<std::uint8_t>(seed + i * 3);
}

TEST(WriteRulesRegion, WritesExactlyTheFiveBlocksAtTheRulesOffset) {
    // Offset 0 puts the region at the very start of the file; it must count as a real position,
    // not as a missing one.
    for (const std::int32_t offset : {region_offset, 0}) {
        temp_folder folder;
        const auto exe = write_back_exe(offset);
        folder.write("ZOR.EXE", exe);
        read_game game = model_read_from(folder);
        rules_model& model = game.model;
        ASSERT_EQ(model.rules_offset, offset);
        mark(model.terrain_block, 1);
        mark(model.tech_block, 2);
        mark(model.impr_block, 3);
        mark(model.unit_block, 4);
        mark(model.leader_block, 5);

        const write_outcome outcome = write_rules_region(model, game.exe);
        ASSERT_TRUE(outcome) << problem_line(outcome.failure);

        // The expected file is the original with just the joined blocks laid over it, so a stray
        // byte before or after the region fails the comparison too.
        auto expected = exe;
        const auto region = join_blocks(model);
        std::copy(region.begin(), region.end(), expected.begin() + offset);
        const auto written = folder.read("ZOR.EXE");
        ASSERT_EQ(written.size(), exe.size());
        EXPECT_TRUE(written == expected) << "offset " << offset;
        // The region order on disk, block by block.
        EXPECT_EQ(written[static_cast<std::size_t>(offset)], 1);
        // The starts fix the block sizes as well: 592 bytes of terrain, then 1484 of tech up to
        // 2076, 1143 of impr up to 3219 and 961 of unit up to 4180.
        EXPECT_EQ(written[static_cast<std::size_t>(offset) + 592], 2);
        EXPECT_EQ(written[static_cast<std::size_t>(offset) + 2076], 3);
        EXPECT_EQ(written[static_cast<std::size_t>(offset) + 3219], 4);
        EXPECT_EQ(written[static_cast<std::size_t>(offset) + 4180], 5);
    }
}

TEST(WriteRulesRegion, WritesTheSameBytesWhenNothingWasEdited) {
    temp_folder folder;
    const auto exe = write_back_exe();
    folder.write("ZOR.EXE", exe);
    read_game game = model_read_from(folder);
    ASSERT_TRUE(write_rules_region(game.model, game.exe));
    EXPECT_TRUE(folder.read("ZOR.EXE") == exe);
}

TEST(WriteRulesRegion, WritesIntoTheGameProgramUnderItsLowerCaseName) {
    temp_folder folder;
    folder.write("zor.exe", write_back_exe());
    read_game game = model_read_from(folder);
    mark(game.model.unit_block, 9);
    ASSERT_TRUE(write_rules_region(game.model, game.exe));
    // The program keeps its lower-case name, and the write adds a backup and a history file beside
    // it; the exact list rules out any further file.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"ZOR.BAK", "ZOREDIT.HIS", "zor.exe"}));
    EXPECT_EQ(folder.read("zor.exe")[region_offset + 3219], 9);
}

struct failure_case {
    const char* what;
    void (*break_game_program)(const temp_folder& folder);
    const char* shown;
};

TEST(WriteRulesRegion, FailedOpenSeekOrWriteIsShownNotTakenForSuccess) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no FIFOs and no /dev/full";
#else
    const failure_case cases[] = {
        {"removed after start-up",
         [](const temp_folder& folder) { std::filesystem::remove(folder / "ZOR.EXE"); },
         "ZOR.EXE: No such file or directory"},
        {"replaced by a folder",
         [](const temp_folder& folder) {
             std::filesystem::remove(folder / "ZOR.EXE");
             std::filesystem::create_directory(folder / "ZOR.EXE");
         },
         "ZOR.EXE: Is a directory"},
        {"replaced by a pipe",
         [](const temp_folder& folder) {
             std::filesystem::remove(folder / "ZOR.EXE");
             ASSERT_EQ(::mkfifo((folder / "ZOR.EXE").c_str(), 0600), 0);
         },
         "ZOR.EXE: not a regular file"},
        {"a link to a device",
         [](const temp_folder& folder) {
             std::filesystem::remove(folder / "ZOR.EXE");
             // /dev/full can be opened but fails writes as a full disk does. The expected text
             // names the kind of file instead, so the refusal must not wait for a failed write.
             std::filesystem::create_symlink("/dev/full", folder / "ZOR.EXE");
         },
         "ZOR.EXE: not a regular file"},
        {"shrunk to end inside the region",
         [](const temp_folder& folder) {
             std::filesystem::resize_file(folder / "ZOR.EXE", region_offset + 100);
         },
         "ZOR.EXE changed on disk since zoredit read it; nothing was written. Quit and start "
         "zoredit again to edit the new file."},
    };
    for (const auto& c : cases) {
        temp_folder folder;
        folder.write("ZOR.EXE", write_back_exe());
        read_game game = model_read_from(folder);
        c.break_game_program(folder);

        const write_outcome outcome = write_rules_region(game.model, game.exe);
        EXPECT_FALSE(outcome) << c.what;
        EXPECT_EQ(problem_line(outcome.failure), c.shown) << c.what;
    }
#endif
}

TEST(WriteRulesRegion, ShrunkGameProgramIsNotGrownByTheWrite) {
    temp_folder folder;
    auto exe = write_back_exe();
    folder.write("ZOR.EXE", exe);
    read_game game = model_read_from(folder);
    // Keeps only the first 100 bytes of the region, so writing all of it at its offset would
    // extend the file. The shortened vector is both what goes to disk and what must still be there
    // afterwards.
    exe.resize(region_offset + 100);
    folder.write("ZOR.EXE", exe);
    EXPECT_FALSE(write_rules_region(game.model, game.exe));
    EXPECT_TRUE(folder.read("ZOR.EXE") == exe);
}

}  // namespace
}  // namespace zor
