/*
 * Checks the way a saved game's unit records travel from file to model and back. read_saved_game
 * yields a block of records together with the file it came from; decode_saved_units fills a unit
 * table from the block, encode_saved_units puts the table's values back into it, and
 * write_saved_game stores it in that same file. The encoder leaves many bytes alone, so a real
 * round trip must encode into the block that was read, not a blank one. The first tests work on
 * blocks in memory, the later ones on files in a temporary folder, where failures are compared by
 * their full message.
 */
#include "files/saved_game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "fixture/fixture.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace zor {
namespace {

// Position inside the unit block; in a file, save_unit_offset comes on top. The block fills bytes
// 8968 to 9919, 952 bytes for 28 units, so a record has 34 bytes and at(5, 32) is 5 * 34 + 32 =
// 202.
std::size_t at(std::size_t unit, std::size_t offset) {
    return unit * save_unit_record_size + offset;
}

// Each tech gets a name carrying its own number, so a decoder that looks up the wrong index shows
// it. The rest of the model stays as constructed.
rules_model model_with_names() {
    rules_model model;
    for (std::size_t i = 0; i < tech_count; ++i) {
        set_text(model.tech_names[i], "Lore" + std::to_string(i));
    }
    return model;
}

// Gives each record of the block a name ("Unit0".."Unit27") followed by
// varied bytes, as a saved game holds them.
void name_records(std::span<std::uint8_t> block) {
    // The span must hold all unit_count records. The longest name, "Unit27", takes seven of the
    // twelve name bytes with its NUL; those after the NUL keep what they held.
    for (std::size_t k = 0; k < unit_count; ++k) {
        const std::string name = "Unit" + std::to_string(k);
        std::copy(name.begin(), name.end(), block.begin() + static_cast<std::ptrdiff_t>(at(k, 0)));
        block[at(k, name.size())] = 0;
    }
}

// A block of varied bytes whose tech high bytes follow the 67 rule, as the
// encoder leaves them, and whose records are named.
save_unit_block_t varied_block() {
    save_unit_block_t block{};
    // A fixed start makes each call return the same block, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (auto& byte : block) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23 because the low bits of such a generator repeat after a few steps.
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    // Must follow the fill, as it derives each high byte from the low byte now in place: 66 gives
    // 00, 67 gives FF.
    for (std::size_t k = 0; k < unit_count; ++k) {
        block[at(k, 33)] = block[at(k, 32)] >= 67 ? 0xFF : 0x00;
    }
    // Comes after the random fill, which would otherwise overwrite the names. Without names,
    // read_saved_game would refuse the file once this block is written to it.
    name_records(block);
    return block;
}

// Sets a few bytes in a block otherwise full of EE, so a decoder that takes a byte too many or too
// few gives a visibly wrong name or number.
TEST(SavedUnitDecode, TakesLowBytesWholeNamesAndTechNames) {
    save_unit_block_t block{};
    block.fill(0xEE);                             // high bytes and name tails that must not leak in
    // The longest name a record can hold: with its NUL it fills all twelve bytes, so a decoder
    // that cuts names short fails here.
    const std::string long_name = "Hovercrafts";  // 11 characters and its NUL
    for (std::size_t i = 0; i < 12; ++i) {
        block[at(17, i)] = static_cast<std::uint8_t>(i < 11 ? long_name[i] : '\0');
    }
    // Both sides of the limit and both ends of the byte: 66 is the last number with a tech, 67 the
    // first without. The number itself is kept as stored, so 67 and 255 stay distinct although
    // both read "None".
    const std::uint8_t techs[] = {66, 67, 255, 0};
    const char* tech_names_expected[] = {"Lore66", "None", "None", "Lore0"};
    for (std::size_t k = 0; k < 4; ++k) block[at(k, 32)] = techs[k];
    // 200 is C8, which would come out as -56 if the byte were taken as signed.
    block[at(5, 12)] = 200;  // zero-extended, not negative
    block[at(5, 30)] = 5;

    rules_model model = model_with_names();
    decode_saved_units(block, model, model.unit_table);

    EXPECT_EQ(text_of(model.unit_table[17].name), long_name);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(model.unit_table[k].tech, techs[k]);
        EXPECT_EQ(text_of(model.unit_table[k].tech_name), tech_names_expected[k]);
    }
    EXPECT_EQ(model.unit_table[5].rpl, 200);
    EXPECT_EQ(model.unit_table[5].spcl, 5);
    // An untouched value: its low byte EE gives 238, while a decoder that also took the high byte
    // would see EEEE.
    EXPECT_EQ(model.unit_table[5].typ, 0xEE);
}

