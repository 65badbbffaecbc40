#pragma once
// One field of a data-entry form: where it sits, what its picture takes,
// where its value lives, how it is checked and which choices F2 offers.
// Nothing here knows what the value means; editors supply that.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zor::screen {

// Reads and writes the text behind a field. `record` is the record index
// in a record list, 0 for a field placed directly in a form. `set`
// receives the field's whole text, padded with blanks to its width.
struct text_binding {
    std::function<std::string(std::size_t record)> get;
    std::function<void(std::size_t record, std::string_view text)> set;
};

// Reads and writes the 16-bit number behind a numeric field.
struct number_binding {
    std::function<std::int16_t(std::size_t record)> get;
    std::function<void(std::size_t record, std::int16_t value)> set;
};

using field_binding = std::variant<text_binding, number_binding>;

// What a check is told besides the text.
struct check_context {
    std::size_t record = 0;  // the field's record (0 in a plain form)
    bool changed = false;    // the text was changed since the field was drawn
};

// What the form does with a field's text when the field is left or the
// form accepted: take it (maybe shown otherwise) or refuse it.
struct field_verdict {
    bool accepted = false;
    // Text to show in the field instead of what it holds (accepted only);
    // it marks the field as changed, as typing would.
    std::optional<std::string> replacement;
    // What the field takes, shown after the form's refusal (refused only);
    // empty says nothing more.
    std::string allowed;

    static field_verdict accept() { return {true, std::nullopt, {}}; }
    static field_verdict accept_showing(std::string text) { return {true, std::move(text), {}}; }
    static field_verdict refuse(std::string allowed = {}) {
        return {false, std::nullopt, std::move(allowed)};
    }
};

// Gets the field's text padded to its width. A check may also write the
// table itself; the engine reads nothing back from it until the record is
// drawn again.
using field_check =
    std::function<field_verdict(std::string_view text, const check_context& context)>;

struct form_field {
    std::size_t row =
        0;  // interior row; plain forms only (a record list puts a field on its record's row)
    std::size_t col = 0;  // column within the interior, or within the record list
    std::string picture;  // one character per position: 'X' or 'U' (form_text.h)
    field_binding binding;
    std::string help;           // shown on the description line while the cursor is in the field
    bool display_only = false;  // shown, never entered
    field_check check;          // empty: always passes
    std::vector<std::string> choices;  // rows offered by F2; empty: no list
    // What each row of choices puts into the field, in the same order;
    // empty: the row's own text.
    std::vector<std::string> choice_values;
    // The description line's text for the field's text while the cursor is
    // in it, asked again after every edit; an empty answer (or none) shows
    // `help`.
    std::function<std::string(std::string_view text)> describe_value;
    // What a character typed when the field is full is refused with
    // ("Maint takes 0 to 99"); empty: form_full_text.
    std::string full_text;
    // The value the file on disk holds (only `get` is used); a field whose
    // value differs from it is drawn as changed. None: never marked.
    std::optional<field_binding> on_disk;
    // How the description line names the field's value in a record when a
    // change of it is undone, redone or reverted ("Thornguard Atk"): the
    // record's name, read through its binding (only `get` is used), and
    // the field's label, the name the screen shows over or beside it.
    // Either may be missing.
    std::optional<text_binding> record_name;
    std::string label;
    // The value's name in the rules text (DUMP, DIFF); empty when it has none.
    std::string key;

    std::size_t width() const { return picture.size(); }
    bool is_number() const { return std::holds_alternative<number_binding>(binding); }
};

inline std::string text_picture(std::size_t width) { return std::string(width, 'X'); }
inline std::string digit_picture(std::size_t width) { return std::string(width, 'U'); }

// A field of a record list, at a column of its record's row.
inline form_field list_field(std::size_t col, std::string picture, field_binding binding,
                             std::string help = {}) {
    form_field field;
    field.col = col;
    field.picture = std::move(picture);
    field.binding = std::move(binding);
    field.help = std::move(help);
    return field;
}

// A field placed directly in a form, at an interior row and column.
inline form_field plain_field(std::size_t row, std::size_t col, std::string picture,
                              field_binding binding, std::string help = {}) {
    form_field field = list_field(col, std::move(picture), std::move(binding), std::move(help));
    field.row = row;
    return field;
}

}  // namespace zor::screen
