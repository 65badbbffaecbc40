// The terrain editor: the five values of each of the 24 terrain types of
// terrain_table. Two digits each; no checks and no choice lists.

#include <array>
#include <span>

#include "editors/editor_form.h"
#include "editors/editors.h"
#include "editors/table_forms.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/table_columns.h"
#include "screen/form_bindings.h"

namespace zor {
namespace {

// Where each column of terrain_number_columns stands on screen (the header
// calls the movement column "Cost").
constexpr std::array<std::size_t, terrain_number_columns.size()> terrain_number_cols{30, 35, 41, 47,
                                                                                     53};

}  // namespace

screen::form_layout make_terrain_form(rules_model& model, rules_model& on_disk) {
    const std::span<terrain_rec> terrain(model.terrain_table);
    screen::form_layout layout = make_editor_layout("TERRAIN VALUE EDITOR", "the terrain types");
    layout.texts.push_back({0, 1, "Terrain"});
    layout.texts.push_back({0, 29, "Cost  Def  Food  Prod  Trade"});
    layout.records = editor_record_list(terrain.size());

    layout.fields.push_back(display_only(screen::list_field(
        1, screen::text_picture(11), screen::bind_text(terrain, &terrain_rec::name))));
    add_number_fields(layout, terrain, std::span<terrain_rec>(on_disk.terrain_table),
                      terrain_number_columns, terrain_number_cols);
    return layout;
}

const table_editor terrain_editor{make_terrain_form, encode_terrain, decode_terrain,
                                  field_in_record_list};

}  // namespace zor
