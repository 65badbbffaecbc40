/*
 * Checks how the rules region is found in a game program, read into a model and split into blocks.
 * The search looks for the word "Desert" at an offset given in the model and then at fixed
 * candidates, and stores the offset it settles on in the same field. Reading builds on that
 * search, then takes the blocks and decodes them, and a failed read must leave the model empty.
 * The programs are built in memory from filler or generated bytes and written to a fresh folder
 * for each read.
 */
#include "rules/rules_region.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "files/game_program.h"
#include "game_bytes.h"
#include "said.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::bytes_of;
using testing::game_exe;
using testing::region_of;
using testing::temp_folder;

// The names give the order of probing, not of position: the first candidate lies six bytes after
// the second. Since "Desert" has six letters, the word can stand at both places without
// overlapping.
constexpr std::int32_t first_candidate = 0x244E3;
constexpr std::int32_t second_candidate = 0x244DD;
constexpr std::int32_t third_candidate = 0x24E2B;

// Filler that holds no capital letters, so no "Desert" but the ones placed.
std::vector<std::uint8_t> filler(std::size_t size) {
    std::vector<std::uint8_t> byte_vector(size);
    for (std::size_t i = 0; i < size; ++i) byte_vector[i] = static_cast<std::uint8_t>('a' + i % 26);
    return byte_vector;
}

// Overwrites bytes in place and does not grow the vector, so at plus the word's length must stay
// within it. The cut-off case fits exactly: four letters in the last four bytes.
void place(std::vector<std::uint8_t>& byte_vector, std::size_t at, const std::string& word) {
    std::copy(word.begin(), word.end(), byte_vector.begin() + static_cast<std::ptrdiff_t>(at));
}

struct probe_case {
    const char* what;
    std::size_t file_size;
    std::vector<std::pair<std::size_t, std::string>> words;
    // Goes into the model before the search; -1 stands for no offset given.
    std::int32_t given_offset;
    std::int32_t found_offset;  // -1: not found
};

TEST(LocateRulesRegion, ProbesTheGivenOffsetThenTheCandidatesInOrder) {
    constexpr std::size_t size = 160000;
    // Two cases set apart when the start of the file is tried: with no offset given, a word at 0
    // wins over the candidates, but with a wrong offset given it is passed over for the third
    // candidate. "Deserts" passes because only the six letters are compared.
    const probe_case cases[] = {
        {"given offset used without the candidates",
         size,
         {{5000, "Desert"}, {first_candidate, "Desert"}},
         5000,
         5000},
        {"wrong given offset replaced by the first matching candidate",
         size,
         {{second_candidate, "Desert"}, {third_candidate, "Desert"}},
         5000,
         second_candidate},
        {"earlier candidate wins",
         size,
         {{first_candidate, "Desert"}, {second_candidate, "Desert"}},
         -1,
         first_candidate},
        {"third candidate", size, {{third_candidate, "Desert"}}, -1, third_candidate},
        {"probe is case-sensitive",
         size,
         {{first_candidate, "desert"}, {second_candidate, "DESERT"}, {third_candidate, "Deser"}},
         -1,
         -1},
        {"a longer name passes", size, {{first_candidate, "Deserts"}}, -1, first_candidate},
        {"file beginning with the word, no offset given",
         size,
         {{0, "Desert"}, {first_candidate, "Desert"}},
         -1,
         0},
        {"file beginning with the word, offset given elsewhere",
         size,
         {{0, "Desert"}, {third_candidate, "Desert"}},
         5000,
         third_candidate},
        {"given offset beyond the end of the file",
         size,
         {{third_candidate, "Desert"}},
         2000000,
         third_candidate},
        {"word cut by the end of the file",
         third_candidate + 4,
         {{third_candidate, "Dese"}},
         -1,
         -1},
        {"empty file", 0, {}, -1, -1},
    };
    for (const auto& c : cases) {
        temp_folder folder;
        auto byte_vector = filler(c.file_size);
        for (const auto& [at, word] : c.words) place(byte_vector, at, word);
        folder.write("ZOR.EXE", byte_vector);

        rules_model model;
        // The field is input and output at once: the search reads the given offset from it and
        // leaves the found one there.
        model.rules_offset = c.given_offset;
        const region_location location = locate_rules_region(folder.read("ZOR.EXE"), model);

        EXPECT_EQ(location.found, c.found_offset != -1) << c.what;
        if (location.found) {
            EXPECT_EQ(model.rules_offset, c.found_offset) << c.what;
        } else {
            // No region anywhere in these files: nothing to hint at.
            EXPECT_TRUE(location.hints.empty()) << c.what;
        }
    }
}

// Reads a game program written as file_name into a fresh folder.
struct read_result {
    bool read = false;
    rules_model model;
    std::string output;
};
// The name decides what is written, but the read asks for ZOR.EXE in any case; a null name leaves
// the folder empty. The folder is a local, so the result carries copies of what the tests need.
read_result read_region_game(const std::vector<std::uint8_t>& exe,
                             const char* file_name = "ZOR.EXE") {
    temp_folder folder;
    if (file_name != nullptr) folder.write(file_name, exe);
    read_result result;
    const auto read = read_rules_region(result.model, folder / "ZOR.EXE");
    result.read = read.ok();
    result.output = testing::said(read);
    return result;
}

