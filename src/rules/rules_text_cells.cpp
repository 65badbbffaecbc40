/*
 * Turns the fields of a model's records into the words of a rules text. Both record_cells and
 * field_word walk the table's description: the first gives each cell as written and unquoted, the
 * second gives one field in a spelling fit for comparing. The text helpers below them trim, quote
 * and convert the game's single-byte characters.
 */
#include "rules/rules_text_cells.h"

#include <cstdio>

#include "rules/decode.h"
#include "rules/table_columns.h"
#include "rules/text_utils.h"
#include "rules/value_checks.h"

namespace zor {

std::string_view record_name(const rules_model& model, rules_table table, std::size_t index) {
    return visit_table(table, [&](const auto& description) {
        return text_of(description.record(model, index).name);
    });
}

std::vector<record_cell> record_cells(const rules_model& model, rules_table table,
                                      std::size_t index) {
    std::vector<record_cell> cells;
    visit_table(table, [&](const auto& description) {
        const auto& rec = description.record(model, index);
        for_each_column(
            description,
            [&](const auto& column) {
                // A number is written without quotes, so value and word are the same string.
                const std::string number = std::to_string(rec.*column.member);
                cells.push_back({column.key, number, true, number});
            },
            [&](const auto& tech) {
                std::string word = tech_word(model, rec.*tech.tech);
                // Members in braces are initialised left to right, so the quoted copy is made
                // before word is moved from.
                cells.push_back({tech_key, quoted_text(word), false, std::move(word)});
            },
            [&](std::size_t t, auto member) {
                // A trait the leader does not carry gets no cell, so a leader's cells can be fewer
                // than table_column_keys lists.
                if (!leader_has_trait(index, t)) return;
                std::string word = trait_word(rec.*member);
                cells.push_back({trait_keys[t], quoted_text(word), false, std::move(word)});
            });
    });
    return cells;
}

std::string field_word(const rules_model& model, rules_table table, std::size_t index,
                       std::string_view key) {
    // Stays empty when no column matches the key.
    std::string word;
    visit_table(table, [&](const auto& description) {
        const auto& rec = description.record(model, index);
        for_each_column(
            description,
            [&](const auto& column) {
                if (key == column.key) word = std::to_string(rec.*column.member);
            },
            [&](const auto& tech) {
                // Normalised here, unlike in record_cells, so that a difference in case alone does
                // not count as another value.
                if (key == tech_key) word = normalise_entry(tech_word(model, rec.*tech.tech));
            },
            [&](std::size_t t, auto member) {
                if (key == trait_keys[t]) word = normalise_entry(trait_word(rec.*member));
            });
    });
    return word;
}

std::string utf8_text(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (const char c : raw) {
        // char may be signed; without the cast a byte such as 0xE9 could be negative and fail the
        // range test and the shift.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            // Two bytes are enough for any value up to 0xFF: 0xE9 becomes 0xC3 0xA9.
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
            // The quote or backslash itself follows the backslash just added.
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
    // Trimming works on this copy, so the model's own text keeps its padding.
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
