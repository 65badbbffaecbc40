// The leader editor: the traits of the 14 leaders of leader_table. Every
// leader has a row of its own, so the fields sit directly in the form; a
// trait the leader's record does not carry gets no field at all.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editors/editor_form.h"
#include "editors/editors.h"
#include "editors/table_forms.h"
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/table_columns.h"
#include "screen/form_bindings.h"

namespace zor {
namespace {

using trait_check_fn = value_check (*)(std::string_view, bool);

// One trait's column on screen. The member pointer lets a single loop bind the same trait in the
// model's record and in the on-disk one.
struct trait_column {
    std::size_t col;
    trait_field leader_rec::*member;
    trait_check_fn check;
    const char* header;
    const char* help;
};

// Indexed by trait number, in step with trait_keys, trait_texts and leader_has_trait, so the rows
// here must keep that order.
const std::array<trait_column, trait_count> trait_columns{{
    {20, &leader_rec::trait1, check_trait1, "Trait 1", "Trait 1. (Press F2 for choices)"},
    {40, &leader_rec::trait2, check_trait2, "Trait 2", "Trait 2. (Press F2 for choices)"},
    {60, &leader_rec::trait3, check_trait3, "Trait 3", "Trait 3. (Press F2 for choices)"},
}};

// Columns start 20 apart, so a width of 13 fills 20 to 32, 40 to 52 and 60 to 72 and leaves a gap
// between traits.
constexpr std::size_t trait_width = 13;

// Copies the texts into strings, because a field owns its list of choices.
std::vector<std::string> trait_choices(std::size_t trait) {
    std::vector<std::string> rows;
    for (std::string_view text : trait_texts[trait]) rows.emplace_back(text);
    return rows;
}

}  // namespace

// Appends the fields leader by leader, name first and then the traits carried. leader_field counts
// through the same order, so a change to one must be made in the other.
screen::form_layout make_leader_form(rules_model& model, rules_model& on_disk) {
    screen::form_layout layout = make_editor_layout("ZOR LEADER EDITOR", "the leaders' traits");
    layout.texts.push_back({0, 1, "Leader"});
    for (const trait_column& column : trait_columns)
        layout.texts.push_back({0, column.col, column.header});

    for (std::size_t i = 0; i < leader_count; ++i) {
        leader_rec& leader = model.leader_table[i];
        // The headers take row 0 and row 1 stays empty, so leader 0 stands in row 2.
        const std::size_t row = i + 2;
        layout.fields.push_back(display_only(
            screen::plain_field(row, 1, screen::text_picture(13), screen::bind_text(leader.name))));
        for (std::size_t t = 0; t < trait_count; ++t) {
            // The other traits keep their own columns, but the field indexes close up: a leader
            // without the second trait has its third right after its first.
            if (!leader_has_trait(i, t)) continue;
            const trait_column& column = trait_columns[t];
            screen::form_field field =
                screen::plain_field(row, column.col, screen::text_picture(trait_width),
                                    screen::bind_text(leader.*column.member), column.help);
            field.on_disk = screen::bind_text(on_disk.leader_table[i].*column.member);
            // Bound to the name, as the form has no record list from which to tell whose trait the
            // field holds.
            field.record_name = screen::bind_text(leader.name);
            field.label = std::string(column.header);
            field.key = std::string(trait_keys[t]);
            // Copies the function pointer out of the column and adapts its answer to the form's
            // result type, passing on whether the value was changed.
            field.check = [check = column.check](std::string_view text,
                                                 const screen::check_context& context) {
                return to_form_result(check(text, context.changed));
            };
            field.choices = trait_choices(t);
            field.full_text = text_full_text(column.header, trait_width);
            layout.fields.push_back(std::move(field));
        }
    }
    return layout;
}

namespace {

// The leader form has no record list: each leader's row holds its name and
// then a field per trait it carries, as make_leader_form lays them out.
std::optional<screen::field_position> leader_field(const screen::form_layout& layout,
                                                   std::size_t record, std::string_view key) {
    if (record >= leader_count) return std::nullopt;
    // Counts the fields of all earlier leaders. If leader 0 carries two traits, its fields are 0
    // to 2, so for record 1 the loop ends at 3, that leader's name, and its first trait is field
    // 4.
    std::size_t field = 0;
    for (std::size_t i = 0; i < record; ++i) {
        ++field;
        for (std::size_t t = 0; t < trait_count; ++t)
            if (leader_has_trait(i, t)) ++field;
    }
    ++field;  // the name
    for (std::size_t t = 0; t < trait_count; ++t) {
        if (!leader_has_trait(record, t)) continue;
        // Compares the key in the layout too, so a layout built in another order gives no position
        // instead of a wrong field. The record in the position is 0 because the form has no list
        // to scroll.
        if (trait_keys[t] == key && field < layout.fields.size() && layout.fields[field].key == key)
            return screen::field_position{0, field};
        ++field;
    }
    return std::nullopt;
}

}  // namespace

const table_editor leader_editor{make_leader_form, encode_leaders, decode_leaders, leader_field};

}  // namespace zor
