#include "screen/form_engine.h"

#include <algorithm>
#include <utility>

#include "base/ascii_case.h"
#include "screen/form_keys.h"
#include "screen/form_messages.h"
#include "screen/form_text.h"
#include "screen/help_box.h"

namespace zor::screen {

namespace {

std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

bool is_answer(const key_event& key, char32_t lower) {
    return key.code == key_code::character && to_lower_ascii(key.ch) == lower;
}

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
    : layout_(require_valid(std::move(layout))), surface_(surface), window_(make_window(layout_)) {
    if (window_.visible() > 0) {
        for (std::size_t f = 0; f < fields_per_record() && !has_cursor_; ++f) {
            if (is_editable(f)) {
                has_cursor_ = true;
                current_ = {0, f};
            }
        }
    }
}

// ---- geometry

std::size_t form_engine::screen_row(position p) const {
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

field_state& form_engine::state_of(position p) { return window_.at(p.record, p.field); }

const field_state& form_engine::state_of(position p) const { return window_.at(p.record, p.field); }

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

void form_engine::draw_field(position p) {
    if (!window_.shows(p.record)) return;
    form_role role = form_role::field;
    if (field_def(p).display_only) {
        role = form_role::display_only_field;
    } else if (has_cursor_ && p == current_) {
        role = form_role::current_field;
    } else if (differs_from_disk(p)) {
        role = form_role::changed_field;
    }
    surface_.put_text(screen_row(p), screen_col(p.field), state_of(p).text, role);
}

// Numbers compare by value, texts without their trailing blanks; a number
// too wide for its field compares as the storage holds it.
bool form_engine::differs_from_disk(position p) const {
    const form_field& field = field_def(p);
    if (!field.on_disk) return false;
    const field_state& state = state_of(p);
    if (const auto* disk = std::get_if<number_binding>(&*field.on_disk)) {
        const auto* here = std::get_if<number_binding>(&field.binding);
        if (here == nullptr) return false;
        const std::int32_t value = state.fits ? parse_number(state.text) : here->get(p.record);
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
        surface_.set_cursor(screen_row(current_), screen_col(current_.field) + cursor_);
    }
}

void form_engine::describe(std::string_view text, description_kind kind) {
    if (described_ && kind == description_kind_ && text == description_) return;
    description_.assign(text);
    description_kind_ = kind;
    described_ = true;
    surface_.show_description(text, kind);
}

void form_engine::show_help() {
    describe(has_cursor_ ? std::string_view(field_def(current_).help) : std::string_view{},
             description_kind::help);
}

// Where the cursor is among the records, when there is a list of them.
void form_engine::show_position() {
    if (!layout_.records || !has_cursor_) return;
    std::string text = "record " + std::to_string(current_.record + 1) + " of " +
                       std::to_string(window_.record_count());
    if (text == position_) return;
    position_ = std::move(text);
    surface_.show_position(position_);
}

void form_engine::show_refusal(std::string_view text) {
    describe(text, description_kind::message);
    surface_.beep();
}

void form_engine::redraw() {
    // A pop-up placed for the old screen may not fit the new one: close it.
    if (mode_ == mode::choosing) close_choice_list(false);
    draw_texts();
    draw_rows();
    described_ = false;
    if (mode_ == mode::asking_exit) {
        describe(form_exit_question, description_kind::question);
    } else if (mode_ == mode::asking_quit) {
        describe(form_quit_question, description_kind::question);
    } else {
        show_help();
        place_cursor();
    }
}

void form_engine::start() {
    mode_ = mode::editing;
    just_entered_ = true;
    redraw();
    show_position();
    surface_.present();
}

// ---- checks

bool form_engine::run_check(position p) {
    const form_field& field = field_def(p);
    field_state& state = state_of(p);
    if (!field.check) {
        state.passed = true;
        return true;
    }
    check_result result = field.check(state.text, check_context{p.record, state.changed});
    if (!result.accepted) {
        refuse_at(p, result.allowed);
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

void form_engine::refuse_at(position p, std::string_view allowed) {
    if (p != current_) {
        position old = current_;
        current_ = p;
        cursor_ = 0;
        just_entered_ = true;
        draw_field(old);
        draw_field(p);
    }
    show_refusal(refusal_text(allowed));
    place_cursor();
}

bool form_engine::leave_current() {
    const field_state& state = state_of(current_);
    return !state.changed || state.passed || run_check(current_);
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

// The next field the cursor may stop in, in field order, record after record.
std::optional<form_engine::position> form_engine::neighbour(position p, int direction,
                                                            bool wrap) const {
    const std::size_t per_record = fields_per_record();
    const std::size_t total = window_.record_count() * per_record;
    std::size_t index = p.record * per_record + p.field;
    for (std::size_t step = 1; step <= total; ++step) {
        if (direction > 0) {
            if (index + 1 == total && !wrap) return std::nullopt;
            index = (index + 1) % total;
        } else {
            if (index == 0 && !wrap) return std::nullopt;
            index = (index + total - 1) % total;
        }
        if (is_editable(index % per_record)) {
            return position{index / per_record, index % per_record};
        }
    }
    return std::nullopt;
}

// A refusal by a row that would leave the screen keeps the window where it
// was and the cursor in the refused field (refuse_at).
bool form_engine::scroll_to(std::size_t new_top) {
    const std::size_t old_top = window_.top();
    const bool moved = window_.scroll_to(new_top, layout_.fields,
                                         [this](record_range rows) { return check_rows(rows); });
    if (!moved) return false;
    if (window_.top() != old_top) draw_rows();
    return true;
}

bool form_engine::go_to(position target, placement where, std::optional<std::size_t> new_top) {
    if (target != current_ && !leave_current()) return false;
    const position old = current_;
    const std::size_t old_top = window_.top();
    if (!scroll_to(new_top ? *new_top : window_.top_for(target.record))) return false;
    if (target != current_) just_entered_ = true;
    current_ = target;
    const std::string& text = state_of(target).text;
    switch (where) {
        case placement::start:
            cursor_ = 0;
            break;
        case placement::end_of_text:
            cursor_ = end_of_text(text);
            break;
        case placement::last_position:
            cursor_ = text.size() - 1;
            break;
    }
    if (old != target || window_.top() != old_top) {
        draw_field(old);
        draw_field(target);
    }
    show_help();
    place_cursor();
    return true;
}

void form_engine::move_to_neighbour(int direction, placement where) {
    std::optional<position> next = neighbour(current_, direction, true);
    if (!next) return;
    if (*next == current_) {
        // The only field: leaving it and coming back still checks it.
        if (leave_current()) {
            cursor_ = 0;
            just_entered_ = true;
            place_cursor();
        }
        return;
    }
    go_to(*next, where);
}

void form_engine::move_vertically(int direction) {
    if (layout_.records) {
        if (direction < 0 && current_.record > 0) {
            go_to({current_.record - 1, current_.field}, placement::start);
        } else if (direction > 0 && current_.record + 1 < window_.record_count()) {
            go_to({current_.record + 1, current_.field}, placement::start);
        }
        return;
    }
    // A plain form: the nearest row above or below that has a field the cursor
    // may enter, and on it the field whose column is closest.
    const form_field& here = field_def(current_);
    std::optional<std::size_t> best;
    auto distance = [&](std::size_t f) {
        const form_field& there = layout_.fields[f];
        std::size_t rows = direction > 0 ? there.row - here.row : here.row - there.row;
        std::size_t cols = there.col > here.col ? there.col - here.col : here.col - there.col;
        return std::pair{rows, cols};
    };
    for (std::size_t f = 0; f < fields_per_record(); ++f) {
        const form_field& there = layout_.fields[f];
        bool beyond = direction > 0 ? there.row > here.row : there.row < here.row;
        if (is_editable(f) && beyond && (!best || distance(f) < distance(*best))) best = f;
    }
    if (best) go_to({0, *best}, placement::start);
}

void form_engine::move_page(int direction) {
    if (!layout_.records) return;
    const std::size_t page = window_.visible();
    const std::size_t count = window_.record_count();
    const std::size_t top = window_.top();
    const std::size_t last_top = count - page;
    if (direction > 0 && current_.record + 1 < count) {
        std::size_t target = std::min(current_.record + page, count - 1);
        go_to({target, current_.field}, placement::start, std::min(top + page, last_top));
    } else if (direction < 0 && current_.record > 0) {
        std::size_t target = current_.record > page ? current_.record - page : 0;
        go_to({target, current_.field}, placement::start, top > page ? top - page : 0);
    }
}

// End goes to the end of the text; pressed again there, in a record list, to
// the record's last field, then to the last record on screen, then to the
// last record.
void form_engine::press_end() {
    const std::size_t end = end_of_text(state_of(current_).text);
    // Past the last position (a full field) nothing lies further.
    if (cursor_ != end && cursor_ < field_def(current_).width()) {
        cursor_ = end;
        place_cursor();
        return;
    }
    if (!layout_.records) return;
    std::size_t last_field = current_.field;
    for (std::size_t f = current_.field + 1; f < fields_per_record(); ++f) {
        if (is_editable(f)) last_field = f;
    }
    const std::size_t last_on_screen = window_.end() - 1;
    if (current_.field != last_field) {
        go_to({current_.record, last_field}, placement::end_of_text);
    } else if (current_.record != last_on_screen) {
        go_to({last_on_screen, current_.field}, placement::end_of_text);
    } else if (current_.record + 1 != window_.record_count()) {
        go_to({window_.record_count() - 1, current_.field}, placement::end_of_text);
    }
}

// ---- editing

// A refused key changes nothing and beeps.
void form_engine::apply_edit(std::optional<field_edit> edit) {
    if (!edit) {
        surface_.beep();
        return;
    }
    state_of(current_).take_edit(std::move(edit->text));
    edited_ = true;
    cursor_ = edit->cursor;
    draw_field(current_);
    place_cursor();
}

// The first character typed in a field the cursor has just entered starts
// a new value; later ones, or any after moving within the field, type over.
// Once a character has gone into the last position the field is full: a
// further one would silently replace it, so it is refused and said why.
void form_engine::type_character(char32_t ch) {
    const form_field& field = field_def(current_);
    const std::string& picture = field.picture;
    if (!just_entered_ && cursor_ >= picture.size()) {
        show_refusal(field.full_text.empty() ? form_full_text : std::string_view(field.full_text));
        place_cursor();
        return;
    }
    if (just_entered_) {
        std::optional<field_edit> edit =
            type_over(std::string(picture.size(), ' '), picture, 0, ch);
        // A character the field refuses leaves its value alone.
        if (edit) just_entered_ = false;
        apply_edit(std::move(edit));
        return;
    }
    apply_edit(type_over(state_of(current_).text_to_edit(), picture, cursor_, ch));
}

// ---- choice list

void form_engine::open_choice_list() {
    const form_field& field = field_def(current_);
    if (field.choices.empty()) {
        show_refusal(form_no_choices_text);
        return;
    }
    choices_ = choice_list_popup::open(surface_, field.choices, state_of(current_).text,
                                       screen_row(current_), screen_col(current_.field),
                                       layout_.screen_rows, layout_.screen_cols);
    if (!choices_) {
        surface_.beep();
        return;
    }
    mode_ = mode::choosing;
    describe(choice_list_hint, description_kind::help);
}

void form_engine::handle_choice_key(const key_event& key) {
    switch (choices_->handle_key(key)) {
        case choice_key_effect::moved:
            break;
        case choice_key_effect::take:
            close_choice_list(true);
            break;
        case choice_key_effect::dismiss:
            close_choice_list(false);
            break;
        case choice_key_effect::not_for_list:
            if (key.code == key_code::resize) {
                redraw();
            } else {
                surface_.beep();
            }
            break;
    }
}

void form_engine::close_choice_list(bool take_selected) {
    choices_->close();
    mode_ = mode::editing;
    if (take_selected) {
        const std::size_t width = field_def(current_).width();
        state_of(current_).take_edit(fit_to_width(choices_->selected_row(), width));
        edited_ = true;
        draw_field(current_);
        just_entered_ = false;
    }
    choices_.reset();
    show_help();
    place_cursor();
}

// ---- the mouse

// A click on an editable field puts the cursor under the mouse; on a name
// the cursor never enters, into the first field of that record. A click
// anywhere else does nothing.
void form_engine::click_at(int row, int col) {
    if (!has_cursor_ || row < 0 || col < 0) return;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(col);
    for (std::size_t record = window_.top(); record < window_.end(); ++record) {
        for (std::size_t f = 0; f < fields_per_record(); ++f) {
            const position p{record, f};
            const std::size_t start = screen_col(f);
            if (screen_row(p) != r || c < start || c >= start + field_def(p).width()) continue;
            if (!is_editable(f)) {
                const std::optional<position> first = neighbour({record, f}, 1, false);
                if (first && first->record == record) go_to(*first, placement::start);
                return;
            }
            if (p == current_) {
                // Within the field: a move like the arrow keys'.
                just_entered_ = false;
            } else if (!go_to(p, placement::start)) {
                return;
            }
            cursor_ = c - start;
            place_cursor();
            return;
        }
    }
}

// The wheel moves through the records three at a time, as Up and Down do.
void form_engine::turn_wheel(int direction) {
    if (!has_cursor_ || !layout_.records) return;
    for (int step = 0; step < 3; ++step) move_vertically(direction);
}

void form_engine::handle_choice_mouse(const key_event& key) {
    if (key.code == key_code::click) return;
    const key_event step =
        key_event::of(key.code == key_code::wheel_up ? key_code::up : key_code::down);
    for (int i = 0; i < 3; ++i) choices_->handle_key(step);
}

// ---- help

std::vector<std::string> form_engine::help_lines() const {
    std::vector<help_entry> entries{
        {"letters, digits", "start a new value; type over it after moving in the field"}};
    for (help_entry& entry : help_entries(form_keys)) entries.push_back(std::move(entry));
    return help_box_lines(layout_.purpose, entries);
}

void form_engine::open_help() {
    const std::vector<std::string> lines = help_lines();
    const screen_box box = help_box_place(lines, layout_.screen_rows, layout_.screen_cols);
    surface_.open_text_box(box);
    for (std::size_t i = 0; i < lines.size() && i + 2 < box.height; ++i) {
        surface_.put_text_box_row(i, fit_to_width(" " + lines[i], box.width - 2));
    }
    mode_ = mode::helping;
}

void form_engine::close_help() {
    surface_.close_text_box();
    mode_ = mode::editing;
    show_help();
    place_cursor();
}

// ---- keys and endings

std::optional<form_result> form_engine::handle_key(const key_event& key) {
    std::optional<form_result> result;
    switch (mode_) {
        case mode::editing:
            result = handle_editing_key(key);
            break;
        case mode::choosing:
            if (key.is_mouse()) {
                handle_choice_mouse(key);
            } else {
                handle_choice_key(key);
            }
            break;
        case mode::helping:
            close_help();
            if (key.code == key_code::resize) redraw();
            break;
        case mode::asking_exit:
        case mode::asking_quit:
            // A click outside the question does nothing.
            if (!key.is_mouse()) result = answer_question(key);
            break;
        case mode::ended:
            return result_;
    }
    show_position();
    surface_.present();
    return result;
}

std::optional<form_result> form_engine::handle_editing_key(const key_event& key) {
    // A refusal stays on the description line until the next key.
    if (description_kind_ == description_kind::message) show_help();

    if (key.code == key_code::click) {
        click_at(key.row, key.col);
        return std::nullopt;
    }
    if (key.code == key_code::wheel_up || key.code == key_code::wheel_down) {
        turn_wheel(key.code == key_code::wheel_up ? -1 : 1);
        return std::nullopt;
    }
    const std::optional<form_action> action = action_for(form_keys, key.code);
    if (action == form_action::save) return request_exit();
    if (action == form_action::discard) return request_quit();
    if (action == form_action::redraw) {
        redraw();
        return std::nullopt;
    }
    if (action == form_action::help) {
        open_help();
        return std::nullopt;
    }
    // Everything else works on the field the cursor is in.
    if (!has_cursor_ || (!action && key.code != key_code::character)) {
        surface_.beep();
        return std::nullopt;
    }
    if (!action) {
        type_character(key.ch);
        return std::nullopt;
    }
    // Keys that work inside the field make the next character type over
    // the value instead of replacing it; keys that leave the field set
    // just_entered_ again when they arrive somewhere else.
    just_entered_ = false;
    return act_on_field(*action);
}

std::optional<form_result> form_engine::act_on_field(form_action action) {
    const std::string& picture = field_def(current_).picture;
    const std::size_t last_position = picture.size() - 1;
    switch (action) {
        case form_action::enter:
            if (layout_.options.enter_on_last_field_accepts && !neighbour(current_, 1, false)) {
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
            if (cursor_ > 0) {
                --cursor_;
                place_cursor();
            } else if (neighbour(current_, -1, true) != current_) {
                move_to_neighbour(-1, placement::last_position);
            }
            break;
        case form_action::right:
            if (cursor_ < last_position) {
                ++cursor_;
                place_cursor();
            } else if (neighbour(current_, 1, true) != current_) {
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
            move_page(-1);
            break;
        case form_action::page_down:
            move_page(1);
            break;
        case form_action::start_of_field:
            cursor_ = 0;
            place_cursor();
            break;
        case form_action::end_key:
            press_end();
            break;
        case form_action::first_record:
            if (layout_.records) go_to({0, current_.field}, placement::start);
            break;
        case form_action::last_record:
            if (layout_.records)
                go_to({window_.record_count() - 1, current_.field}, placement::start);
            break;
        case form_action::erase_before:
            apply_edit(delete_before(state_of(current_).text_to_edit(), picture, cursor_));
            break;
        case form_action::erase_under:
            apply_edit(delete_under(state_of(current_).text_to_edit(), picture, cursor_));
            break;
        case form_action::choices:
            open_choice_list();
            break;
        // Handled before any field is needed.
        case form_action::save:
        case form_action::discard:
        case form_action::redraw:
        case form_action::help:
            break;
    }
    return std::nullopt;
}

// F10: every field that has not passed its check since it was drawn is
// checked (the current one first), then the question, then the copy.
std::optional<form_result> form_engine::request_exit() {
    if (has_cursor_ && !state_of(current_).passed && !run_check(current_)) return std::nullopt;
    if (!check_rows({window_.top(), window_.end()})) return std::nullopt;
    if (layout_.options.ask_on_exit) {
        ask(mode::asking_exit, form_exit_question);
        return std::nullopt;
    }
    return finish(form_result::accept);
}

std::optional<form_result> form_engine::request_quit() {
    if (layout_.options.ask_on_quit) {
        ask(mode::asking_quit, form_quit_question);
        return std::nullopt;
    }
    return finish(form_result::cancel);
}

// A question is answered only by a key pressed once it is on the screen:
// what was typed before it (the y of an Alt-y cut in two, say) goes.
void form_engine::ask(mode question_mode, std::string_view question) {
    if (keys_ != nullptr) keys_->discard_typeahead();
    mode_ = question_mode;
    describe(question, description_kind::question);
}

std::optional<form_result> form_engine::answer_question(const key_event& key) {
    if (key.code == key_code::resize) {
        redraw();
        return std::nullopt;
    }
    if (is_answer(key, U'y')) {
        return finish(mode_ == mode::asking_exit ? form_result::accept : form_result::cancel);
    }
    if (is_answer(key, U'n')) {
        mode_ = mode::editing;
        show_help();
        place_cursor();
        return std::nullopt;
    }
    surface_.beep();
    return std::nullopt;
}

form_result form_engine::finish(form_result result) {
    if (result == form_result::accept) {
        window_.copy_to_storage({window_.top(), window_.end()}, layout_.fields);
    }
    mode_ = mode::ended;
    result_ = result;
    return result;
}

form_result form_engine::run(key_source& keys) {
    keys_ = &keys;
    start();
    for (;;) {
        if (std::optional<form_result> result = handle_key(keys.read_key())) {
            keys_ = nullptr;
            return *result;
        }
    }
}

form_result run_form(const form_layout& layout, form_surface& surface, key_source& keys) {
    form_engine engine(layout, surface);
    return engine.run(keys);
}

}  // namespace zor::screen
