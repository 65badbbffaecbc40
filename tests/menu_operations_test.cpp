// Update and the saved game's F10 as operations: what each says it did
// (values and records counted, the backup made, a file that held the bytes
// already), and that a failure writes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "fixture/fixture.h"
#include "game_bytes.h"
#include "operations/game_update.h"
#include "operations/saved_game_units.h"
#include "read_game.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::model_read_from;
using testing::read_game;
using testing::temp_folder;

constexpr std::int32_t region_offset = 0x244DD;

// Changes `values` attack values, one in each of the first units, as the
// unit editor's F10 does.
void edit_attacks(rules_model& model, std::size_t values) {
    // Adding 1 modulo 200 gives a different value whatever was there (7 becomes 8, 199 becomes 0),
    // so each pass is a real change. The caller must keep the count within the unit table, as k is
    // not checked.
    for (std::size_t k = 0; k < values; ++k)
        model.unit_table[k].atk = static_cast<std::int16_t>((model.unit_table[k].atk + 1) % 200);
    // The edits are only in the decoded table until this carries them into the model's encoded
    // unit bytes.
    encode_units(model);
}

TEST(UpdateGameProgram, CountsWhatItChangedAndBacksUpOnce) {
    temp_folder folder;
    const std::vector<std::uint8_t> exe = testing::game_exe(region_offset);
    folder.write("ZOR.EXE", exe);
    read_game game = model_read_from(folder);
    // The baseline for counting: copied before the edits, and again after the first update, so
    // that each call counts only what differs since then.
    rules_model on_disk = game.model;

    // Two values of one unit, one of another: 3 values in 2 records.
    game.model.unit_table[0].atk =
        static_cast<std::int16_t>((game.model.unit_table[0].atk + 1) % 200);
    game.model.unit_table[0].def =
        static_cast<std::int16_t>((game.model.unit_table[0].def + 1) % 200);
    game.model.unit_table[4].mov =
        static_cast<std::int16_t>((game.model.unit_table[4].mov + 1) % 200);
    encode_units(game.model);
    const result<update_done, problem> first = update_game_program(game.model, on_disk, game.exe);
    // ASSERT, not EXPECT, because the lines below dereference the result, which holds an
    // update_done only on success.
    ASSERT_TRUE(first) << problem_line(first.error());
    EXPECT_EQ(first->values, 3u);
    EXPECT_EQ(first->records, 2u);
    EXPECT_FALSE(first->already_held);
    EXPECT_EQ(first->backup, "ZOR.BAK");
    // The backup has the bytes from before the edit, so it must be taken before ZOR.EXE is
    // rewritten.
    EXPECT_EQ(folder.read("ZOR.BAK"), exe);
    EXPECT_NE(folder.read("ZOR.EXE"), exe);

    // Again with nothing edited: ZOR.EXE holds it, nothing is written.
    on_disk = game.model;
    const std::vector<std::uint8_t> updated = folder.read("ZOR.EXE");
    // The same game.exe goes in without a new read, so the first update's own rewrite must not be
    // taken for a change made by someone else.
    const result<update_done, problem> again = update_game_program(game.model, on_disk, game.exe);
    ASSERT_TRUE(again) << problem_line(again.error());
    EXPECT_TRUE(again->already_held);
    EXPECT_EQ(again->values, 0u);
    EXPECT_EQ(again->records, 0u);
    // An empty name means that this call made no backup; the one from the first update is still in
    // the folder.
    EXPECT_TRUE(again->backup.empty());
    EXPECT_EQ(folder.read("ZOR.EXE"), updated);
    EXPECT_EQ(folder.read("ZOR.BAK"), exe);
}

TEST(UpdateGameProgram, FailureWritesNothingAndSaysWhy) {
    temp_folder folder;
    const std::vector<std::uint8_t> exe = testing::game_exe(region_offset);
    folder.write("ZOR.EXE", exe);
    read_game game = model_read_from(folder);
    const rules_model on_disk = game.model;
    // Edits are pending, so an untouched file at the end means the write was refused, not that
    // there was nothing to write.
    edit_attacks(game.model, 2);
    // Rewritten by someone else since it was read.
    std::vector<std::uint8_t> other = exe;
    // One byte longer, so the change shows in the file's size even when both writes get the same
    // file time.
    other.push_back(0);
    folder.write("ZOR.EXE", other);

    const result<update_done, problem> done = update_game_program(game.model, on_disk, game.exe);
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error().kind, problem_kind::changed_on_disk);
    EXPECT_EQ(done.error().advice, change_advice::start_again);
    EXPECT_EQ(done.error().written, written_state::nothing);
    EXPECT_EQ(problem_line(done.error()),
              "ZOR.EXE changed on disk since zoredit read it; nothing was written. Quit and start "
              "zoredit again to edit the new file.");
    EXPECT_EQ(folder.read("ZOR.EXE"), other);
    // No backup either: the changed file has to be noticed before the first step that writes.
    EXPECT_FALSE(folder.exists("ZOR.BAK"));
}

