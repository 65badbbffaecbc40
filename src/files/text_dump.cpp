/*
 * Builds the dump in one string, table after table, from the rules model alone. Each row is put
 * together from a name, the numbers that a column table describes and, for units and improvements,
 * the text of the needed tech. The headings are fixed strings, so a changed width in a row or in a
 * column's dump_format needs the same change in the heading above it.
 */
#include "files/text_dump.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/table_columns.h"

namespace zor {
namespace {

// Appends one printf-formatted line. The formats are ours; every text goes
// in as an argument, never as a format.
template <typename... Args>
void append_formatted(std::string& text, const char* format, Args... args) {
    // snprintf returns the length the whole text needs, without the terminator: 255 characters
    // still fit here, while 256 go through the second, exactly sized pass below.
    char line[256];
    const int length = std::snprintf(line, sizeof line, format, args...);
    if (length < 0) return;
    if (static_cast<std::size_t>(length) < sizeof line) {
        text.append(line, static_cast<std::size_t>(length));
        return;
    }
    // One byte more than the text, for the terminator snprintf writes; the append leaves it out.
    std::string wide(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(wide.data(), wide.size(), format, args...);
    text.append(wide.data(), static_cast<std::size_t>(length));
}

template <std::size_t N>
std::string c_text(const text_field<N>& field) {
    return std::string(text_of(field));
}

// A record's numbers in the order of its column table, each in its column's
// format.
template <typename Rec, std::size_t N>
void append_numbers(std::string& text, const Rec& rec,
                    const std::array<number_column<Rec>, N>& columns) {
    // The format is not a literal, so the compiler cannot check it: a column's dump_format has to
    // suit the type its member is passed as.
    for (const auto& column : columns)
        append_formatted(text, column.dump_format, rec.*column.member);
}

void append_leader(std::string& text, const rules_model& model, std::size_t index) {
    const leader_rec& leader = model.leader_table.at(index);
    append_formatted(text, "%12s  ", c_text(leader.name).c_str());
    for (std::size_t t = 0; t < trait_count; ++t) {
        if (leader_has_trait(index, t)) {
            append_formatted(text, "%s  ", c_text(leader_trait(leader, t)).c_str());
        } else {
            // Blanks take the place of a trait the leader lacks, so that the traits after it stay
            // in their columns.
            text += "               ";
        }
    }
    text += '\n';
}

}  // namespace

std::string dump_text(const rules_model& model) {
    std::string text;
    text.reserve(16384);
    for (std::size_t i = 0; i < tech_count; ++i) {
        // %2d reads an int, and a std::size_t passed in its place would be undefined behaviour.
        append_formatted(text, "%2d  %s\n", static_cast<int>(i),
                         c_text(model.tech_names[i]).c_str());
    }
    text += "\n";
    text += "       Unit  Rpl  Typ Mov Mx  Atk  Def  Cost  Vis  Carry  Spcl  Tech\n";
    for (const unit_rec& unit : model.unit_table) {
        append_formatted(text, "%11s", c_text(unit.name).c_str());
        append_numbers(text, unit, unit_number_columns);
        // The temporary string supplies the terminator %s needs and lives until the call has
        // returned.
        append_formatted(text, "  %s\n", std::string(tech_text(model, unit.tech)).c_str());
    }
    text += "\n";
    text += "              Improvement   Cost   Maint   Tech\n";
    for (const impr_rec& impr : model.impr_table) {
        append_formatted(text, "%25s", c_text(impr.name).c_str());
        append_numbers(text, impr, impr_number_columns);
        append_formatted(text, "   %s\n", std::string(tech_text(model, impr.tech)).c_str());
    }
    text += "\n";
    text += "   Terrain  Mov  Def  Food Prod Trade\n";
    for (const terrain_rec& terrain : model.terrain_table) {
        append_formatted(text, "%10s", c_text(terrain.name).c_str());
        append_numbers(text, terrain, terrain_number_columns);
        text += '\n';
    }
    text += "\n";
    for (std::size_t i = 0; i < leader_count; ++i) append_leader(text, model, i);
    return text;
}

}  // namespace zor