TEST(ReadRulesRegion, ReadsTheFiveBlocksAndDecodesThem) {
    const auto exe = game_exe(second_candidate);
    const read_result result = read_region_game(exe);
    ASSERT_TRUE(result.read);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.model.rules_offset, second_candidate);
    EXPECT_EQ(bytes_of(result.model), region_of(exe, second_candidate));
    EXPECT_EQ(text_of(result.model.terrain_table[0].name), "Desert");
    // The list of choices has one entry more than there are techs.
    EXPECT_EQ(result.model.tech_choices.size(), tech_count + 1);
}

// Zero is a valid offset here and must not be mistaken for "not found".
TEST(ReadRulesRegion, RegionAtTheStartOfTheFileIsAtOffsetZero) {
    const auto exe = game_exe(0);
    const read_result result = read_region_game(exe);
    ASSERT_TRUE(result.read);
    EXPECT_EQ(result.model.rules_offset, 0);
    EXPECT_EQ(bytes_of(result.model), region_of(exe, 0));
}

// The file exists as zor.exe while ZOR.EXE is asked for, so the lookup has to ignore case.
TEST(ReadRulesRegion, LowerCaseGameProgramNameIsFound) {
    const read_result result = read_region_game(game_exe(first_candidate), "zor.exe");
    EXPECT_TRUE(result.read) << result.output;
}

struct failed_read {
    const char* what;
    std::vector<std::uint8_t> exe;
    const char* file_name;  // nullptr: no game program at all
    const char* output;
};

void expect_failed_reads(const std::vector<failed_read>& cases) {
    for (const auto& c : cases) {
        const read_result result = read_region_game(c.exe, c.file_name);
        EXPECT_FALSE(result.read) << c.what;
        EXPECT_EQ(result.output, c.output) << c.what;
        // A new model starts out zeroed, so a single byte copied before the failure was noticed
        // would show here.
        EXPECT_EQ(bytes_of(result.model), std::vector<std::uint8_t>(rules_region_size, 0))
            << c.what << ": nothing may be taken into the blocks";
        EXPECT_EQ(text_of(result.model.terrain_table[0].name), "") << c.what << ": nothing decoded";
    }
}

// The two failures are told apart by their text: a file that is not there is named with the
// system's reason, while a readable file without a region gives a message without a name.
TEST(ReadRulesRegion, MissingOrUnlocatedRulesArePrinted) {
    expect_failed_reads({
        {"missing", {}, nullptr, "ZOR.EXE: No such file or directory\n\n"},
        {"no region", filler(200000), "ZOR.EXE", "Could not locate tables\n"},
    });
}

TEST(ReadRulesRegion, RegionCutShortByTheEndOfTheFileIsRefusedNotDecoded) {
    auto cut_short = game_exe(first_candidate);
    // Leaves 4767 of the region's 4768 bytes. The word at its start is still there, so the region
    // is found and the read must fail on its length instead.
    cut_short.resize(static_cast<std::size_t>(first_candidate) + rules_region_size - 1);
    // Ends right after the six letters of the word, the shortest file in which the search still
    // succeeds.
    const std::vector<std::uint8_t> word_only(cut_short.begin(),
                                              cut_short.begin() + first_candidate + 6);
    expect_failed_reads({
        {"one byte short", cut_short, "ZOR.EXE", "ZOR.EXE: rules region is cut short\n\n"},
        {"the word only", word_only, "ZOR.EXE", "ZOR.EXE: rules region is cut short\n\n"},
    });
}

TEST(SplitBlocks, FillsOnlyAsFarAsTheBytesReach) {
    rules_model model;
    // 0xEE marks bytes that splitting has not touched.
    model.terrain_block.fill(0xEE);
    model.leader_block.fill(0xEE);
    // Fills the terrain block and three bytes of the next one, the tech block. Byte 3 of that
    // block is then expected to be zero, while the leader block, which the bytes do not reach,
    // keeps its marks.
    const std::vector<std::uint8_t> byte_vector(terrain_block_size + 3, 0x11);
    split_blocks(model, byte_vector);
    EXPECT_EQ(model.terrain_block.back(), 0x11);
    EXPECT_EQ(model.tech_block[2], 0x11);
    EXPECT_EQ(model.tech_block[3], 0x00);
    EXPECT_EQ(model.leader_block[0], 0xEE);

    // Ten bytes more than a region, to show that the surplus is ignored.
    std::vector<std::uint8_t> region(rules_region_size + 10);
    // As 7 is odd, the pattern repeats only after 256 bytes, so a block taken from a slightly
    // wrong place would hold different values.
    for (std::size_t i = 0; i < region.size(); ++i) region[i] = static_cast<std::uint8_t>(i * 7);
    split_blocks(model, region);
    region.resize(rules_region_size);
    EXPECT_EQ(bytes_of(model), region);
    EXPECT_EQ(model.tech_block[0], static_cast<std::uint8_t>(terrain_block_size * 7));
    // The leader block starts at byte 4180 of the region: 4180 * 7 = 29260, which leaves 76 in a
    // byte.
    EXPECT_EQ(model.leader_block[0], static_cast<std::uint8_t>(4180 * 7));
}

}  // namespace
}  // namespace zor