// A tech number and the two bytes, low then high, that the encoder must store for it.
struct tech_bytes_case {
    std::int16_t tech;
    std::uint8_t low, high;
};

TEST(SavedUnitEncode, TechWordFollowsThe67Rule) {
    // The rule looks at the whole number, not at the byte stored: 300 is 012C, whose low byte 2C
    // is 44 and so under 67, yet the high byte must be FF because 300 is not.
    const tech_bytes_case cases[] = {
        {255, 0xFF, 0xFF}, {66, 0x42, 0x00}, {67, 0x43, 0xFF}, {0, 0x00, 0x00}, {300, 0x2C, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tech);
        rules_model model;
        save_unit_block_t block{};
        // 5A is none of the expected bytes, so a tech byte the encoder skipped would show.
        block.fill(0x5A);
        for (auto& unit : model.unit_table) unit.tech = c.tech;
        encode_saved_units(model.unit_table, block);
        for (std::size_t k = 0; k < unit_count; ++k) {  // the last record included
            EXPECT_EQ(block[at(k, 32)], c.low) << "unit " << k;
            EXPECT_EQ(block[at(k, 33)], c.high) << "unit " << k;
        }
    }
}

// The block starts as all A5 and the table holds other values, so each byte that is still A5 was
// left alone, and each that is not was written.
TEST(SavedUnitEncode, WritesLowBytesOnlyAndNeverNamesOrOtherHighBytes) {
    rules_model model;
    for (std::size_t k = 0; k < unit_count; ++k) {
        unit_rec& unit = model.unit_table[k];
        set_text(unit.name, "Changed");
        unit.rpl = 999;  // 0x3E7: low byte E7
        // Differs from unit to unit, so records written in the wrong place or order are caught.
        unit.atk = static_cast<std::int16_t>(k);
        unit.spcl = 5;
    }
    save_unit_block_t block{};
    block.fill(0xA5);
    encode_saved_units(model.unit_table, block);
    for (std::size_t k = 0; k < unit_count; ++k) {
        SCOPED_TRACE(k);
        for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(block[at(k, i)], 0xA5) << "name byte " << i;
        // Values are two-byte words from offset 12 on, low byte first, which puts the high bytes
        // at odd offsets. The loop stops at 31 because 33, the high byte of the tech word, is the
        // one the encoder does write.
        for (std::size_t i = 13; i <= 31; i += 2)
            EXPECT_EQ(block[at(k, i)], 0xA5) << "high byte " << i;
        EXPECT_EQ(block[at(k, 12)], 0xE7);
        EXPECT_EQ(block[at(k, 20)], k);
        EXPECT_EQ(block[at(k, 30)], 5);
    }
}

// Files -----------------------------------------------------------------

class SavedGameFile : public ::testing::Test {
protected:
    // Full path, for the functions under test and for the messages that repeat it; the folder's
    // own read, write and exists take the bare name.
    std::string path(const std::string& name) const { return folder_ / name; }

    // Varied bytes, and the unit names where a saved game keeps them once
    // the file is long enough to hold them.
    static std::vector<std::uint8_t> file_bytes(std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        // Neighbouring bytes differ and the pattern repeats only every 256 bytes, so data read or
        // written a few bytes off its place does not match.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
        // The check also keeps subspan within the vector: on a shorter file the block would reach
        // past the end.
        if (size >= saved_game_min_size)
            name_records(std::span(bytes).subspan(save_unit_offset, save_unit_block_size));
        return bytes;
    }

    // Reads the saved game, which must be one.
    static saved_game_block read_game(const std::string& name) {
        // A failed read is recorded with its message, and an empty block is returned so that the
        // error is not dereferenced. ASSERT_TRUE cannot be used here, as it needs a function that
        // returns void.
        result<saved_game_block, problem> read = read_saved_game(name);
        EXPECT_TRUE(read) << (read ? std::string() : problem_line(read.error()));
        return read ? *read : saved_game_block{};
    }

    // Googletest builds a new fixture object for each test, so each one starts with its own
    // folder.
    testing::temp_folder folder_;
};

