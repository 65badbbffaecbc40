// The unit editor: the 28 unit types of unit_table, one per row, from the
// main menu or for a saved game's units.

#include <array>
#include <span>
#include <string>

#include "editors/editor_form.h"
#include "editors/editors.h"
#include "editors/rep_field.h"
#include "editors/table_forms.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/table_columns.h"
#include "screen/form_bindings.h"
#include "screen/form_messages.h"

namespace zor {
namespace {

// One string set at column 0, so its words must line up with the field positions by their offsets:
// "Rep" starts at 13, "Mov" at 22 and "Tech" at 58.
constexpr const char* unit_header =
    "Unit         Rep  ALS Mov M  Atk  Def  Cost Vis Carry Spc Tech Required";

// Where each number column of unit_number_columns stands on screen.
constexpr std::array<std::size_t, unit_number_columns.size()> unit_number_cols{13, 19, 22, 26, 29,
                                                                               34, 39, 44, 49, 55};

// Rep among unit_number_columns.
constexpr std::size_t rep_column = 0;
// Reordering unit_number_columns stops the build here, instead of giving the advance list to some
// other number.
static_assert(unit_number_columns[rep_column].member == &unit_rec::rpl);

constexpr const char* unit_tech_help =
    "Tech advance required to build this unit (Press F2 for list).";

}  // namespace

// Units and their on-disk copies come as spans, while the model supplies the tech names. Both sets
// of records and the model must outlive the layout.
screen::form_layout make_unit_form(rules_model& model, std::span<unit_rec> units,
                                   std::span<unit_rec> on_disk) {
    screen::form_layout layout = make_editor_layout("UNIT EDITOR", "the unit types");
    layout.texts.push_back({0, 0, unit_header});
    layout.records = editor_record_list(units.size());

    layout.fields.push_back(display_only(screen::list_field(
        0, screen::text_picture(11), screen::bind_text(units, &unit_rec::name))));
    add_number_fields(layout, units, on_disk, unit_number_columns, unit_number_cols);
    // The name is field 0 and the number columns follow in order, so Rep is field 1 + 0 = 1. This
    // has to run after add_number_fields, as at() throws when the field is not there yet.
    make_rep_field(model, layout.fields.at(1 + rep_column));
    layout.fields.push_back(
        make_tech_field(model, 58, units, on_disk, unit_tech_column, unit_tech_help));
    return layout;
}

// Takes the common unit form and replaces only its title and purpose. The file name is copied into
// both, so the view need not outlive the call.
screen::form_layout make_saved_game_unit_form(rules_model& model, std::span<unit_rec> units,
                                              std::span<unit_rec> on_disk,
                                              std::string_view file_name) {
    screen::form_layout layout = make_unit_form(model, units, on_disk);
    layout.frame.title = "UNIT EDITOR - " + std::string(file_name);
    layout.purpose =
        "Edits the unit types of " + std::string(file_name) + ". F10 writes them into it.";
    return layout;
}

// Passes the two unit tables on as spans, so the rules' units and a saved game's share one form.
screen::form_layout make_unit_form(rules_model& model, rules_model& on_disk) {
    return make_unit_form(model, model.unit_table, on_disk.unit_table);
}

// make_unit_form is overloaded; the type of the member it initialises picks the version that takes
// two models.
const table_editor unit_editor{make_unit_form, encode_units, decode_units, field_in_record_list};

void end_unit_record_edit(screen::form_result result, const std::function<void()>& save) {
    // An empty save is skipped, since calling an empty std::function throws.
    if (result == screen::form_result::accept && save) save();
}

// Ends through end_unit_record_edit and not through unit_editor, so encode_units is not called for
// these units. The status line gets the file name after its hint, to show where F10 writes.
screen::form_result edit_unit_records(rules_model& model, std::span<unit_rec> units,
                                      std::span<unit_rec> on_disk, std::string_view file_name,
                                      screen::key_source& keys, const std::function<void()>& save) {
    return run_editor_on_screen(
        make_saved_game_unit_form(model, units, on_disk, file_name), keys,
        [&](screen::form_result result) { end_unit_record_edit(result, save); },
        std::string(screen::status_save_into_hint) + std::string(file_name));
}

}  // namespace zor