// Gives each test its own folder with a saved game already read and decoded. The same data is held
// three ways: original has the file's bytes, game the block as read, and units the values a test
// edits before save_units.
class SaveUnits : public ::testing::Test {
protected:
    SaveUnits() {
        folder.write("ZORIL0.SVE", original);
        result<saved_game_block, problem> read = read_saved_game(folder / "ZORIL0.SVE");
        // ASSERT returns from the function and cannot be used in a constructor, so a failed read
        // is reported here and the next line guards the dereference.
        EXPECT_TRUE(read);
        if (read) game = *read;
        decode_saved_units(game.block, model, units);
    }

    // Members are initialised in the order declared and before the constructor's body, so the
    // bytes and the folder are ready when the body writes the file.
    const std::vector<std::uint8_t> original = fixture::build_saved_game({});
    temp_folder folder;
    rules_model model;  // lends the tech names, none here
    saved_game_block game;
    saved_units units{};
};

TEST_F(SaveUnits, CountsValuesAndUnitsAndBacksUpOnce) {
    units[2].atk = static_cast<std::int16_t>((units[2].atk + 1) % 200);
    units[2].def = static_cast<std::int16_t>((units[2].def + 1) % 200);
    units[7].tech = tech_none;
    // Makes sure unit 7 has a tech to lose. Were this byte 0xFF already, tech_none would change
    // nothing and the counts would be 2 values in 1 unit, not 3 in 2.
    ASSERT_NE(original[fixture::saved_units_offset + 7 * save_unit_record_size + 32], 0xFF);
    const result<units_saved, problem> first = save_units(game, units);
    ASSERT_TRUE(first) << problem_line(first.error());
    EXPECT_EQ(first->file, folder / "ZORIL0.SVE");
    EXPECT_EQ(first->values, 3u);
    EXPECT_EQ(first->units, 2u);
    EXPECT_FALSE(first->already_held);
    EXPECT_EQ(first->backup, "ZORIL0.SVE.BAK");
    EXPECT_EQ(folder.read("ZORIL0.SVE.BAK"), original);
    const std::vector<std::uint8_t> written = folder.read("ZORIL0.SVE");
    EXPECT_TRUE(std::equal(game.block.begin(), game.block.end(),
                           written.begin() + fixture::saved_units_offset))
        << "the game holds the block it wrote";

    // One more value: counted against what the first save wrote, no second backup.
    units[9].mov = static_cast<std::int16_t>((units[9].mov + 1) % 200);
    // units still carries the three earlier edits; counted against the original file this would be
    // 4 values in 3 units.
    const result<units_saved, problem> second = save_units(game, units);
    ASSERT_TRUE(second) << problem_line(second.error());
    EXPECT_EQ(second->values, 1u);
    EXPECT_EQ(second->units, 1u);
    // This save does write the file, yet names no backup, because the first save's copy is kept.
    EXPECT_TRUE(second->backup.empty());

    // Nothing changed since: the file holds these values and is left alone.
    const std::vector<std::uint8_t> before = folder.read("ZORIL0.SVE");
    const result<units_saved, problem> third = save_units(game, units);
    ASSERT_TRUE(third) << problem_line(third.error());
    EXPECT_TRUE(third->already_held);
    EXPECT_EQ(third->values, 0u);
    EXPECT_EQ(third->units, 0u);
    EXPECT_EQ(folder.read("ZORIL0.SVE"), before);
    // Still the bytes from before the first save, not those between the saves, so the backup leads
    // back to the untouched game.
    EXPECT_EQ(folder.read("ZORIL0.SVE.BAK"), original);
}

TEST_F(SaveUnits, FailureLeavesTheFileAndTheGameAsTheyWere) {
    // A copy to compare with afterwards, since save_units changes the game it is given when it
    // succeeds.
    const saved_game_block kept = game;
    units[0].atk = static_cast<std::int16_t>((units[0].atk + 1) % 200);
    std::vector<std::uint8_t> other = original;
    other.push_back(1);  // the game saved over it meanwhile
    folder.write("ZORIL0.SVE", other);

    const result<units_saved, problem> saved = save_units(game, units);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, problem_kind::changed_on_disk);
    // The advice differs from that for ZOR.EXE, where the user is told to start again: here it is
    // to open the saved game again.
    EXPECT_EQ(saved.error().advice, change_advice::open_again);
    EXPECT_EQ(saved.error().file, folder / "ZORIL0.SVE");
    EXPECT_EQ(saved.error().written, written_state::nothing);
    EXPECT_EQ(folder.read("ZORIL0.SVE"), other);
    EXPECT_FALSE(folder.exists("ZORIL0.SVE.BAK"));
    // The block must not take in the refused edit, or a later save would count that value as
    // written already.
    EXPECT_EQ(game.block, kept.block);
    // The size noted at reading stays one byte short of the file's size now, so the game still
    // describes the file it was read from, not the one that replaced it.
    EXPECT_EQ(game.file.read_as.size, kept.file.read_as.size);
}

}  // namespace
}  // namespace zor