// The generator's saved game read, decoded, encoded without edits and
// written back: the units are the generator's and the file is unchanged.
TEST_F(SavedGameFile, FixtureRoundTripDecodesItsUnitsAndLeavesTheFileAlone) {
    for (const bool edge_values : {false, true}) {
        SCOPED_TRACE(edge_values);
        // The same options must go to the saved game, the rules and the expected units, or the
        // three would not belong together.
        fixture::fixture_options options;
        options.seed = 7;
        options.edge_values = edge_values;
        const auto original = fixture::build_saved_game(options);
        folder_.write("zoril0.sve", original);

        rules_model model;
        const auto rules = fixture::make_fixture_rules(options);
        for (std::size_t i = 0; i < tech_count; ++i)
            set_text(model.tech_names[i], rules.tech_names[i]);

        saved_game_block game = read_game(path("zoril0.sve"));
        // Tech names come from the model, filled just above, and the units go to its own table.
        decode_saved_units(game.block, model, model.unit_table);
        const auto units = fixture::make_saved_units(options);
        for (std::size_t k = 0; k < unit_count; ++k) {
            SCOPED_TRACE(k);
            const unit_rec& unit = model.unit_table[k];
            EXPECT_EQ(text_of(unit.name), units[k].name);
            // The values follow the record's order: 0 is the word at offset 12, 9 the one at 30,
            // and 10 the tech at 32.
            EXPECT_EQ(unit.rpl, units[k].values[0]);
            EXPECT_EQ(unit.spcl, units[k].values[9]);
            EXPECT_EQ(unit.tech, units[k].values[10]);
        }
        // Encodes into the very block that was read, so name tails and high bytes the decoder
        // dropped are still there and the file can come out identical.
        encode_saved_units(model.unit_table, game.block);
        const write_outcome written = write_saved_game(game.file, game.block);
        ASSERT_TRUE(written) << problem_line(written.failure);
        EXPECT_EQ(folder_.read("zoril0.sve"), original);
    }
}

TEST_F(SavedGameFile, ReadTakesTheBlockAtItsOffset) {
    // 9920 bytes, so the block ends with the file's last byte; one byte less is refused, as
    // "short.sve" shows below.
    const auto bytes = file_bytes(saved_game_min_size);  // exactly long enough
    folder_.write("zoril0.sve", bytes);
    const saved_game_block game = read_game(path("zoril0.sve"));
    EXPECT_TRUE(std::equal(game.block.begin(), game.block.end(), bytes.begin() + save_unit_offset));
}

TEST_F(SavedGameFile, WriteChangesOnlyTheBlockAndKeepsTheLength) {
    // Long enough to leave 2080 bytes after the block, so a write that cuts the file at the
    // block's end is caught as well as one that strays in front of it.
    const auto before = file_bytes(12000);
    folder_.write("zoril1.sve", before);
    saved_game_block game = read_game(path("zoril1.sve"));
    const save_unit_block_t block = varied_block();
    const write_outcome written = write_saved_game(game.file, block);
    ASSERT_TRUE(written) << problem_line(written.failure);
    const auto after = folder_.read("zoril1.sve");
    // Stops the test on a different length, since the loop below indexes `before` by the positions
    // of `after`.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool in_block = i >= save_unit_offset && i < saved_game_min_size;
        const std::uint8_t expected = in_block ? block[i - save_unit_offset] : before[i];
        ASSERT_EQ(after[i], expected) << "byte " << i;
    }
}

TEST_F(SavedGameFile, PaddedNameIsTrimmedAndFoundIgnoringCase) {
    folder_.write("ZORIL2.SVE", file_bytes(10000));
    // Blanks as a fixed-width form field would leave them, on a name whose case differs from the
    // file's.
    const std::string typed = path("zoril2.sve") + std::string(20, ' ');
    saved_game_block game = read_game(typed);
    EXPECT_EQ(game.file.name, path("ZORIL2.SVE")) << "named as it is on disk";
    const save_unit_block_t block = varied_block();
    // The write goes by game.file, which carries the name found on disk; so the backup, too, is
    // named after ZORIL2.SVE and not after what was typed.
    EXPECT_TRUE(write_saved_game(game.file, block));
    EXPECT_EQ(read_game(typed).block, block);
    EXPECT_FALSE(folder_.exists("zoril2.sve")) << "no second file under the typed name";
    EXPECT_TRUE(folder_.exists("ZORIL2.SVE.BAK"));
}

