/*
 * Writes a rules_model as TOML rules text that the reader takes back, either whole or as only the
 * values that differ between two models. Both forms turn a table into rows of optional cells, one
 * slot for each possible column, and append_rows measures the columns before it writes a line. The
 * whole form also prints help for each key, drawn from the same column descriptions the reader
 * checks values against. The models are only read.
 */
#include "rules/rules_text_write.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "rules/rules_text_cells.h"
#include "rules/rules_text_read.h"
#include "rules/table_columns.h"
#include "rules/value_checks.h"

namespace zor {
namespace {

// One aligned column of a table: every row's "key = value" padded to the
// widest, numbers right-aligned inside it.
struct text_cell {
    // value is the text just as it goes into the file, with any quotes already in it. number only
    // decides on which side the padding goes.
    std::string key;
    std::string value;
    bool number = false;
};
using text_row = std::vector<std::optional<text_cell>>;

// Each line needs its leading # and its line break, since this stands before the first key and the
// TOML parser must pass over it.
constexpr std::string_view header =
    "# zoredit rules text, format 1: every value of the rules in ZOR.EXE that\n"
    "# zoredit can change, one record a line.\n"
    "#\n"
    "# Change the values you want, delete the records and keys you leave as they\n"
    "# are (or keep them), then in the game's folder:\n"
    "#   zoredit DIFF this-file     lists what would change in ZOR.EXE\n"
    "#   zoredit IMPORT this-file   writes the changes into ZOR.EXE (backup ZOR.BAK)\n"
    "#   zoredit APPLY ZORIL0.SVE   copies ZOR.EXE's unit values into a saved game\n"
    "# Records are found by name; a name that a table holds twice also needs its\n"
    "# index. Names and advances cannot be changed here.\n";

// Pads short keys to seven characters so that the help texts line up: "atk" gets four spaces. A
// key of seven or more gets one space, and testing the size first keeps the unsigned subtraction
// from wrapping.
void append_key_help(std::string& text, std::string_view key, std::string_view help) {
    text += "#   ";
    text += key;
    text.append(key.size() < 7 ? 7 - key.size() : 1, ' ');
    text += help;
    text += '\n';
}

constexpr std::string_view tech_help =
    "advance required to build it: an advance name (any case), or \"None\"";

void append_table_help(std::string& text, const rules_table_info& table) {
    text += "\n# ";
    text += table.key;
    text += ": the " + std::to_string(table.count) + " ";
    text += table.noun;
    text += "s, in table order.\n";
    append_key_help(text, "name", "its name (finds the record; not changed)");
    append_key_help(text, "index", "its place in the table, from 0 (only where two share a name)");
    // Walks the columns as the reader does. The upper limit printed is column.max(), the one
    // read_number enforces, so the help follows when a column's limit changes.
    visit_table(table.table, [&text](const auto& description) {
        for_each_column(
            description,
            [&text](const auto& column) {
                std::string help(column.help);
                help += " (0 to " + std::to_string(column.max()) + ")";
                append_key_help(text, column.key, help);
            },
            [&text](const auto&) { append_key_help(text, tech_key, tech_help); },
            [&text](std::size_t t, auto) {
                append_key_help(text, trait_keys[t], trait_words(t, true));
            });
        if (!description.note.empty()) {
            text += "#   ";
            text += description.note;
            text += '\n';
        }
    });
}

// A row's start: name, and index where the name is not unique.
text_row name_cells(const rules_model& model, const rules_table_info& table, std::size_t i) {
    const std::string_view name = record_name(model, table.table, i);
    // The record counts itself, so a name of its own gives 1. If records 4 and 9 share a name,
    // both count 2 and both get an index, without which find_record would call the name ambiguous.
    std::size_t same = 0;
    for (std::size_t j = 0; j < table.count; ++j) {
        if (record_name(model, table.table, j) == name) ++same;
    }
    text_row row;
    row.push_back(text_cell{"name", quoted_text(name), false});
    if (same > 1) {
        row.push_back(text_cell{"index", std::to_string(i), true});
    } else {
        // The empty slot keeps the later columns at the same position in each row.
        row.push_back(std::nullopt);
    }
    return row;
}

// A column for every key of the table, whatever the record carries: a key
// that `cells` lacks (a leader's missing trait, a value left out) leaves
// its column empty.
void append_key_cells(text_row& row, const std::vector<std::string_view>& keys,
                      const std::vector<record_cell>& cells) {
    // The order comes from keys, not from cells, so a value stands in the same column whichever
    // others the record has.
    for (const std::string_view key : keys) {
        const auto found = std::find_if(cells.begin(), cells.end(),
                                        [key](const record_cell& c) { return c.key == key; });
        if (found == cells.end()) {
            row.push_back(std::nullopt);
        } else {
            row.push_back(text_cell{std::string(key), found->value, found->number});
        }
    }
}

// The rows of a table: name, index where the name is not unique, then the
// cells.
std::vector<text_row> table_rows(const rules_model& model, const rules_table_info& table) {
    // Each row gets two slots for name and index and one for each key, even where a slot is empty;
    // append_rows relies on rows of equal length.
    const std::vector<std::string_view> keys = table_column_keys(table.table);
    std::vector<text_row> rows;
    for (std::size_t i = 0; i < table.count; ++i) {
        text_row row = name_cells(model, table, i);
        append_key_cells(row, keys, record_cells(model, table.table, i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// The rows of the records whose values differ: the values of now that
// differ, then `was` with base's.
std::vector<text_row> changed_rows(const rules_model& base, const rules_model& now,
                                   const rules_table_info& table) {
    const std::vector<std::string_view> keys = table_column_keys(table.table);
    std::vector<text_row> rows;
    for (std::size_t i = 0; i < table.count; ++i) {
        const std::vector<record_cell> before = record_cells(base, table.table, i);
        const std::vector<record_cell> after = record_cells(now, table.table, i);
        std::vector<record_cell> changed;
        std::string was;
        // Cells are compared by position and as text, which needs both models to list a record's
        // cells in the same order. The double bound stops at the shorter list.
        for (std::size_t c = 0; c < before.size() && c < after.size(); ++c) {
            if (before[c].value == after[c].value) continue;
            changed.push_back(after[c]);
            // Builds an inline table piece by piece: the first change gives `{ atk = 0`, a second
            // adds `, tech = "None"`, and the closing brace comes with the cell below.
            was +=
                (was.empty() ? "{ " : ", ") + std::string(before[c].key) + " = " + before[c].value;
        }
        if (changed.empty()) continue;
        text_row row = name_cells(now, table, i);
        append_key_cells(row, keys, changed);
        // `was` is one more slot at the end. Records without a change were skipped above, so each
        // row here has it and the lengths stay equal.
        row.push_back(text_cell{std::string(was_key), was + " }", false});
        rows.push_back(std::move(row));
    }
    return rows;
}

// Works in two passes, widths first and then lines. The number of columns is taken from the first
// row, so the other rows must have at least as many slots.
void append_rows(std::string& text, const std::vector<text_row>& rows) {
    const std::size_t columns = rows.empty() ? 0 : rows.front().size();
    std::vector<std::size_t> value_width(columns, 0);
    std::vector<std::size_t> cell_width(columns, 0);
    for (const text_row& row : rows) {
        for (std::size_t c = 0; c < columns; ++c) {
            if (!row[c]) continue;
            // For atk with the values 6 and 12, value_width is 2 and cell_width ends at 3 + 3 + 2
            // + 2 = 10: key, " = ", ", " and value. The 6 is then written as "atk =  6, ".
            value_width[c] = std::max(value_width[c], row[c]->value.size());
            // "key = value, "
            cell_width[c] = std::max(cell_width[c], row[c]->key.size() + 3 + 2);
        }
    }
    // A column no row has (index, in a table without a shared name) takes
    // no room at all.
    for (std::size_t c = 0; c < columns; ++c) {
        // A width of 0 marks a column without cells and must stay 0, or it would leave a gap in
        // each line.
        if (cell_width[c] != 0) cell_width[c] += value_width[c];
    }
    for (const text_row& row : rows) {
        // The last filled cell of this row. It gets neither comma nor padding, because a TOML 1.0
        // inline table allows no comma after its last value.
        std::size_t last = 0;
        for (std::size_t c = 0; c < columns; ++c) {
            if (row[c]) last = c;
        }
        std::string line = "  { ";
        for (std::size_t c = 0; c < columns; ++c) {
            std::string cell;
            if (row[c]) {
                const text_cell& t = *row[c];
                cell = t.key + " = ";
                const std::size_t pad = value_width[c] - t.value.size();
                if (t.number) cell.append(pad, ' ');
                cell += t.value;
                if (c != last) cell += ",";
            }
            // Fills texts on the right, and turns an empty slot into blanks as wide as its column
            // so that the cells after it still line up.
            if (c != last) cell.resize(cell_width[c], ' ');
            if (c <= last) line += cell;
        }
        text += line + " },\n";
    }
}

}  // namespace

std::string format_rules_text(const rules_model& model) {
    std::string text(header);
    text += "#\n# The rules were found at offset " + std::to_string(model.rules_offset) +
            " of ZOR.EXE.\n\n";
    text += "format = " + std::to_string(rules_text_format) + "\n\n";
    text += "# advances: the 67 advances, for reference (not changed); \"tech\" takes these.\n";
    text += std::string(advances_key) + " = [\n";
    std::array<std::string, tech_count> names;
    std::size_t width = 0;
    for (std::size_t i = 0; i < tech_count; ++i) {
        // The comma is part of the measured text, so the padding falls after it and the # signs
        // line up. A comma after the last name is allowed in a TOML array.
        names[i] = quoted_text(text_of(model.tech_names[i])) + ",";
        width = std::max(width, names[i].size());
    }
    for (std::size_t i = 0; i < tech_count; ++i) {
        names[i].resize(width, ' ');
        // The number is the advance's position from 0, the same one the reader reports when a name
        // differs.
        text += "  " + names[i] + "  # " + std::to_string(i) + "\n";
    }
    text += "]\n";
    for (const rules_table_info& table : rules_tables) {
        append_table_help(text, table);
        text += std::string(table.key) + " = [\n";
        append_rows(text, table_rows(model, table));
        text += "]\n";
    }
    return text;
}

// Leaves out the advances list, which the reader does not require; the format line it does.
// base_name stands inside a comment line, so it must hold no line break.
std::string format_changes_text(const rules_model& base, const rules_model& now,
                                std::string_view base_name) {
    std::string text =
        "# zoredit rules text, format 1: the values of the rules in ZOR.EXE that\n"
        "# differ from " +
        std::string(base_name) +
        ",\n"
        "# each record with the values it replaces (was).\n"
        "#\n"
        "# In a game's folder:\n"
        "#   zoredit DIFF this-file     lists what would change in its ZOR.EXE\n"
        "#   zoredit IMPORT this-file   writes the changes into ZOR.EXE (backup ZOR.BAK);\n"
        "#     where ZOR.EXE holds neither the was nor the new value, nothing is\n"
        "#     written (zoredit IMPORT --ignore-was this-file takes the new values)\n"
        "# Records are found by name; a name that a table holds twice also needs its\n"
        "# index.\n\n";
    text += "format = " + std::to_string(rules_text_format) + "\n";
    bool any = false;
    for (const rules_table_info& table : rules_tables) {
        const std::vector<text_row> rows = changed_rows(base, now, table);
        if (rows.empty()) continue;
        any = true;
        text += "\n" + std::string(table.key) + " = [\n";
        append_rows(text, rows);
        text += "]\n";
    }
    // With no table written, the text still has its format line, so it reads back without a fault
    // and changes nothing.
    if (!any) text += "\n# No value differs.\n";
    return text;
}

}  // namespace zor
