// The form engine's keys: each goes to the open overlay, else to editing;
// what the fields do with them is in form_engine_fields.cpp.

#include "screen/form_engine.h"

#include <utility>

#include "screen/form_keys.h"
#include "screen/form_messages.h"
#include "screen/form_text.h"

namespace zor::screen {

namespace {

form_layout require_valid(form_layout layout) {
    validate_form_layout(layout);
    return layout;
}

// A plain form is one record that is always on screen.
form_record_window make_window(const form_layout& layout) {
    if (!layout.records) return form_record_window(layout.fields, 1, 1);
    return form_record_window(layout.fields, layout.records->record_count,
                              layout.records->visible_rows);
}

}  // namespace

form_engine::form_engine(form_layout layout, form_surface& surface)
    : designed_(std::move(layout)),
      layout_(require_valid(fit_form_layout(designed_, surface.screen_size()))),
      surface_(surface),
      window_(make_window(layout_)) {
    if (window_.visible() > 0) {
        for (std::size_t f = 0; f < fields_per_record() && !has_cursor_; ++f) {
            if (is_editable(f)) {
                has_cursor_ = true;
                cursor_ = form_cursor({0, f});
            }
        }
    }
    const std::optional<field_position> start = layout_.start;
    if (has_cursor_ && start && start->record < window_.record_count() &&
        start->field < fields_per_record() && is_editable(start->field)) {
        // Nothing is edited yet, so the rows that leave need no check.
        window_.scroll_to(window_.top_for(start->record), layout_.fields,
                          [](record_range) { return true; });
        cursor_ = form_cursor(*start);
    }
}

void form_engine::start() {
    move_cursor(current(), cursor_.column(), true);
    redraw();
    show_position();
    surface_.present();
}

// The one place a change of terminal size is handled: a pop-up placed for
// the old screen may not fit the new one, so it closes; a question stays.
void form_engine::redraw() {
    if (overlay_ && open_ != overlay_kind::question) close_overlay(key_reply::close);
    // A help box over the question was placed for the old screen: it goes.
    if (open_ == overlay_kind::question) overlay_->close();
    fit_to_screen();
    surface_.place_form(layout_.frame);
    draw_texts();
    draw_rows();
    described_ = false;
    if (open_ == overlay_kind::question) {
        describe(question_, description_kind::question);
    } else {
        show_help();
        place_cursor();
    }
}

// The record list shows as many records as the screen has room for, the
// current one among them; its edits stay.
void form_engine::fit_to_screen() {
    form_layout fitted = fit_form_layout(designed_, surface_.screen_size());
    if (fitted.records)
        window_.show_rows(fitted.records->visible_rows, current().record, fitted.fields);
    layout_ = std::move(fitted);
}

std::optional<form_result> form_engine::handle_key(const key_event& key) {
    if (result_) return result_;
    refused_ = false;
    key_reply reply = key_reply::handled;
    if (key.code == key_code::resize) {
        redraw();
    } else if (overlay_) {
        reply = overlay_->handle_key(key);
        if (reply == key_reply::close || reply == key_reply::result) close_overlay(reply);
    } else {
        reply = handle_editing_key(key);
    }
    // A refused key changes nothing and rings once.
    if (reply == key_reply::refused || refused_) surface_.beep();
    show_position();
    surface_.present();
    return result_;
}

form_result form_engine::run(key_source& keys) {
    keys_ = &keys;
    start();
    run_key_loop(
        keys,
        [this](const key_event& key) {
            return handle_key(key) ? key_reply::result : key_reply::handled;
        },
        [this] { surface_.beep(); });
    keys_ = nullptr;
    return *result_;
}

// ---- editing

key_reply form_engine::handle_editing_key(const key_event& key) {
    // A refusal stays on the description line until the next key.
    if (description_kind_ == description_kind::message) show_help();

    if (key.code == key_code::click) {
        click_at(key.row, key.col);
        return key_reply::handled;
    }
    // The wheel moves through the records three at a time, as Up and Down do.
    if (key.is_mouse()) {
        if (!has_cursor_ || !layout_.records) return key_reply::handled;
        for (int step = 0; step < 3; ++step)
            move_vertically(key.code == key_code::wheel_up ? -1 : 1);
        return key_reply::handled;
    }
    // A character the field takes is typed, even one the key table binds.
    if (key.code == key_code::character && has_cursor_ &&
        field_def(current()).picture.find_first_of(picture_any) != std::string::npos)
        return type_character(key.ch);
    const std::optional<form_action> action = action_for(form_keys, key);
    if (!action) {
        if (key.code != key_code::character || !has_cursor_) return key_reply::refused;
        return type_character(key.ch);
    }
    if (works_on_field(*action)) {
        if (!has_cursor_) return key_reply::refused;
        // Keys that work inside the field make the next character type over
        // the value; keys that leave it enter the field they arrive in.
        move_within(cursor_.column());
    }
    return act(*action);
}

key_reply form_engine::act(form_action action) {
    switch (action) {
        case form_action::save:
            return request_exit();
        case form_action::discard:
            return request_quit();
        case form_action::help:
            open_overlay(std::make_unique<help_overlay>(surface_, help_lines(), layout_.screen_rows,
                                                        layout_.screen_cols),
                         overlay_kind::help);
            break;
        case form_action::enter:
            if (layout_.options.enter_on_last_field_accepts &&
                !neighbour(shape(), current(), 1, false)) {
                return request_exit();
            }
            move_to_neighbour(1, placement::start);
            break;
        case form_action::next_field:
            move_to_neighbour(1, placement::start);
            break;
        case form_action::previous_field:
            move_to_neighbour(-1, placement::start);
            break;
        case form_action::left:
            if (cursor_.column() > 0) {
                move_within(cursor_.column() - 1);
                place_cursor();
            } else if (neighbour(shape(), current(), -1, true) != current()) {
                move_to_neighbour(-1, placement::last_position);
            }
            break;
        case form_action::right:
            if (cursor_.column() + 1 < field_def(current()).width()) {
                move_within(cursor_.column() + 1);
                place_cursor();
            } else if (neighbour(shape(), current(), 1, true) != current()) {
                move_to_neighbour(1, placement::start);
            }
            break;
        case form_action::up:
            move_vertically(-1);
            break;
        case form_action::down:
            move_vertically(1);
            break;
        case form_action::page_up:
        case form_action::page_down: {
            const int direction = action == form_action::page_up ? -1 : 1;
            if (const std::optional<page_move> move =
                    page_neighbour(shape(), current(), window_.top(), window_.visible(), direction))
                go_to(move->target, placement::start, move->top);
            break;
        }
        case form_action::start_of_field:
            move_within(0);
            place_cursor();
            break;
        case form_action::end_key:
            press_end();
            break;
        case form_action::first_record:
            if (layout_.records) go_to({0, current().field}, placement::start);
            break;
        case form_action::last_record:
            if (layout_.records)
                go_to({window_.record_count() - 1, current().field}, placement::start);
            break;
        case form_action::erase_before:
            return apply_edit(delete_before(state_of(current()).text_to_edit(),
                                            field_def(current()).picture, cursor_.column()));
        case form_action::erase_under:
            return apply_edit(delete_under(state_of(current()).text_to_edit(),
                                           field_def(current()).picture, cursor_.column()));
        case form_action::choices:
            return open_choice_list();
        case form_action::undo:
        case form_action::redo:
            return step_through_changes(action == form_action::undo);
        case form_action::revert:
            return revert_field();
        case form_action::find:
            return open_find_prompt();
        case form_action::find_next:
            return find_again();
    }
    return key_reply::handled;
}

key_reply form_engine::apply_edit(std::optional<field_edit> edit) {
    if (!edit) return key_reply::refused;
    state_of(current()).take_edit(std::move(edit->text));
    edited_ = true;
    move_within(edit->cursor);
    draw_field(current());
    show_help();
    place_cursor();
    return key_reply::handled;
}

// The first character typed in a field the cursor has just entered starts
// a new value; later ones, or any after moving within the field, type over.
// Once a character has gone into the last position the field is full: a
// further one would silently replace it, so it is refused and said why.
key_reply form_engine::type_character(char32_t ch) {
    const form_field& field = field_def(current());
    const std::string& picture = field.picture;
    if (!cursor_.just_entered() && cursor_.column() >= picture.size()) {
        refuse(field.full_text.empty() ? form_full_text : std::string_view(field.full_text));
        place_cursor();
        return key_reply::handled;
    }
    if (cursor_.just_entered()) {
        return apply_edit(type_over(std::string(picture.size(), ' '), picture, 0, ch));
    }
    return apply_edit(type_over(state_of(current()).text_to_edit(), picture, cursor_.column(), ch));
}

form_result run_form(const form_layout& layout, form_surface& surface, key_source& keys) {
    form_engine engine(layout, surface);
    return engine.run(keys);
}

}  // namespace zor::screen