// How each failure to read reads, and that it changes not the file.
TEST_F(SavedGameFile, ReadFailuresAreReportedAndChangeNothing) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows has no FIFOs, and its names ignore case: no twin names";
#else
    folder_.write("short.sve", file_bytes(saved_game_min_size - 1));
    auto nameless = file_bytes(saved_game_min_size);
    // A blank where unit 5's name should begin makes it count as no name, though the other records
    // are named properly.
    nameless[save_unit_offset + 5 * save_unit_record_size] = ' ';
    folder_.write("nameless.sve", nameless);
    // Long enough and with names in place, so the ending alone gets it refused, in lower case as
    // well.
    folder_.write("zoril0.bak", file_bytes(saved_game_min_size));
    // Two files that differ only in case, with "twin.sve" matching neither exactly. A choice
    // between them would be a guess, so the error lists both, TWIN before Twin.
    folder_.write("Twin.sve", file_bytes(saved_game_min_size));
    folder_.write("TWIN.sve", file_bytes(saved_game_min_size));
    std::filesystem::create_directory(path("folder.sve"));
    ASSERT_EQ(::mkfifo(path("fifo.sve").c_str(), 0600), 0);
    struct failure_case {
        std::string name;
        std::string message;  // after the name
    };
    const failure_case cases[] = {
        {"missing.sve", ": No such file or directory"},
        {"short.sve", ": not a saved game (shorter than 9920 bytes)"},
        {"nameless.sve",
         ": not a saved game (no unit names at byte 8968, where a saved game keeps them)"},
        {"zoril0.bak", ": not a saved game (a backup: its name ends in .BAK)"},
        {"folder.sve", ": Is a directory"},
        {"fifo.sve", ": not a regular file"},  // at once: no wait for a writer
        {"twin.sve", ": no file has exactly this name, but 2 do in other cases: " +
                         path("TWIN.sve") + ", " + path("Twin.sve") + "; type the one you mean"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = path(c.name);
        // False for the missing file, the folder, the FIFO and "twin.sve", which have no contents
        // to compare; opening the FIFO here would wait for a writer.
        const bool regular = std::filesystem::is_regular_file(name);
        const auto before = regular ? folder_.read(c.name) : std::vector<std::uint8_t>{};
        const result<saved_game_block, problem> read = read_saved_game(name + "    ");
        // Must stop the test on success, since read.error() below needs a failed result.
        ASSERT_FALSE(read);
        EXPECT_EQ(problem_line(read.error()), name + c.message) << "trailing blanks not shown";
        if (regular) {
            EXPECT_EQ(folder_.read(c.name), before);
        }
    }
    EXPECT_FALSE(folder_.exists("missing.sve")) << "reading must not create a saved game";
#endif
}

// A saved game that is no longer what was read is never written: not
// recreated, not grown, not replaced.
TEST_F(SavedGameFile, FileChangedBetweenReadAndWriteIsReportedAndKept) {
    const std::string changed =
        " changed on disk since zoredit read it; nothing was written. Open it again to edit the "
        "new file.";
    struct change_case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture anything; they
        // get the file's full path instead.
        void (*change)(const std::string& file);
        std::string message;  // after the name
    };
    // Cut to 9000 bytes, the file ends 32 bytes into the block. Rewritten with 12000, it is long
    // enough, yet still refused because its contents are not those that were read. A folder in its
    // place fails earlier, with the system's own message.
    const change_case cases[] = {
        {"cut short", [](const std::string& file) { std::filesystem::resize_file(file, 9000); },
         changed},
        {"rewritten by the game",
         [](const std::string& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(12000, 'B');
         },
         changed},
        {"replaced by a folder",
         [](const std::string& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         },
         ": Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, because the change leaves a damaged file or a directory under
        // the name the next case needs.
        testing::temp_folder folder;
        const std::string name = folder / "zoril3.sve";
        folder.write("zoril3.sve", file_bytes(11000));
        saved_game_block game = read_game(name);
        // Must fall between the read and the write; `before` is then taken after the change, as
        // that is the state the refused write has to preserve.
        c.change(name);
        const bool regular = std::filesystem::is_regular_file(name);
        const auto before = regular ? folder.read("zoril3.sve") : std::vector<std::uint8_t>{};

        // Offers a block unlike the one in the file, so a write that went through would show in
        // the comparison below.
        const write_outcome written = write_saved_game(game.file, varied_block());
        EXPECT_FALSE(written);
        EXPECT_EQ(problem_line(written.failure), name + c.message);
        if (regular) {
            EXPECT_EQ(folder.read("zoril3.sve"), before);
        }
        EXPECT_FALSE(folder.exists("zoril3.sve.BAK")) << "no backup of a file that was not written";
    }
}

// The block goes back exactly as read, so the missing file is the one reason left for the write to
// fail.
TEST_F(SavedGameFile, FileRemovedBetweenReadAndWriteIsReported) {
    folder_.write("gone.sve", file_bytes(10000));
    saved_game_block game = read_game(path("gone.sve"));
    std::filesystem::remove(path("gone.sve"));
    const write_outcome written = write_saved_game(game.file, game.block);
    EXPECT_FALSE(written);
    EXPECT_EQ(problem_line(written.failure), path("gone.sve") + ": No such file or directory");
}

}  // namespace
}  // namespace zor
