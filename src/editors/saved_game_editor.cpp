#include "editors/saved_game_editor.h"

#include <optional>
#include <utility>

#include "editors/editors.h"
#include "editors/history_question.h"
#include "files/saved_game.h"
#include "files/saved_game_list.h"
#include "rules/decode.h"
#include "rules/text_utils.h"
#include "screen/form_field.h"
#include "screen/form_view.h"
#include "screen/message_boxes.h"

namespace zor {

screen::form_layout make_saved_game_name_form(std::string& name,
                                              std::vector<std::string> saved_games) {
    screen::form_layout form;
    form.frame.row = saved_game_form_row;
    form.frame.col = 0;
    form.frame.height = 3;
    form.frame.width = 80;
    form.frame.title = std::string(saved_game_form_title);
    form.frame.border = screen::frame_border::double_line;
    // It stands over the main menu and moves with it.
    form.fit = screen::screen_fit::middle;
    form.texts.push_back({0, 0, std::string(saved_game_prompt)});

    // The field hands back its whole width, blanks included; the name is
    // what precedes them, on screen and in every message alike.
    screen::text_binding binding{
        [&name](std::size_t) { return name; },
        [&name](std::size_t, std::string_view text) {
            name.assign(text);
            trim_trailing_spaces(name);
        },
    };
    screen::form_field field = screen::plain_field(
        0, saved_game_prompt.size(), screen::text_picture(saved_game_name_width),
        std::move(binding), std::string(saved_game_help));
    field.choices = std::move(saved_games);
    form.fields.push_back(std::move(field));
    // This form alone ends at once: no exit or quit question, and Enter in
    // its only field accepts the name. The editors' forms keep their own.
    form.options.ask_on_exit = false;
    form.options.ask_on_quit = false;
    form.options.enter_on_last_field_accepts = true;
    form.purpose = "Names the saved game whose unit types to edit. Enter opens it.";
    return form;
}

std::optional<units_saved> edit_saved_game(const rules_model& model, std::string& name,
                                           const saved_game_steps& steps,
                                           const history_writer& writer) {
    if (steps.ask_file_name(make_saved_game_name_form(name, list_saved_games())) !=
        screen::form_result::accept) {
        return std::nullopt;
    }
    // Only a saved game is read, so that F10 can write nowhere else: not
    // into ZOR.EXE, a backup or any other file (read_saved_game refuses
    // them, as APPLY does).
    result<saved_game_block, problem> read = read_saved_game(name);
    if (!read) {
        steps.show_problem(read.error());
        return std::nullopt;
    }
    saved_game_block& game = *read;

    // The saved game's units live here, apart from the rules' unit_table:
    // nothing the unit editor does with them can reach unit_block.
    saved_units units{};
    decode_saved_units(game.block, model, units);
    saved_units on_disk = units;
    std::optional<units_saved> last;
    steps.edit_units(units, on_disk, game.file.name.on_disk(), [&] {
        result<units_saved, problem> saved = save_units(game, units, writer);
        if (saved) {
            last = *saved;
        } else {
            steps.show_problem(saved.error());
        }
    });
    return last;
}

std::optional<units_saved> edit_saved_game(rules_model& model, std::string& name,
                                           screen::key_source& keys, const problem_wording& word) {
    const saved_game_steps steps{
        [&keys](const screen::form_layout& form) { return screen::run_terminal_form(form, keys); },
        [&keys, &word](const problem& why) {
            screen::show_message(keys, word(why), screen::message_kind::file_report);
        },
        [&model, &keys](std::span<unit_rec> units, std::span<unit_rec> on_disk,
                        const std::string& file_name, const std::function<void()>& save) {
            edit_unit_records(model, units, on_disk, file_name, keys, save);
        },
    };
    history_writer writer =
        asking_history_writer(keys, "Saved Game F10", history_question_row, word);
    return edit_saved_game(model, name, steps, writer);
}

}  // namespace zor
