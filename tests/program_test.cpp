// Start-up and dispatch in process, with the interactive run replaced by a
// double that records what it was handed.

#include "shell/program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game_bytes.h"
#include "rules/rules_region.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::bytes_of;
using testing::game_folder;

// Stands in for the interactive run: it counts its calls, keeps what the session held at the call
// and returns the status the test has set in result.
struct interactive_double {
    int calls = 0;
    rules_model seen;
    bool seen_up_to_date = false;
    std::string seen_saved_game_name;
    int result = 0;
    // The function holds a pointer to this double, so the double must outlive it. Setting result
    // later changes what an already made function returns.
    interactive_fn function() {
        return [this](session& run) {
            ++calls;
            // The values are copied out because the session is only lent for the call, while the
            // tests look at them after run_program has returned.
            seen = run.model;
            seen_up_to_date = run.rules_up_to_date;
            seen_saved_game_name = run.saved_game_name;
            return result;
        };
    }
};

TEST(RunProgram, WithoutACommandRunsTheEditorOnTheRulesOfTheGameProgram) {
    // 0x24E2B is 151083, the offset the first run gives as its argument. The second run gives none
    // and must arrive at the same place.
    game_folder game(0x24E2B, 1);
    testing::current_folder inside(game.folder.path());
    interactive_double editor;
    editor.result = 0;
    std::ostringstream out;
    EXPECT_EQ(run_program({"151083"}, out, editor.function()), 0);
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(editor.calls, 1);
    EXPECT_EQ(editor.seen.rules_offset, 151083);
    EXPECT_TRUE(editor.seen_up_to_date);
    EXPECT_EQ(editor.seen_saved_game_name, "zoril0.sve");
    EXPECT_EQ(text_of(editor.seen.terrain_table[0].name), "Desert");

    editor.result = 1;
    EXPECT_EQ(run_program({}, out, editor.function()), 1)
        << "the editor's status is the exit status";
    EXPECT_EQ(editor.seen.rules_offset, 0x24E2B);
}

TEST(RunProgram, LoadRunsTheEditorOnTheLoadedRulesNotYetInTheGameProgram) {
    game_folder game(0x244E3, 1);
    // The second argument differs from the other game's, so that the two hold different rules and
    // the bytes show which were loaded.
    game_folder other(0x244E3, 2);
    {
        // This change of folder lasts for the inner block alone. SAVE thus writes into the other
        // game's folder, and LOAD later runs in the first one's.
        testing::current_folder inside(other.folder.path());
        std::ostringstream out;
        ASSERT_EQ(run_program({"SAVE", "other.dat"}, out), 0) << out.str();
    }
    std::filesystem::copy_file(other.folder / "other.dat", game.folder / "other.dat");
    testing::current_folder inside(game.folder.path());
    interactive_double editor;
    std::ostringstream out;
    // The command is in lower case here and in capitals elsewhere; both must work.
    EXPECT_EQ(run_program({"load", "other.dat"}, out, editor.function()), 0);
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(editor.calls, 1);
    EXPECT_FALSE(editor.seen_up_to_date);
    EXPECT_EQ(editor.seen.rules_offset, 0x244E3);
    EXPECT_EQ(bytes_of(editor.seen), game.folder.read("other.dat"));
}

TEST(RunProgram, BatchCommandsAndStopsNeverRunTheEditor) {
    game_folder game(0x244E3, 1);
    testing::current_folder inside(game.folder.path());
    const std::vector<std::vector<std::string>> runs = {
        {"DUMP", "x.txt"}, {"SAVE", "x.dat"},   {"LOAD", "missing.dat"},
        {"LOAD"},          {"LOAD", "zor.exe"},
    };
    for (const auto& args : runs) {
        interactive_double editor;
        std::ostringstream out;
        // The status is dropped, since the runs mix commands that can succeed with loads that must
        // stop. Only the count of editor calls matters, and each run starts a new double at 0.
        run_program(args, out, editor.function());
        EXPECT_EQ(editor.calls, 0) << args[0] << ' ' << out.str();
    }
}

}  // namespace
}  // namespace zor
