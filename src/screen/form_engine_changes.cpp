// The form engine's changes: each field's value as the cursor left it is a
// change that undo takes back and redo puts back; revert sets the field to
// the value in the file, as a change of its own.

#include <string>
#include <utility>

#include "screen/form_engine.h"
#include "screen/form_messages.h"
#include "screen/form_text.h"

namespace zor::screen {

namespace {

// A value as the description line tells it: a number as a number, a text
// in double quotes without its trailing blanks.
std::string value_words(const form_field& field, const field_state& value) {
    if (!field.is_number()) return '"' + std::string(without_trailing_blanks(value.text)) + '"';
    return std::to_string(value.fits ? parse_number(value.text) : value.unfit_value);
}

// "undone: Thornguard Atk 6 -> 0"
std::string change_text(std::string_view verb, const form_field& field, std::size_t record,
                        const field_state& from, const field_state& to) {
    std::string text(verb);
    text += ": ";
    if (field.record_name) {
        const std::string name = field.record_name->get(record);
        const std::string_view shown = without_trailing_blanks(name);
        if (!shown.empty()) text.append(shown).append(" ");
    }
    if (!field.label.empty()) text.append(field.label).append(" ");
    return text + value_words(field, from) + " -> " + value_words(field, to);
}

bool same_value(const field_state& a, const field_state& b) {
    return a.text == b.text && a.fits == b.fits && (a.fits || a.unfit_value == b.unfit_value);
}

}  // namespace

// The current field's value, when it is not the one the cursor found there,
// becomes the last change; a new change leaves nothing to redo.
void form_engine::commit_field() {
    if (!has_cursor_) return;
    const field_state& now = state_of(current());
    if (same_value(now, entered_)) return;
    done_.push_back({current(), entered_, now});
    undone_.clear();
    entered_ = now;
}

// Undo (back) or redo: the cursor goes to the field the change was made in,
// scrolling its record into view, which the fields it leaves must allow.
key_reply form_engine::step_through_changes(bool back) {
    commit_field();  // what was typed in the current field is the last change
    std::vector<field_change>& from = back ? done_ : undone_;
    if (from.empty()) {
        refuse(back ? form_nothing_to_undo_text : form_nothing_to_redo_text);
        return key_reply::handled;
    }
    const field_change change = from.back();
    if (change.at != current() && !go_to(change.at, placement::start)) return key_reply::handled;
    from.pop_back();
    (back ? undone_ : done_).push_back(change);
    take_change(change.at, back ? change.before : change.after,
                back ? form_undone_verb : form_redone_verb);
    return key_reply::handled;
}

key_reply form_engine::revert_field() {
    commit_field();
    const form_field& field = field_def(current());
    if (!field.on_disk) {
        refuse(form_no_file_value_text);
        return key_reply::handled;
    }
    if (!differs_from_disk(current())) {
        refuse(form_nothing_to_revert_text);
        return key_reply::handled;
    }
    field_state in_file = load_field(field, *field.on_disk, current().record);
    in_file.passed = true;  // what the file holds is never refused while it stays
    done_.push_back({current(), state_of(current()), in_file});
    undone_.clear();
    take_change(current(), in_file, form_reverted_verb);
    return key_reply::handled;
}

// The field at `at`, on screen with the cursor in it, takes the value as
// the storage will (when the form is kept or the record scrolls off), and
// the cursor stands at its start as if it had just entered it.
void form_engine::take_change(field_position at, const field_state& value, std::string_view verb) {
    const std::string text = change_text(verb, field_def(at), at.record, state_of(at), value);
    window_.put_back(at.record, at.field, field_def(at), value);
    edited_ = true;
    move_cursor(at, 0, true);
    draw_field(at);
    describe(text, description_kind::message);
    place_cursor();
}

}  // namespace zor::screen
