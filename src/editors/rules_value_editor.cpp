// Opening an editor at one value: the pending changes' list sends the user
// to the field a difference names.

#include <array>
#include <optional>
#include <string_view>

#include "editors/editor_form.h"
#include "editors/editors.h"
#include "rules/rules_tables.h"

namespace zor {
namespace {

// Links a table's enum value to the editor that handles it.
struct table_and_editor {
    rules_table table;
    const table_editor* editor;
};

// Holds addresses, not copies, so it does not matter in which order the editor objects of the
// other source files are initialised.
const std::array<table_and_editor, 4> editors_by_table{{
    {rules_table::units, &unit_editor},
    {rules_table::improvements, &improvement_editor},
    {rules_table::terrain, &terrain_editor},
    {rules_table::leaders, &leader_editor},
}};

}  // namespace

// Finds the field by its key; its index is the same for every record, so the record number is only
// checked against the list and passed through.
std::optional<screen::field_position> field_in_record_list(const screen::form_layout& layout,
                                                           std::size_t record,
                                                           std::string_view key) {
    if (!layout.records || record >= layout.records->record_count) return std::nullopt;
    // Display-only fields are passed over, so the cursor can only be sent to a field that takes
    // input.
    for (std::size_t f = 0; f < layout.fields.size(); ++f)
        if (!layout.fields[f].display_only && layout.fields[f].key == key)
            return screen::field_position{record, f};
    return std::nullopt;
}

// Goes from the key to the enum value and from there to the editor. An unknown key and a known
// table without an entry in editors_by_table both end in nullptr.
const table_editor* editor_of(std::string_view table) {
    for (const rules_table_info& info : rules_tables) {
        if (info.key != table) continue;
        for (const table_and_editor& entry : editors_by_table)
            if (entry.table == info.table) return entry.editor;
    }
    return nullptr;
}

std::optional<screen::form_layout> value_form(rules_model& model, rules_model& on_disk,
                                              std::string_view table, std::size_t record,
                                              std::string_view key) {
    const table_editor* editor = editor_of(table);
    if (editor == nullptr) return std::nullopt;
    screen::form_layout layout = editor->make_form(model, on_disk);
    // The finished layout is needed here, since field_of searches its fields. A record out of
    // range or an unknown key leaves start empty, and the form is dropped.
    layout.start = editor->field_of(layout, record, key);
    if (!layout.start) return std::nullopt;
    return layout;
}

// Gives nullopt when the value has no field, before any key is read; otherwise it gives how the
// editor ended.
std::optional<screen::form_result> edit_rules_value(rules_model& model, rules_model& on_disk,
                                                    screen::key_source& keys,
                                                    std::string_view table, std::size_t record,
                                                    std::string_view key) {
    std::optional<screen::form_layout> layout = value_form(model, on_disk, table, record, key);
    if (!layout) return std::nullopt;
    // Cannot be null here: value_form gave a layout, which it does only after the same lookup
    // found an editor.
    const table_editor& editor = *editor_of(table);
    return run_editor_on_screen(*layout, keys, [&](screen::form_result result) {
        end_table_edit(model, on_disk, result, editor);
    });
}

}  // namespace zor
