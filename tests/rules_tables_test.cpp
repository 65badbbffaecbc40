// The table descriptions that EXPORT, IMPORT and DIFF walk against the
// editors' forms: every value an editor shows and marks as changed must be
// a column of its table's description, or a rules text would silently
// leave it out (and one the editors do not show could not be edited).

#include "rules/rules_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "codec_support.h"
#include "editors/table_forms.h"

namespace zor {
namespace {

using testing::decoded_model;
using testing::generate;

struct table_form_case {
    rules_table table;
    screen::form_layout (*make)(rules_model&, rules_model&);
};

TEST(RulesTables, EveryColumnAnEditorShowsIsOneOfItsTablesDescription) {
    const table_form_case cases[] = {
        {rules_table::units, make_unit_form},
        {rules_table::improvements, make_improvement_form},
        {rules_table::terrain, make_terrain_form},
        {rules_table::leaders, make_leader_form},
    };
    for (const table_form_case& c : cases) {
        rules_model model = decoded_model(generate(7));
        rules_model on_disk = model;
        const screen::form_layout layout = c.make(model, on_disk);
        std::set<std::string> shown;
        for (const screen::form_field& field : layout.fields)
            if (!field.key.empty()) shown.insert(field.key);
        std::set<std::string> described;
        for (const std::string_view key : table_column_keys(c.table)) described.emplace(key);
        const std::string_view key =
            visit_table(c.table, [](const auto& description) { return description.info.key; });
        EXPECT_EQ(shown, described) << key;
    }
}

}  // namespace
}  // namespace zor
