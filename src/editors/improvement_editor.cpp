// The improvement editor: cost, maintenance and required advance of the 45
// city improvements and wonders of impr_table.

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

// Fields are appended as name, cost and maintenance, then tech. The layout reads and writes the
// records through its bindings, so both models must outlive it.
screen::form_layout make_improvement_form(rules_model& model, rules_model& on_disk) {
    const std::span<impr_rec> improvements(model.impr_table);
    const std::span<impr_rec> on_disk_improvements(on_disk.impr_table);
    screen::form_layout layout =
        make_editor_layout("CITY IMPROVEMENT EDITOR", "the city improvements and wonders");
    layout.texts.push_back({0, 1, "Improvement"});
    layout.texts.push_back({0, 26, "Cost  Maint  Tech required"});
    layout.records = editor_record_list(improvements.size());

    // Names run to 25 characters; the column shows the first 24.
    layout.fields.push_back(display_only(screen::list_field(
        1, screen::text_picture(24), screen::bind_text(improvements, &impr_rec::name))));

    // Positions pair by index with impr_number_columns, whose size sets the array's length: one
    // column more there would silently stand at screen column 0, one fewer would not compile. 26
    // is the start of "Cost", just past the name in columns 1 to 24.
    constexpr std::array<std::size_t, impr_number_columns.size()> impr_number_cols{26, 33};
    add_number_fields(layout, improvements, on_disk_improvements, impr_number_columns,
                      impr_number_cols);
    // Column 39 is where "Tech required" begins in the header text: 26 plus its offset of 13.
    layout.fields.push_back(
        make_tech_field(model, 39, improvements, on_disk_improvements, impr_tech_column,
                        "Tech advance required to build this improvement (Press F2 for list)."));
    return layout;
}

// field_in_record_list fits here because the form sets layout.records and has one field per
// column.
const table_editor improvement_editor{make_improvement_form, encode_improvements,
                                      decode_improvements, field_in_record_list};

}  // namespace zor
