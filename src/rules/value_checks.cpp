/*
 * Turns typed words into tech numbers and trait rows, and lists the words a trait takes. Typed
 * text is normalised first; a tech is then looked up among the model's advance names, a trait by
 * its first letter alone. A failed lookup gives nullopt or false, and nothing is kept between
 * calls.
 */
#include "rules/value_checks.h"

#include "base/ascii_case.h"
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/text_utils.h"

namespace zor {

std::string normalise_entry(std::string_view text) {
    std::string typed = to_upper_ascii(text);
    trim_trailing_spaces(typed);
    return typed;
}

std::optional<std::int16_t> find_tech_entry(const rules_model& model, std::string_view text,
                                            bool trim_names) {
    const std::string typed = normalise_entry(text);
    // Before any decode every name is empty; an empty entry must not match it.
    if (typed.empty()) return std::nullopt;
    // Tested before the names, so an advance itself called "None" cannot be picked by typing it.
    if (typed == "NONE") return tech_none;
    std::optional<std::int16_t> found;
    for (std::size_t i = 0; i < tech_count; ++i) {
        std::string name = to_upper_ascii(text_of(model.tech_names[i]));
        // The typed text has already lost its trailing blanks, so without this cut a name stored
        // as "ALPHA " can never equal it.
        if (trim_names) trim_trailing_spaces(name);
        if (name == typed) found = static_cast<std::int16_t>(i);
    }
    return found;
}

bool set_tech_by_name(const rules_model& model, std::string_view text, bool trim_names,
                      std::int16_t& tech, tech_name_field& tech_name) {
    const std::optional<std::int16_t> found = find_tech_entry(model, text, trim_names);
    if (!found) return false;
    tech = *found;
    set_tech_name(model, tech, tech_name);
    return true;
}

std::optional<std::size_t> find_trait_entry(std::size_t trait, std::string_view text) {
    const std::string typed = normalise_entry(text);
    // The range test must come before trait indexes the letter tables below.
    if (typed.empty() || trait >= trait_count) return std::nullopt;
    // Rows 0 and 2 have a letter of their own; row 1 is "None".
    const char first = typed.front();
    if (first == trait_code_one_letter[trait]) return 0;
    if (first == 'N') return 1;
    if (first == trait_code_minus_one_letter[trait]) return 2;
    return std::nullopt;
}

std::string trait_words(std::size_t trait, bool quoted) {
    // Unlike find_trait_entry, an out-of-range trait throws here.
    const auto& texts = trait_texts.at(trait);
    std::string words;
    for (std::size_t row = 0; row < texts.size(); ++row) {
        std::string word(texts[row]);
        trim_trailing_spaces(word);
        if (quoted) word = '"' + word + '"';
        words += (row == 0 ? "" : row + 1 == texts.size() ? " or " : ", ") + word;
    }
    return words;
}

}  // namespace zor
