#pragma once
// A test fixture: a generated game folder and zoredit started on it in
// tmux, waiting at the main menu.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/tmux_session.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {

class started_program : public ::testing::Test {
protected:
    game_folder game;
    std::unique_ptr<tmux_session> session;

    void start(session_options options = {}) {
        session = std::make_unique<tmux_session>(game.path(), std::vector<std::string>{}, options);
        ASSERT_TRUE(session->wait_for_text(std::string(title_text))) << session->screen().dump();
    }
    // Waits until the description line reads `text`, filled out to the width.
    void wait_for_description(std::string_view text) const {
        ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
            return description_row(s) == testing::padded(text, 80);
        })) << "description should read \""
            << text << "\"\n"
            << session->screen().dump();
    }
};

}  // namespace zor::e2e
