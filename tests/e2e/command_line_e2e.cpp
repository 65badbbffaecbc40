// zoredit started from outside the game's folder: with -C it opens the
// editor on that folder's game, as if started there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "screen/form_messages.h"

namespace zor::e2e {
namespace {

// The game is generated in a subfolder while the editor starts in its parent, so the unit names
// can appear only if -C was followed.
TEST(CommandLine, DirectoryOptionOpensTheEditorOnThatFolder) {
    const temp_folder parent("zoredit-e2e-parent");
    const program_result made =
        testing::run_in_folder(parent.path(), MAKE_FIXTURE_BINARY, {parent / "game"});
    ASSERT_EQ(made.exit_status, 0) << made.output;
    // Taken before the editor starts, to show at the end that opening and leaving a form writes
    // nothing.
    const auto exe = read_bytes(parent / "game/ZOR.EXE");

    tmux_session session(parent.path(), {"-C", "game"});
    ASSERT_TRUE(session.wait_for_text("Edit Units")) << session.screen().dump();
    session.send_keys({"e"});
    ASSERT_TRUE(session.wait_for_text("UNIT EDITOR")) << session.screen().dump();
    EXPECT_TRUE(session.wait_for_text("Clanfolk")) << session.screen().dump();
    session.send_keys({"Escape"});
    ASSERT_TRUE(session.wait_for_text(screen::form_quit_question)) << session.screen().dump();
    session.send_keys({"y"});
    // The form must be gone before q is sent, so that the key reaches the menu and not the form.
    ASSERT_TRUE(session.wait_for([](const screen_rows& s) { return !s.contains("EDITOR"); }))
        << session.screen().dump();
    session.send_keys({"q"});
    const auto status = session.wait_for_exit();
    // An empty status means no exit was seen, so it is checked before being dereferenced.
    ASSERT_TRUE(status.has_value()) << session.screen().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(read_bytes(parent / "game/ZOR.EXE"), exe);
}

}  // namespace
}  // namespace zor::e2e
