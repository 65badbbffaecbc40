#pragma once
// The rules editors' tmux tests share this: a generated game folder with
// ZOR.EXE's time set an hour back, zoredit started on it, and the keys and
// waits that drive its forms.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/tmux_session.h"
#include "fixture/fixture.h"
#include "rules/rules_model.h"
#include "screen/form_messages.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {

namespace fs = std::filesystem;
using zor::testing::lower;
using zor::testing::padded;

constexpr std::string_view unit_header =
    "Unit         Rep  ALS Mov M  Atk  Def  Cost Vis Carry Spc Tech Required";
constexpr std::string_view unit_menu_help = "Edit values for military unit data";

// What make_fixture wrote, and where: the rules, and the offset in ZOR.EXE
// of each block the editors save into.
struct written_game {
    explicit written_game(bool edge) {
        options.edge_values = edge;
        rules = fixture::make_fixture_rules(options);
        fixture::build_rules_region(rules, options.seed, &layout);
    }
    std::size_t unit_block_at() const {
        return static_cast<std::size_t>(options.rules_offset) + terrain_block_size +
               tech_block_size + impr_block_size;
    }
    std::string tech_name(int tech) const {
        return tech < 67 ? rules.tech_names.at(static_cast<std::size_t>(tech)) : "None";
    }

    fixture::fixture_options options;
    fixture::fixture_rules rules;
    fixture::fixture_layout layout;
};

// The unit editor's field columns (interior columns) and widths, and the
// header word above each.
struct unit_column {
    int col;
    int width;
    const char* header;
};
constexpr unit_column unit_columns[] = {
    {0, 11, "Unit"}, {13, 3, "Rep"},   {19, 1, "ALS"}, {22, 3, "Mov"},
    {26, 1, "M"},    {29, 3, "Atk"},   {34, 2, "Def"}, {39, 2, "Cost"},
    {44, 2, "Vis"},  {49, 2, "Carry"}, {55, 1, "Spc"}, {58, 20, "Tech"},
};
// Where each header word starts: not always over its field.
constexpr int unit_header_cols[] = {0, 13, 18, 22, 26, 29, 34, 39, 44, 48, 54, 58};

class Editors : public ::testing::Test {
protected:
    explicit Editors(bool edge = false)
        : game(edge ? std::vector<std::string>{"--edge"} : std::vector<std::string>{}),
          written(edge) {
        fs::last_write_time(exe, fs::last_write_time(exe) - std::chrono::hours(1));
    }

    void start() {
        session = std::make_unique<tmux_session>(game.path(), std::vector<std::string>{});
        wait_for_row(24, unit_menu_help);
    }
    void keys(std::initializer_list<std::string_view> names) { session->send_keys(names); }
    void repeat(std::string_view name, int times) {
        for (int i = 0; i < times; ++i) session->send_keys({name});
    }
    // Waits until the screen row holds the text at the column.
    void wait_for_at(int row, int col, std::string_view text) {
        ASSERT_TRUE(session->wait_for_text_at(row, col, text));
    }
    void wait_for_row(int row, std::string_view text) { wait_for_at(row, 0, padded(text, 80)); }
    void wait_for_description(std::string_view text) { wait_for_row(24, text); }
    // F10 or ESC, the form's question, 'y', and the main menu is back.
    void end_form(std::string_view key, std::string_view question) {
        keys({key});
        wait_for_description(question);
        keys({"y"});
        ASSERT_TRUE(session->wait_for([](const screen_rows& s) { return !s.contains("EDITOR"); }))
            << session->screen().dump();
    }
    void save_form() { end_form("F10", screen::form_exit_question); }
    void quit_form() { end_form("Escape", screen::form_quit_question); }
    // Update, once ZOR.EXE has been rewritten (the program wrote nothing
    // before: its file time was set an hour back when the test began).
    void update() {
        const auto before = fs::last_write_time(exe);
        keys({"u"});
        ASSERT_TRUE(session->wait_for_text(std::string(update_question)))
            << session->screen().dump();
        keys({"y"});
        ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
            return !s.contains(std::string(update_question)) &&
                   !s.contains(std::string(update_progress)) && fs::last_write_time(exe) != before;
        })) << session->screen().dump();
    }
    void quit_without_question() {
        keys({"q"});
        const auto status = session->wait_for_exit();
        ASSERT_TRUE(status.has_value()) << session->screen().dump();
        EXPECT_EQ(*status, 0);
    }
    std::string unit_value(std::size_t unit, std::size_t value) const {
        return std::to_string(written.rules.units.at(unit).values.at(value));
    }

    game_folder game;
    fs::path exe = game.file("ZOR.EXE");
    written_game written;
    std::unique_ptr<tmux_session> session;
};

class EdgeEditors : public Editors {
protected:
    EdgeEditors() : Editors(true) {}
};

}  // namespace zor::e2e
