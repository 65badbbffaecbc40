// The form engine's overlays (the choice list, the help box, the question)
// and how the form ends.

#include <utility>

#include "screen/form_choice_popup.h"
#include "screen/form_engine.h"
#include "screen/form_find.h"
#include "screen/form_messages.h"
#include "screen/form_text.h"
#include "screen/help_box.h"
#include "screen/help_keys.h"

namespace zor::screen {

// ---- overlays

key_reply form_engine::open_choice_list() {
    const form_field& field = field_def(current());
    if (field.choices.empty()) {
        refuse(form_no_choices_text);
        return key_reply::handled;
    }
    std::unique_ptr<choice_list_popup> list = choice_list_popup::open(
        surface_, field.choices, field.choice_values, state_of(current()).text,
        screen_row(current()), screen_col(current().field), layout_.screen_rows,
        layout_.screen_cols);
    if (!list) return key_reply::refused;
    const choice_list_popup& shown = *list;
    open_overlay(std::move(list), overlay_kind::choices,
                 [this, &shown] { take_choice(shown.selected_index()); });
    describe(choice_list_hint, description_kind::help);
    return key_reply::handled;
}

void form_engine::open_overlay(std::unique_ptr<form_overlay> overlay, overlay_kind kind,
                               std::function<void()> on_result) {
    overlay_ = std::move(overlay);
    open_ = kind;
    surface_.hide_cursor();
    on_overlay_result_ = std::move(on_result);
}

void form_engine::close_overlay(key_reply reply) {
    overlay_->close();
    if (reply == key_reply::result && on_overlay_result_) on_overlay_result_();
    overlay_.reset();
    on_overlay_result_ = {};
    open_ = overlay_kind::none;
    question_ = {};
    if (result_) return;  // the question was answered yes: the form has ended
    // What a find said stays until the next key, as a refusal does.
    if (description_kind_ != description_kind::message) show_help();
    place_cursor();
}

void form_engine::take_choice(std::size_t row) {
    const form_field& field = field_def(current());
    const std::string& value =
        field.choice_values.empty() ? field.choices.at(row) : field.choice_values.at(row);
    state_of(current()).take_edit(fit_to_width(value, field.width()));
    edited_ = true;
    commit_field();  // a value taken from the list is a change of its own
    move_within(cursor_.column());
    draw_field(current());
}

help_screen form_engine::help_screen_of() const {
    help_screen screen;
    std::size_t editable = 0;
    for (const form_field& field : layout_.fields) {
        screen.numbers = screen.numbers || field.is_number();
        if (field.display_only) continue;
        ++editable;
        screen.choices = screen.choices || !field.choices.empty();
        screen.change_marks = screen.change_marks || field.on_disk.has_value();
    }
    screen.fields = has_cursor_;
    screen.records = layout_.records && window_.record_count() > 1;
    screen.several_fields = has_cursor_ && (editable > 1 || screen.records);
    screen.ask_on_exit = layout_.options.ask_on_exit;
    screen.ask_on_quit = layout_.options.ask_on_quit;
    screen.enter_accepts = layout_.options.enter_on_last_field_accepts;
    screen.names = has_cursor_ && !find_places(shape(), current()).empty();
    return screen;
}

std::vector<std::string> form_engine::help_lines() const {
    return help_box_lines(layout_.purpose, help_entries_for(help_screen_of()));
}

// ---- ending

// F10: every field that has not passed its check since it was drawn is
// checked (the current one first), then the question, then the copy.
key_reply form_engine::request_exit() {
    if (has_cursor_ && !state_of(current()).passed && !run_check(current()))
        return key_reply::handled;
    if (!check_rows({window_.top(), window_.end()})) return key_reply::handled;
    if (layout_.options.ask_on_exit) {
        ask(form_exit_question, form_result::accept);
        return key_reply::handled;
    }
    finish(form_result::accept);
    return key_reply::result;
}

key_reply form_engine::request_quit() {
    if (layout_.options.ask_on_quit) {
        ask(form_quit_question, form_result::cancel);
        return key_reply::handled;
    }
    finish(form_result::cancel);
    return key_reply::result;
}

// A question is answered only by a key pressed once it is on the screen:
// what was typed before it (the y of an Alt-y cut in two, say) goes.
void form_engine::ask(std::string_view question, form_result on_yes) {
    if (keys_ != nullptr) keys_->discard_typeahead();
    question_ = question;
    open_overlay(
        std::make_unique<question_overlay>(surface_, layout_.screen_rows, layout_.screen_cols),
        overlay_kind::question, [this, on_yes] { finish(on_yes); });
    describe(question, description_kind::question);
}

void form_engine::finish(form_result result) {
    if (result == form_result::accept) {
        window_.copy_to_storage({window_.top(), window_.end()}, layout_.fields);
    }
    result_ = result;
}

}  // namespace zor::screen
