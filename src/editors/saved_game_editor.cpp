#include "editors/saved_game_editor.h"

#include <utility>

#include "editors/editors.h"
#include "files/file_lookup.h"
#include "files/saved_game.h"
#include "files/file_messages.h"
#include "rules/rules_region.h"
#include "rules/decode.h"
#include "rules/text_utils.h"
#include "screen/form_field.h"
#include "screen/form_view.h"
#include "screen/key_reader.h"
#include "screen/message_boxes.h"

namespace zor {
namespace {

// Puts the rules' unit types back into unit_table however the saved-game
// edit ends, an exception included: the rules' own unit editor must find
// them there, and its F10 must never encode a saved game's units into
// unit_block.
class saved_game_scope {
public:
    explicit saved_game_scope(rules_model& model) : model_(model) { model_.editing_saved_game = 1; }
    ~saved_game_scope() {
        model_.editing_saved_game = 0;
        decode_units(model_);
    }
    saved_game_scope(const saved_game_scope&) = delete;
    saved_game_scope& operator=(const saved_game_scope&) = delete;

private:
    rules_model& model_;
};

}  // namespace

screen::form_layout make_saved_game_name_form(std::string& name) {
    screen::form_layout form;
    form.frame.row = saved_game_form_row;
    form.frame.col = 0;
    form.frame.height = 3;
    form.frame.width = 80;
    form.frame.title = std::string(saved_game_form_title);
    form.frame.border = screen::frame_border::double_line;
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
    form.fields.push_back(screen::plain_field(0, saved_game_prompt.size(), screen::text_picture(saved_game_name_width),
                                              std::move(binding), std::string(saved_game_help)));
    // This form alone ends at once: no exit or quit question, and Enter in
    // its only field accepts the name. The editors' forms keep their own.
    form.options.ask_on_exit = false;
    form.options.ask_on_quit = false;
    form.options.enter_on_last_field_accepts = true;
    return form;
}

int edit_saved_game(rules_model& model, const saved_game_steps& steps) {
    constexpr int stay_in_menu = 0;
    if (steps.ask_file_name(make_saved_game_name_form(model.saved_game_name)) != screen::form_result::accept) {
        return stay_in_menu;
    }
    const report_fn report = [&steps](const std::string& text) { steps.show_message(text); };
    // The unit block of a saved game lies where ZOR.EXE keeps code: however
    // the name leads there, writing it would break the game program.
    if (same_file(resolve_file_name(model.saved_game_name), resolve_file_name(game_program_name))) {
        report(std::string(messages::game_program_refused));
        return stay_in_menu;
    }

    save_unit_block_t block{};
    saved_game_file file;
    if (!read_saved_game(model.saved_game_name, block, report, &file)) return stay_in_menu;

    saved_game_scope scope(model);
    decode_saved_units(block, model);
    steps.edit_units(model, [&] {
        encode_saved_units(model, block);
        write_saved_game(file, block, report);
    });
    return stay_in_menu;
}

int edit_saved_game(rules_model& model) {
    screen::terminal_keys keys;
    const saved_game_steps steps{
        [&keys](const screen::form_layout& form) { return screen::run_terminal_form(form, keys); },
        [&keys](const std::string& text) { show_message(keys, text); },
        [](rules_model& m, const std::function<void()>& save) { edit_units(m, save); },
    };
    return edit_saved_game(model, steps);
}

}  // namespace zor
