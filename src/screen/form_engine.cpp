#include "screen/form_engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "screen/form_messages.h"
#include "screen/form_text.h"

namespace zor::screen {

namespace {

std::string_view trim_right(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

bool is_answer(const key_event& key, char32_t lower) {
    return key.code == key_code::character && (key.ch == lower || key.ch == lower - U'a' + U'A');
}

}  // namespace

form_engine::form_engine(form_layout layout, form_surface& surface)
    : layout_(std::move(layout)), surface_(surface) {
    validate_form_layout(layout_);
    if (layout_.records) {
        record_count_ = layout_.records->record_count;
        visible_ = std::min(layout_.records->visible_rows, record_count_);
    }
    if (layout_.fields.empty()) visible_ = 0;
    for (std::size_t r = 0; r < visible_; ++r) {
        for (std::size_t f = 0; f < fields_per_record(); ++f) states_.push_back(load({r, f}));
    }
    if (visible_ > 0) {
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
    if (layout_.records) return layout_.frame.interior_row() + layout_.records->row + (p.record - top_);
    return layout_.frame.interior_row() + layout_.fields[p.field].row;
}

std::size_t form_engine::screen_col(std::size_t field) const {
    std::size_t col = layout_.frame.interior_col() + layout_.fields[field].col;
    if (layout_.records) col += layout_.records->col;
    return col;
}

form_engine::field_state& form_engine::state_of(position p) {
    return states_.at((p.record - top_) * fields_per_record() + p.field);
}

const form_engine::field_state& form_engine::state_of(position p) const {
    return states_.at((p.record - top_) * fields_per_record() + p.field);
}

const std::string& form_engine::field_text(std::size_t record, std::size_t field) const {
    if (!is_visible(record) || field >= fields_per_record()) throw std::out_of_range("field not on screen");
    return state_of({record, field}).text;
}

bool form_engine::field_changed(std::size_t record, std::size_t field) const {
    if (!is_visible(record) || field >= fields_per_record()) throw std::out_of_range("field not on screen");
    return state_of({record, field}).changed;
}

// ---- drawing

void form_engine::draw_texts() {
    for (const fixed_text& text : layout_.texts) {
        surface_.put_text(layout_.frame.interior_row() + text.row, layout_.frame.interior_col() + text.col, text.text,
                          form_role::form);
    }
}

void form_engine::draw_field(position p) {
    if (!is_visible(p.record)) return;
    form_role role = form_role::field;
    if (field_def(p).display_only) {
        role = form_role::display_only_field;
    } else if (has_cursor_ && p == current_) {
        role = form_role::current_field;
    }
    surface_.put_text(screen_row(p), screen_col(p.field), state_of(p).text, role);
}

void form_engine::draw_rows() {
    for (std::size_t r = top_; r < top_ + visible_; ++r) {
        for (std::size_t f = 0; f < fields_per_record(); ++f) draw_field({r, f});
    }
}

void form_engine::place_cursor() {
    if (has_cursor_) surface_.set_cursor(screen_row(current_), screen_col(current_.field) + cursor_);
}

void form_engine::describe(std::string_view text, description_kind kind) {
    if (described_ && kind == description_kind_ && text == description_) return;
    description_.assign(text);
    description_kind_ = kind;
    described_ = true;
    surface_.show_description(text, kind);
}

void form_engine::show_help() {
    describe(has_cursor_ ? std::string_view(field_def(current_).help) : std::string_view{}, description_kind::help);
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
    redraw();
    surface_.present();
}

// ---- between the screen and the storage

form_engine::field_state form_engine::load(position p) const {
    const form_field& field = field_def(p);
    field_state state;
    if (const auto* number = std::get_if<number_binding>(&field.binding)) {
        number_text shown = format_number(number->get(p.record), field.width());
        state.text = std::move(shown.text);
        state.fits = shown.fits;
    } else {
        state.text = fit_to_width(std::get<text_binding>(field.binding).get(p.record), field.width());
    }
    return state;
}

void form_engine::copy_to_storage(position p) {
    const form_field& field = field_def(p);
    const field_state& state = state_of(p);
    if (!state.changed || field.display_only) return;
    if (const auto* number = std::get_if<number_binding>(&field.binding)) {
        number->set(p.record, parse_number(state.text));
    } else {
        std::get<text_binding>(field.binding).set(p.record, state.text);
    }
}

void form_engine::copy_rows_to_storage(std::size_t first, std::size_t end) {
    for (std::size_t r = first; r < end; ++r) {
        for (std::size_t f = 0; f < fields_per_record(); ++f) copy_to_storage({r, f});
    }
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
        refuse_at(p);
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

void form_engine::refuse_at(position p) {
    if (p != current_) {
        position old = current_;
        current_ = p;
        cursor_ = 0;
        draw_field(old);
        draw_field(p);
    }
    show_refusal(form_refused_text);
    place_cursor();
}

bool form_engine::leave_current() {
    const field_state& state = state_of(current_);
    return !state.changed || state.passed || run_check(current_);
}

// Runs the checks of every field in records [first, end) on screen that
// has not passed since it was drawn; stops at the first refusal.
bool form_engine::check_rows(std::size_t first, std::size_t end) {
    for (std::size_t r = first; r < end; ++r) {
        for (std::size_t f = 0; f < fields_per_record(); ++f) {
            if (is_editable(f) && !state_of({r, f}).passed && !run_check({r, f})) return false;
        }
    }
    return true;
}

// ---- movement

// The next field the cursor may stop in, in field order, record after record.
std::optional<form_engine::position> form_engine::neighbour(position p, int direction, bool wrap) const {
    const std::size_t per_record = fields_per_record();
    const std::size_t total = record_count_ * per_record;
    std::size_t index = p.record * per_record + p.field;
    for (std::size_t step = 1; step <= total; ++step) {
        if (direction > 0) {
            if (index + 1 == total && !wrap) return std::nullopt;
            index = (index + 1) % total;
        } else {
            if (index == 0 && !wrap) return std::nullopt;
            index = (index + total - 1) % total;
        }
        if (is_editable(index % per_record)) return position{index / per_record, index % per_record};
    }
    return std::nullopt;
}

std::size_t form_engine::top_for(std::size_t record) const {
    if (record < top_) return record;
    if (record >= top_ + visible_) return record - visible_ + 1;
    return top_;
}

// Moves the window of visible records. The rows that leave the screen must
// first pass their checks, then their changed fields go to the storage; a
// refusal keeps the window where it was and the cursor in the refused field.
bool form_engine::scroll_to(std::size_t new_top) {
    if (new_top == top_) return true;
    const std::size_t old_top = top_;
    const std::size_t old_end = top_ + visible_;
    const std::size_t new_end = new_top + visible_;
    // Leaving rows lie below the new window, above it, or both (a long jump).
    const std::size_t above_end = std::min(old_end, new_top);
    const std::size_t below_first = std::max(old_top, new_end);
    if (!check_rows(old_top, above_end) || !check_rows(below_first, old_end)) return false;
    copy_rows_to_storage(old_top, above_end);
    copy_rows_to_storage(below_first, old_end);

    std::vector<field_state> next;
    next.reserve(states_.size());
    for (std::size_t r = new_top; r < new_end; ++r) {
        for (std::size_t f = 0; f < fields_per_record(); ++f) {
            next.push_back(is_visible(r) ? std::move(state_of({r, f})) : load({r, f}));
        }
    }
    states_ = std::move(next);
    top_ = new_top;
    draw_rows();
    return true;
}

bool form_engine::go_to(position target, placement where, std::optional<std::size_t> new_top) {
    if (target != current_ && !leave_current()) return false;
    const position old = current_;
    const std::size_t old_top = top_;
    if (!scroll_to(new_top ? *new_top : top_for(target.record))) return false;
    current_ = target;
    const std::string& text = state_of(target).text;
    switch (where) {
        case placement::start: cursor_ = 0; break;
        case placement::end_of_text: cursor_ = end_of_text(text); break;
        case placement::last_position: cursor_ = text.size() - 1; break;
    }
    if (old != target || top_ != old_top) {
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
        } else if (direction > 0 && current_.record + 1 < record_count_) {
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
    const std::size_t page = visible_;
    const std::size_t last_top = record_count_ - visible_;
    if (direction > 0 && current_.record + 1 < record_count_) {
        std::size_t target = std::min(current_.record + page, record_count_ - 1);
        go_to({target, current_.field}, placement::start, std::min(top_ + page, last_top));
    } else if (direction < 0 && current_.record > 0) {
        std::size_t target = current_.record > page ? current_.record - page : 0;
        go_to({target, current_.field}, placement::start, top_ > page ? top_ - page : 0);
    }
}

// End goes to the end of the text; pressed again there, in a record list, to
// the record's last field, then to the last record on screen, then to the
// last record.
void form_engine::press_end() {
    const std::size_t end = end_of_text(state_of(current_).text);
    if (cursor_ != end) {
        cursor_ = end;
        place_cursor();
        return;
    }
    if (!layout_.records) return;
    std::size_t last_field = current_.field;
    for (std::size_t f = current_.field + 1; f < fields_per_record(); ++f) {
        if (is_editable(f)) last_field = f;
    }
    const std::size_t last_on_screen = top_ + visible_ - 1;
    if (current_.field != last_field) {
        go_to({current_.record, last_field}, placement::end_of_text);
    } else if (current_.record != last_on_screen) {
        go_to({last_on_screen, current_.field}, placement::end_of_text);
    } else if (current_.record + 1 != record_count_) {
        go_to({record_count_ - 1, current_.field}, placement::end_of_text);
    }
}

// ---- editing (overwrite mode: a typed character replaces the one under the cursor)

void form_engine::begin_edit(field_state& state) const {
    if (!state.fits) {
        state.text.assign(state.text.size(), ' ');
        state.fits = true;
    }
    state.changed = true;
    state.passed = false;
}

void form_engine::type_character(char32_t ch) {
    const form_field& field = field_def(current_);
    if (!picture_allows(field.picture[cursor_], ch)) {
        surface_.beep();
        return;
    }
    field_state& state = state_of(current_);
    begin_edit(state);
    state.text[cursor_] = static_cast<char>(ch);
    if (cursor_ + 1 < field.width()) ++cursor_;
    draw_field(current_);
    place_cursor();
}

// Removes the character at pos; the rest of the field moves left and a
// blank comes in at its end. Refused when a character would land on a
// position whose picture does not take it.
bool form_engine::delete_at(std::size_t pos) {
    const std::string& picture = field_def(current_).picture;
    field_state& state = state_of(current_);
    if (state.fits) {
        for (std::size_t i = pos; i + 1 < picture.size(); ++i) {
            if (!picture_allows(picture[i], static_cast<unsigned char>(state.text[i + 1]))) {
                surface_.beep();
                return false;
            }
        }
    }
    begin_edit(state);
    state.text.erase(pos, 1);
    state.text.push_back(' ');
    draw_field(current_);
    place_cursor();
    return true;
}

void form_engine::backspace() {
    if (cursor_ == 0) {
        surface_.beep();
        return;
    }
    --cursor_;
    if (!delete_at(cursor_)) ++cursor_;
}

// ---- choice list

void form_engine::open_choice_list() {
    const form_field& field = field_def(current_);
    if (field.choices.empty()) {
        show_refusal(form_no_choices_text);
        return;
    }
    std::size_t text_width = 0;
    std::size_t selected = 0;
    const std::string_view current_text = trim_right(state_of(current_).text);
    for (std::size_t i = 0; i < field.choices.size(); ++i) {
        text_width = std::max(text_width, field.choices[i].size());
        if (trim_right(field.choices[i]) == current_text) selected = i;
    }
    choice_box_ = place_choice_list(screen_row(current_), screen_col(current_.field), field.choices.size(),
                                    text_width, layout_.screen_rows, layout_.screen_cols);
    if (choice_box_.height < 3) {  // no room for even one row
        surface_.beep();
        return;
    }
    choices_.emplace(field.choices.size(), choice_box_.height - 2, selected);
    mode_ = mode::choosing;
    surface_.open_choice_list(choice_box_);
    draw_choice_rows(choices_->first_visible(), choices_->first_visible() + choices_->visible_rows());
    describe(choice_list_hint, description_kind::help);
}

void form_engine::draw_choice_rows(std::size_t first, std::size_t end) {
    const std::vector<std::string>& rows = field_def(current_).choices;
    const std::size_t top = choices_->first_visible();
    for (std::size_t i = first; i < end; ++i) {
        surface_.put_choice_row(i - top, fit_to_width(rows[i], choice_box_.width - 2), i == choices_->selected());
    }
    surface_.set_cursor(choice_box_.row + 1 + (choices_->selected() - top), choice_box_.col + 1);
}

void form_engine::handle_choice_key(const key_event& key) {
    const std::size_t old_selected = choices_->selected();
    const std::size_t old_top = choices_->first_visible();
    const long page = static_cast<long>(choices_->visible_rows());
    switch (key.code) {
        case key_code::up: choices_->move_by(-1); break;
        case key_code::down: choices_->move_by(1); break;
        case key_code::page_up: choices_->move_by(-page); break;
        case key_code::page_down: choices_->move_by(page); break;
        case key_code::home: choices_->select(0); break;
        case key_code::end: choices_->select(choices_->row_count() - 1); break;
        case key_code::enter: close_choice_list(true); return;
        case key_code::escape: close_choice_list(false); return;
        case key_code::resize: redraw(); return;
        default: surface_.beep(); return;
    }
    if (choices_->first_visible() != old_top) {
        draw_choice_rows(choices_->first_visible(), choices_->first_visible() + choices_->visible_rows());
    } else if (choices_->selected() != old_selected) {
        draw_choice_rows(old_selected, old_selected + 1);
        draw_choice_rows(choices_->selected(), choices_->selected() + 1);
    }
}

void form_engine::close_choice_list(bool take_selected) {
    surface_.close_choice_list();
    mode_ = mode::editing;
    if (take_selected) {
        const form_field& field = field_def(current_);
        field_state& state = state_of(current_);
        begin_edit(state);
        state.text = fit_to_width(field.choices[choices_->selected()], field.width());
        draw_field(current_);
    }
    choices_.reset();
    show_help();
    place_cursor();
}

// ---- keys and endings

std::optional<form_result> form_engine::handle_key(const key_event& key) {
    std::optional<form_result> result;
    switch (mode_) {
        case mode::editing: result = handle_editing_key(key); break;
        case mode::choosing: handle_choice_key(key); break;
        case mode::asking_exit:
        case mode::asking_quit: result = answer_question(key); break;
        case mode::ended: return result_;
    }
    surface_.present();
    return result;
}

std::optional<form_result> form_engine::handle_editing_key(const key_event& key) {
    // A refusal stays on the description line until the next key.
    if (description_kind_ == description_kind::message) show_help();

    switch (key.code) {
        case key_code::f10: return request_exit();
        case key_code::escape: return request_quit();
        case key_code::resize: redraw(); return std::nullopt;
        default: break;
    }
    if (!has_cursor_) {
        surface_.beep();
        return std::nullopt;
    }
    const std::size_t last_position = field_def(current_).width() - 1;
    switch (key.code) {
        case key_code::character: type_character(key.ch); break;
        case key_code::enter:
            if (layout_.options.enter_on_last_field_accepts && !neighbour(current_, 1, false)) return request_exit();
            move_to_neighbour(1, placement::start);
            break;
        case key_code::tab: move_to_neighbour(1, placement::start); break;
        case key_code::back_tab: move_to_neighbour(-1, placement::start); break;
        case key_code::left:
            if (cursor_ > 0) {
                --cursor_;
                place_cursor();
            } else if (neighbour(current_, -1, true) != current_) {
                move_to_neighbour(-1, placement::last_position);
            }
            break;
        case key_code::right:
            if (cursor_ < last_position) {
                ++cursor_;
                place_cursor();
            } else if (neighbour(current_, 1, true) != current_) {
                move_to_neighbour(1, placement::start);
            }
            break;
        case key_code::up: move_vertically(-1); break;
        case key_code::down: move_vertically(1); break;
        case key_code::page_up: move_page(-1); break;
        case key_code::page_down: move_page(1); break;
        case key_code::home:
            cursor_ = 0;
            place_cursor();
            break;
        case key_code::end: press_end(); break;
        case key_code::backspace: backspace(); break;
        case key_code::del: delete_at(cursor_); break;
        case key_code::f2: open_choice_list(); break;
        default: surface_.beep(); break;
    }
    return std::nullopt;
}

// F10: every field that has not passed its check since it was drawn is
// checked (the current one first), then the question, then the copy.
std::optional<form_result> form_engine::request_exit() {
    if (has_cursor_ && !state_of(current_).passed && !run_check(current_)) return std::nullopt;
    if (!check_rows(top_, top_ + visible_)) return std::nullopt;
    if (layout_.options.ask_on_exit) {
        mode_ = mode::asking_exit;
        describe(form_exit_question, description_kind::question);
        return std::nullopt;
    }
    return finish(form_result::accept);
}

std::optional<form_result> form_engine::request_quit() {
    if (layout_.options.ask_on_quit) {
        mode_ = mode::asking_quit;
        describe(form_quit_question, description_kind::question);
        return std::nullopt;
    }
    return finish(form_result::cancel);
}

std::optional<form_result> form_engine::answer_question(const key_event& key) {
    if (key.code == key_code::resize) {
        redraw();
        return std::nullopt;
    }
    if (is_answer(key, U'y')) return finish(mode_ == mode::asking_exit ? form_result::accept : form_result::cancel);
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
    if (result == form_result::accept) copy_rows_to_storage(top_, top_ + visible_);
    mode_ = mode::ended;
    result_ = result;
    return result;
}

form_result form_engine::run(key_source& keys) {
    start();
    for (;;) {
        if (std::optional<form_result> result = handle_key(keys.read_key())) return *result;
    }
}

form_result run_form(const form_layout& layout, form_surface& surface, key_source& keys) {
    form_engine engine(layout, surface);
    return engine.run(keys);
}

}  // namespace zor::screen
