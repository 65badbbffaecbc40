#include "rules/rules_text_cells.h"

#include <cstdio>

#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/table_columns.h"
#include "rules/text_utils.h"

namespace zor {
namespace {

template <typename Rec, std::size_t N>
void add_numbers(std::vector<record_cell>& cells, const Rec& rec,
                 const std::array<number_column<Rec>, N>& columns) {
    for (const auto& column : columns) {
        cells.push_back({column.key, std::to_string(rec.*column.member), true});
    }
}

}  // namespace

std::string_view record_name(const rules_model& model, rules_table table, std::size_t index) {
    switch (table) {
        case rules_table::units:
            return text_of(model.unit_table.at(index).name);
        case rules_table::improvements:
            return text_of(model.impr_table.at(index).name);
        case rules_table::terrain:
            return text_of(model.terrain_table.at(index).name);
        case rules_table::leaders:
            return text_of(model.leader_table.at(index).name);
    }
    return {};
}

std::vector<record_cell> record_cells(const rules_model& model, rules_table table,
                                      std::size_t index) {
    std::vector<record_cell> cells;
    switch (table) {
        case rules_table::units: {
            const unit_rec& unit = model.unit_table.at(index);
            add_numbers(cells, unit, unit_number_columns);
            cells.push_back({tech_key, quoted_text(tech_word(model, unit.tech)), false});
            break;
        }
        case rules_table::improvements: {
            const impr_rec& impr = model.impr_table.at(index);
            add_numbers(cells, impr, impr_number_columns);
            cells.push_back({tech_key, quoted_text(tech_word(model, impr.tech)), false});
            break;
        }
        case rules_table::terrain:
            add_numbers(cells, model.terrain_table.at(index), terrain_number_columns);
            break;
        case rules_table::leaders:
            for (std::size_t t = 0; t < trait_count; ++t) {
                if (!leader_has_trait(index, t)) continue;
                const trait_field& field = leader_trait(model.leader_table[index], t);
                cells.push_back({trait_keys[t], quoted_text(trait_word(field)), false});
            }
            break;
    }
    return cells;
}

std::string utf8_text(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// The text stays ASCII: a byte above 127 is written as the \u escape of
// the character utf8_text makes of it, which reads back as the same.
std::string quoted_text(std::string_view raw) {
    std::string text = "\"";
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(byte));
            text += escaped;
        } else {
            text += c;
        }
    }
    text += '"';
    return text;
}

std::string tech_word(const rules_model& model, std::int16_t tech) {
    std::string word(tech_text(model, tech));
    trim_trailing_spaces(word);
    return word;
}

std::string trait_word(const trait_field& field) {
    std::string word(text_of(field));
    trim_trailing_spaces(word);
    return word;
}

}  // namespace zor
