// The form engine's fields: where they stand on the screen, how they are
// drawn, when their checks run and how the cursor goes from one to another.

#include <utility>

#include "screen/form_engine.h"
#include "screen/form_messages.h"
#include "screen/form_text.h"

namespace zor::screen {

// ---- geometry

form_shape form_engine::shape() const {
    return {layout_.fields, window_.record_count(), layout_.records.has_value()};
}

std::size_t form_engine::screen_row(field_position p) const {
    if (layout_.records) {
        return layout_.frame.interior_row() + layout_.records->row + (p.record - window_.top());
    }
    return layout_.frame.interior_row() + layout_.fields[p.field].row;
}

std::size_t form_engine::screen_col(std::size_t field) const {
    std::size_t col = layout_.frame.interior_col() + layout_.fields[field].col;
    if (layout_.records) col += layout_.records->col;
    return col;
}

field_state& form_engine::state_of(field_position p) { return window_.at(p.record, p.field); }

const field_state& form_engine::state_of(field_position p) const {
    return window_.at(p.record, p.field);
}

const std::string& form_engine::field_text(std::size_t record, std::size_t field) const {
    return window_.at(record, field).text;
}

bool form_engine::field_changed(std::size_t record, std::size_t field) const {
    return window_.at(record, field).changed;
}

// ---- drawing

void form_engine::draw_texts() {
    for (const fixed_text& text : layout_.texts) {
        surface_.put_text(layout_.frame.interior_row() + text.row,
                          layout_.frame.interior_col() + text.col, text.text, form_role::form);
    }
}

void form_engine::draw_field(field_position p) {
    if (!window_.shows(p.record)) return;
    form_role role = form_role::field;
    if (field_def(p).display_only) {
        role = form_role::display_only_field;
    } else if (has_cursor_ && p == current()) {
        role = form_role::current_field;
    } else if (differs_from_disk(p)) {
        role = form_role::changed_field;
    }
    surface_.put_text(screen_row(p), screen_col(p.field), state_of(p).text, role);
}

// Numbers compare by value, texts without their trailing blanks; a number
// too wide for its field compares as the storage holds it.
bool form_engine::differs_from_disk(field_position p) const {
    const form_field& field = field_def(p);
    if (!field.on_disk) return false;
    const field_state& state = state_of(p);
    if (const auto* disk = std::get_if<number_binding>(&*field.on_disk)) {
        if (!field.is_number()) return false;
        const std::int32_t value = state.fits ? parse_number(state.text) : state.unfit_value;
        return value != disk->get(p.record);
    }
    const auto& disk = std::get<text_binding>(*field.on_disk);
    return without_trailing_blanks(state.text) != without_trailing_blanks(disk.get(p.record));
}

void form_engine::draw_rows() {
    for (std::size_t r = window_.top(); r < window_.end(); ++r) {
        for (std::size_t f = 0; f < fields_per_record(); ++f) draw_field({r, f});
    }
}

void form_engine::place_cursor() {
    if (has_cursor_) {
        surface_.set_cursor(screen_row(current()), screen_col(current().field) + cursor_.column());
    }
}

void form_engine::describe(std::string_view text, description_kind kind) {
    if (described_ && kind == description_kind_ && text == description_) return;
    description_.assign(text);
    description_kind_ = kind;
    described_ = true;
    surface_.show_description(text, kind);
}

// The current field's help, or what the field says of the value it holds.
void form_engine::show_help() {
    if (!has_cursor_) {
        describe({}, description_kind::help);
        return;
    }
    const form_field& field = field_def(current());
    const std::string about =
        field.describe_value ? field.describe_value(state_of(current()).text) : std::string();
    describe(about.empty() ? std::string_view(field.help) : std::string_view(about),
             description_kind::help);
}

// Where the cursor is among the records, when there is a list of them.
void form_engine::show_position() {
    if (!layout_.records || !has_cursor_) return;
    std::string text = "record " + std::to_string(current().record + 1) + " of " +
                       std::to_string(window_.record_count());
    if (text == position_) return;
    position_ = std::move(text);
    surface_.show_position(position_);
}

// The refusal stays on the description line until the next key; the bell
// rings once the key is done (handle_key).
void form_engine::refuse(std::string_view text) {
    describe(text, description_kind::message);
    refused_ = true;
}

// ---- checks

bool form_engine::run_check(field_position p) {
    const form_field& field = field_def(p);
    field_state& state = state_of(p);
    if (!field.check) {
        state.passed = true;
        return true;
    }
    field_verdict result = field.check(state.text, check_context{p.record, state.changed});
    if (!result.accepted) {
        // The cursor goes to the refused field.
        if (p != current()) {
            const field_position old = current();
            commit_field();
            move_cursor(p, 0);
            draw_field(old);
            draw_field(p);
        }
        refuse(refusal_text(result.allowed));
        place_cursor();
        return false;
    }
    state.passed = true;
    if (result.replacement) {
        state.text = fit_to_width(*result.replacement, field.width());
        state.changed = true;
        state.fits = true;
        draw_field(p);
    }
    return true;
}

bool form_engine::leave_current() {
    const field_state& state = state_of(current());
    return !state.changed || state.passed || run_check(current());
}

// Runs the checks of every field in the rows on screen that has not
// passed since it was drawn; stops at the first refusal.
bool form_engine::check_rows(record_range rows) {
    for (std::size_t r = rows.first; r < rows.end; ++r) {
        for (std::size_t f = 0; f < fields_per_record(); ++f) {
            if (is_editable(f) && !state_of({r, f}).passed && !run_check({r, f})) return false;
        }
    }
    return true;
}

// ---- movement

// A refusal by a row that would leave the screen keeps the window where it
// was and the cursor in the refused field.
bool form_engine::scroll_to(std::size_t new_top) {
    const std::size_t old_top = window_.top();
    const bool moved = window_.scroll_to(new_top, layout_.fields,
                                         [this](record_range rows) { return check_rows(rows); });
    if (!moved) return false;
    if (window_.top() != old_top) draw_rows();
    return true;
}

// Going to the field the cursor is in already leaves "just entered" as it was.
bool form_engine::go_to(field_position target, placement where, std::optional<std::size_t> new_top,
                        std::size_t column) {
    const field_position old = current();
    if (target != old) {
        if (!leave_current()) return false;
        commit_field();  // before its row may scroll off
    }
    const std::size_t old_top = window_.top();
    if (!scroll_to(new_top ? *new_top : window_.top_for(target.record))) return false;
    const std::string& text = state_of(target).text;
    switch (where) {
        case placement::start:
            column = 0;
            break;
        case placement::end_of_text:
            column = end_of_text(text);
            break;
        case placement::last_position:
            column = text.size() - 1;
            break;
        case placement::column:
            break;
    }
    move_cursor(target, column, target == old && cursor_.just_entered());
    if (old != target || window_.top() != old_top) {
        draw_field(old);
        draw_field(target);
    }
    show_help();
    place_cursor();
    return true;
}

void form_engine::move_within(std::size_t column) { move_cursor(current(), column); }

// Every move of the cursor comes here: a field it enters (form_cursor says
// when) starts a change from the value it holds.
void form_engine::move_cursor(field_position target, std::size_t column, bool again) {
    cursor_.move_to(target, column, again);
    if (has_cursor_ && cursor_.just_entered()) entered_ = state_of(target);
}

void form_engine::move_to_neighbour(int direction, placement where) {
    const std::optional<field_position> next = neighbour(shape(), current(), direction, true);
    if (!next) return;
    if (*next == current()) {
        // The only field: leaving it and coming back still checks it.
        if (leave_current()) {
            commit_field();
            move_cursor(current(), 0, true);
            place_cursor();
        }
        return;
    }
    go_to(*next, where);
}

void form_engine::move_vertically(int direction) {
    if (const std::optional<field_position> next =
            vertical_neighbour(shape(), current(), direction))
        go_to(*next, placement::start);
}

// End goes to the end of the text first; past the last position (a full
// field) nothing lies further within it.
void form_engine::press_end() {
    const std::size_t end = end_of_text(state_of(current()).text);
    if (cursor_.column() != end && cursor_.column() < field_def(current()).width()) {
        move_within(end);
        place_cursor();
        return;
    }
    if (const std::optional<field_position> next =
            end_key_target(shape(), current(), window_.end() - 1))
        go_to(*next, placement::end_of_text);
}

// A click on an editable field puts the cursor under the mouse; on a name
// the cursor never enters, into the first field of that record. A click
// anywhere else does nothing.
void form_engine::click_at(int row, int col) {
    if (!has_cursor_ || row < 0 || col < 0) return;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(col);
    for (std::size_t record = window_.top(); record < window_.end(); ++record) {
        for (std::size_t f = 0; f < fields_per_record(); ++f) {
            const field_position p{record, f};
            const std::size_t start = screen_col(f);
            if (screen_row(p) != r || c < start || c >= start + field_def(p).width()) continue;
            if (!is_editable(f)) {
                const std::optional<field_position> first = neighbour(shape(), p, 1, false);
                if (first && first->record == record) go_to(*first, placement::start);
            } else if (p == current()) {
                move_within(c - start);
                place_cursor();
            } else {
                go_to(p, placement::column, std::nullopt, c - start);
            }
            return;
        }
    }
}

}  // namespace zor::screen
