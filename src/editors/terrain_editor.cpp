// The terrain editor: the five values of each of the 24 terrain types of
// terrain_table. Two digits each; no checks and no choice lists.

#include <span>

#include "editors/editor_form.h"
#include "editors/editors.h"
#include "editors/table_forms.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "screen/form_bindings.h"

namespace zor {
namespace {

struct terrain_column {
    std::size_t col;
    std::int16_t terrain_rec::*member;
    const char* help;
};

// The header calls the movement column "Cost".
constexpr terrain_column terrain_columns[] = {
    {30, &terrain_rec::mov, "Movement cost."},
    {35, &terrain_rec::def, "Defense modifer (2 = 0%, 3 = 50%, 4 = 100%, 6 = 200%, others ?)."},
    {41, &terrain_rec::food, "Base Food production (before irrigation)."},
    {47, &terrain_rec::prod, "Base Resource production (before mining or gov't modifier)."},
    {53, &terrain_rec::trade, "Base Trade production (before roads or gov't modifier)."},
};

}  // namespace

screen::form_layout make_terrain_form(rules_model& model) {
    const std::span<terrain_rec> terrain(model.terrain_table);
    screen::form_layout layout = make_editor_layout("TERRAIN VALUE EDITOR", "the terrain types");
    layout.texts.push_back({0, 1, "Terrain"});
    layout.texts.push_back({0, 29, "Cost  Def  Food  Prod  Trade"});
    layout.records = editor_record_list(terrain.size());

    layout.fields.push_back(display_only(screen::list_field(
        1, screen::text_picture(11), screen::bind_text(terrain, &terrain_rec::name))));
    for (const terrain_column& column : terrain_columns) {
        layout.fields.push_back(screen::list_field(column.col, screen::digit_picture(2),
                                                   screen::bind_number(terrain, column.member),
                                                   column.help));
    }
    return layout;
}

const table_editor terrain_editor{make_terrain_form, encode_terrain, decode_terrain};

screen::form_result edit_terrain(rules_model& model, rules_model& on_disk,
                                 screen::key_source& keys) {
    return run_table_editor(model, on_disk, keys, terrain_editor);
}

}  // namespace zor
