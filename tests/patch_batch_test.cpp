// Several files of one folder patched as one command (APPLY): their
// states kept in one transaction before any of them changes, each file
// wholly old or new whatever call fails, and only the files written
// keeping the state their write made.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/history_keeping.h"
#include "files/history_store.h"
#include "files/safe_write.h"
#include "system_call_faults.h"
#include "temp_folder.h"
#include "write_test_support.h"

namespace zor {
namespace {

using byte_vector = std::vector<std::uint8_t>;
using testing::call_counter;
using testing::failure_text;
using testing::patch_of;
using testing::patched;
using testing::pattern;
using testing::temp_folder;

// The index of a name here is also the index of its patch, its outcome and its old contents in the
// test below.
const std::vector<std::string> batch_names = {"ONE.DAT", "TWO.DAT", "THREE.DAT"};
// With the three bytes used below, the patch covers offsets 10 to 12, well inside a 64-byte file.
constexpr std::size_t at_offset = 10;

// Whether the history holds a state of `name` with the file's bytes at the
// patch's place being `span`.
bool history_holds(const temp_folder& folder, const std::string& name, const byte_vector& span) {
    // A history that cannot be opened counts as holding nothing.
    auto store = history_store::open(folder.path(), history_store::access::read);
    if (!store) return false;
    const auto found = store->find_state(name, span);
    // Two questions in one: whether the lookup itself worked, and whether it found a state. A
    // failed lookup gives false, just like a missing state.
    return found && found->has_value();
}

// Repeats the whole batch, making the first system call fail, then the second, and so on. If a
// full run makes n calls, rounds 1 to n each break one, and round n + 1 breaks none and ends the
// loop.
TEST(PatchBatch, EachFileIsWhollyOldOrNewAndOnlyAWrittenOneKeepsItsNewState) {
    const byte_vector with = {0xEE, 0xEF, 0xF0};
    for (int at = 1;; ++at) {
        SCOPED_TRACE("call " + std::to_string(at) + " fails");
        // A new folder for each round, so that backups and history from the last one cannot
        // satisfy the checks.
        temp_folder folder;
        std::vector<byte_vector> old_contents;
        patch_batch batch;
        for (std::size_t i = 0; i < batch_names.size(); ++i) {
            old_contents.push_back(pattern(64, static_cast<std::uint8_t>(i * 7)));
            folder.write(batch_names[i], old_contents.back());
            file_patch patch = patch_of(folder / batch_names[i], at_offset, with);
            patch.shown = batch_names[i];
            patch.backup_name = batch_names[i] + ".BAK";
            batch.patches.push_back(patch);
        }
        history_writer writer;
        writer.label = "APPLY";
        // Done before the calls are swapped, so that only the calls of patch_files are counted and
        // made to fail.
        keep_replaced_versions(batch, writer, {});
        std::vector<std::size_t> told;
        batch.after_each = [&](std::size_t index, const write_outcome&) { told.push_back(index); };
        std::vector<write_outcome> outcomes;
        {
            // Lives only for this block; the checks below read the files and the history through
            // the real calls again.
            const testing::system_calls_swap swap(call_counter::calls(at, EIO));
            outcomes = patch_files(batch);
        }
        // Each file is reported once and in order, whether or not its write succeeded.
        EXPECT_EQ(told, (std::vector<std::size_t>{0, 1, 2}));
        for (std::size_t i = 0; i < batch_names.size(); ++i) {
            SCOPED_TRACE(batch_names[i]);
            const byte_vector now = folder.read(batch_names[i]);
            const byte_vector made = patched(old_contents[i], at_offset, with);
            // The outcome decides which checks apply: a written file has the new bytes, a kept new
            // state and a backup of the old bytes, while any other must be untouched and have no
            // new state.
            if (outcomes[i].written) {
                EXPECT_EQ(now, made);
                EXPECT_TRUE(history_holds(folder, batch_names[i], with));
                EXPECT_EQ(folder.read(batch_names[i] + ".BAK"), old_contents[i]);
            } else {
                EXPECT_EQ(now, old_contents[i]) << failure_text(outcomes[i]);
                EXPECT_FALSE(history_holds(folder, batch_names[i], with))
                    << "a write that failed kept the state it did not make";
            }
        }
        if (call_counter::count < at) break;  // no call failed: all written
        // Stops the test if the count never falls below the round number, which would otherwise
        // loop for ever.
        ASSERT_LT(at, 60);
    }
}

// The refusal belongs to one patch, not to the batch: there is still an outcome for each, in the
// order the patches were added.
TEST(PatchBatch, AFileOfAnotherFolderIsRefusedAndTheOthersAreWritten) {
    temp_folder folder;
    temp_folder other;
    const byte_vector content = pattern(64, 3);
    folder.write("ONE.DAT", content);
    other.write("TWO.DAT", content);
    const byte_vector with = {1, 2};
    patch_batch batch;
    batch.patches.push_back(patch_of(folder / "ONE.DAT", at_offset, with));
    batch.patches.push_back(patch_of(other / "TWO.DAT", at_offset, with));
    const std::vector<write_outcome> outcomes = patch_files(batch);
    // Asserted because the next lines index both outcomes.
    ASSERT_EQ(outcomes.size(), 2U);
    EXPECT_TRUE(outcomes[0].written);
    EXPECT_FALSE(outcomes[1].written);
    EXPECT_EQ(folder.read("ONE.DAT"), patched(content, at_offset, with));
    EXPECT_EQ(other.read("TWO.DAT"), content);
}

}  // namespace
}  // namespace zor
