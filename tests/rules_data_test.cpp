/*
 * Checks saving the rules to a data file and loading them back, by calling the functions directly
 * instead of running the program. A started game supplies a folder, a decoded model and the
 * program file it came from. Saving writes the raw region out of the model; loading replaces the
 * rules in the model, and ZOR.EXE changes only when the region is written back afterwards. Failed
 * loads must leave the model's bytes as they were, so those tests compare both the message and the
 * model.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "game_bytes.h"
#include "operations/rules_files.h"
#include "rules/rules_region.h"
#include "said.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::said;

using testing::bytes_of;
using testing::region_of;
using testing::temp_folder;

// One offset serves for building the program, cutting its region out and splicing an expected one
// in, so these have to agree.
constexpr std::int32_t region_offset = 0x24E2B;

// The tests rely on equal seeds giving equal bytes: they build the program again to get the
// expected contents instead of keeping a copy.
std::vector<std::uint8_t> seeded_game_exe(std::uint32_t seed) {
    return testing::game_exe(region_offset, seed);
}

std::vector<std::uint8_t> region_bytes(std::uint32_t seed) {
    return region_of(seeded_game_exe(seed), region_offset);
}

// A game folder with ZOR.EXE (seed 1) already read, as at start-up.
struct started_game : testing::game_folder {
    rules_model model;
    // Kept beside the model because writing the region back needs the file it was read from.
    game_program_file exe;
    // The path must be set before the read that uses it. The check is a non-fatal one because
    // gtest's fatal checks return from the function, which a constructor does not allow.
    started_game() : game_folder(region_offset, 1) {
        exe.path = folder / "ZOR.EXE";
        EXPECT_TRUE(read_rules_region(model, exe));
    }
};

TEST(SaveRulesData, WritesTheRawBlocksAndReplacesAnExistingFile) {
    started_game game;
    // 10000 bytes are longer than the 4768 to be saved, so an old tail left in place would make
    // the comparison below fail.
    game.folder.write_text("MY.DAT", std::string(10000, 'x'));
    const auto saved = save_rules(game.model, game.folder / "MY.DAT");
    ASSERT_TRUE(saved) << said(saved);
    EXPECT_EQ(saved_words(saved->name), "Data written to " + (game.folder / "MY.DAT") + "\n");
    EXPECT_EQ(game.folder.read("MY.DAT"), region_bytes(1));
}

TEST(SaveRulesData, ReplacesAnExistingFileWhoseNameDiffersInCase) {
    started_game game;
    game.folder.write_text("my.dat", "old");
    ASSERT_TRUE(save_rules(game.model, game.folder / "MY.DAT"));
    // The old file keeps its lower-case name and no MY.DAT appears beside it, so the save went
    // into the file that was there.
    EXPECT_EQ(game.folder.entries(), (std::vector<std::string>{"ZOR.EXE", "my.dat"}));
    EXPECT_EQ(game.folder.read("my.dat"), region_bytes(1));
}

// Also used by the load tests. The text is what follows the file name and colon in the message.
struct save_failure {
    const char* name;
    const char* system_text;
};

TEST(SaveRulesData, ReportsAFileThatCannotBeWritten) {
    const save_failure cases[] = {
        {"MISSING/MY.DAT", "No such file or directory"},
        {"/dev/full", "not a regular file"},
    };
    for (const auto& c : cases) {
        started_game game;
        // A name starting with a slash is used as it is; others are placed in the game folder.
        // /dev/full is a device that can be opened but fails on writing, and it must be refused
        // for not being a regular file.
        const std::string name = c.name[0] == '/' ? c.name : game.folder / c.name;
        EXPECT_EQ(said(save_rules(game.model, name)), name + ": " + c.system_text + "\n\n");
    }
}

TEST(LoadRulesData, SavedThenLoadedRulesWriteBackUnchanged) {
    started_game game;
    ASSERT_TRUE(save_rules(game.model, game.folder / "MY.DAT"));

    // Loads into the same model that was saved, so the write that follows must reproduce the
    // program byte for byte.
    ASSERT_TRUE(load_rules(game.model, game.folder / "MY.DAT"));
    ASSERT_TRUE(write_rules_region(game.model, game.exe));
    EXPECT_EQ(game.folder.read("ZOR.EXE"), seeded_game_exe(1));
}

TEST(LoadRulesData, LoadedRulesReplaceTheGameProgramsAndAreDecoded) {
    started_game game;
    auto other = region_bytes(2);
    other.resize(rules_region_size + 50, 0xAB);  // bytes after the region are ignored
    game.folder.write("other.dat", other);

    const auto loaded = load_rules(game.model, game.folder / "OTHER.DAT");
    ASSERT_TRUE(loaded) << said(loaded);
    // Cuts the 50 extra bytes off again, leaving what the model should now hold.
    other.resize(rules_region_size);
    EXPECT_EQ(bytes_of(game.model), other);

    // A second program with the same rules is read in the normal way, in a folder of its own
    // because the game's already has a ZOR.EXE. Equal fields show that loading refreshed the
    // decoded tables and not just the raw blocks.
    rules_model from_other_game;
    temp_folder folder;
    folder.write("ZOR.EXE", seeded_game_exe(2));
    ASSERT_TRUE(read_rules_region(from_other_game, folder / "ZOR.EXE"));
    EXPECT_EQ(game.model.unit_table[3].atk, from_other_game.unit_table[3].atk);
    EXPECT_EQ(game.model.impr_table[40].cost, from_other_game.impr_table[40].cost);

    ASSERT_TRUE(write_rules_region(game.model, game.exe));
    // Seed 1 outside the region and seed 2 inside it: only the rules may come from the loaded
    // file.
    auto expected = seeded_game_exe(1);
    std::copy(other.begin(), other.end(), expected.begin() + region_offset);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), expected);
}

// A part of a region would leave the rest of ZOR.EXE's rules in place: two
// rule sets mixed. Such a file is refused, however it begins.
TEST(LoadRulesData, ShortFileIsRefusedAndChangesNothing) {
    // The lengths run from nothing, through the six letters of "Desert" alone, to 4767, one byte
    // short of a region.
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{6}, std::size_t{1000}, rules_region_size - 1}) {
        started_game game;
        auto data = region_bytes(2);
        data.resize(length);
        game.folder.write("SHORT.DAT", data);

        EXPECT_EQ(said(load_rules(game.model, game.folder / "short.dat")),
                  (game.folder / "SHORT.DAT") + ": a rules data file holds 4768 bytes, this one " +
                      std::to_string(length) + "; nothing was loaded\n\n");
        EXPECT_EQ(bytes_of(game.model), region_bytes(1)) << length;
    }
}

TEST(LoadRulesData, FileThatCannotBeReadOrIsNoRulesDataChangesNothing) {
    // Two checks can refuse a regular file. EMPTY.DAT and DESER.DAT agree with "Desert" as far as
    // they reach, so their length is named. DUMP.TXT and ZORIL0.SVE are long enough but begin
    // differently: one has the word further on, the other shares only the first letter.
    const save_failure cases[] = {
        {"NOTHERE.DAT", "No such file or directory"},
        {"FOLDER", "Is a directory"},
        {"FIFO", "not a regular file"},  // never waits for a writer
        {"EMPTY.DAT", "a rules data file holds 4768 bytes, this one 0; nothing was loaded"},
        {"DUMP.TXT", "not a rules data file (it does not begin with the rules region)"},
        {"DESER.DAT", "a rules data file holds 4768 bytes, this one 5; nothing was loaded"},
        {"ZORIL0.SVE", "not a rules data file (it does not begin with the rules region)"},
    };
    for (const auto& c : cases) {
        started_game game;
        std::filesystem::create_directory(game.folder / "FOLDER");
#if defined(_WIN32)
        if (std::string(c.name) == "FIFO") continue;  // Windows has no FIFOs
#else
        // Opening a FIFO for reading normally blocks until a writer opens it, so loading has to
        // notice the file type to return at all.
        ASSERT_EQ(::mkfifo((game.folder / "FIFO").c_str(), 0600), 0);
#endif
        game.folder.write_text("EMPTY.DAT", "");
        game.folder.write_text("DUMP.TXT", "    Advances\nDesert\n" + std::string(5000, '#'));
        game.folder.write_text("DESER.DAT", "Deser");
        game.folder.write("ZORIL0.SVE", std::vector<std::uint8_t>(10000, 'D'));
        EXPECT_EQ(said(load_rules(game.model, game.folder / c.name)),
                  (game.folder / c.name) + ": " + c.system_text + "\n\n")
            << c.name;
        EXPECT_EQ(bytes_of(game.model), region_bytes(1));
    }
}

}  // namespace
}  // namespace zor
