#include "rules/rules_text_read.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/ascii_case.h"
#include "base/nearest_words.h"
#include "base/printable_name.h"
#include "rules/decode.h"
#include "rules/rules_text_cells.h"
#include "rules/table_columns.h"
#include "rules/toml_text_guard.h"
#include "rules/value_checks.h"

namespace zor {
namespace {

struct line_error {
    std::uint32_t line = 0;
    std::string text;
};

std::string quoted_entry(std::string_view given) { return '"' + printable_name(given) + '"'; }

// "; did you mean "A", "B" or "C"?", or nothing when no name is near.
std::string did_you_mean(const std::vector<std::string>& near) {
    if (near.empty()) return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < near.size(); ++i) {
        if (i > 0) text += i + 1 == near.size() ? " or " : ", ";
        text += quoted_entry(near[i]);
    }
    return text + "?";
}

class rules_text_reader {
public:
    rules_text_reader(std::string_view shown, rules_model& model, std::vector<given_value>* given)
        : shown_(shown), model_(model), given_(given) {}

    void read(const toml::table& root) {
        const toml::node* format = root.get("format");
        if (format == nullptr) {
            error(1, "format = 1 is missing (is this a rules text of zoredit?)");
            return;
        }
        const std::optional<std::int64_t> version = format->value_exact<std::int64_t>();
        if (version != rules_text_format) {
            error(*format, "format " + toml_text(*format) +
                               " is not one this zoredit reads (it reads format 1)");
            return;
        }
        for (const auto& [key, node] : root) {
            if (key == "format") continue;
            if (key == advances_key) {
                read_advances(node);
                continue;
            }
            // Clang before 16 cannot capture a structured binding.
            const std::string_view name = key.str();
            const auto table =
                std::find_if(rules_tables.begin(), rules_tables.end(),
                             [name](const rules_table_info& t) { return name == t.key; });
            if (table == rules_tables.end()) {
                error(node, "unknown key \"" + printable_name(key.str()) + "\"");
            } else {
                read_table(*table, node);
            }
        }
    }

    std::vector<std::string> errors() {
        std::stable_sort(errors_.begin(), errors_.end(),
                         [](const line_error& a, const line_error& b) { return a.line < b.line; });
        std::vector<std::string> lines;
        for (line_error& e : errors_) lines.push_back(std::move(e.text));
        return lines;
    }

private:
    void error(std::uint32_t line, const std::string& text) {
        errors_.push_back({line, std::string(shown_) + ":" + std::to_string(line) + ": " + text});
    }
    void error(const toml::node& node, const std::string& text) {
        error(node.source().begin.line, text);
    }

    static std::string toml_text(const toml::node& node) {
        if (const auto* text = node.as_string()) return quoted_entry(text->get());
        if (const auto number = node.value_exact<std::int64_t>()) return std::to_string(*number);
        return "of that kind";
    }

    void read_advances(const toml::node& node) {
        const toml::array* names = node.as_array();
        if (names == nullptr) {
            error(node, "advances must be a list of the advance names");
            return;
        }
        for (std::size_t i = 0; i < tech_count; ++i) {
            const std::string ours = utf8_text(text_of(model_.tech_names[i]));
            const toml::node* given = names->get(i);
            const auto* text = given != nullptr ? given->as_string() : nullptr;
            if (text != nullptr && text->get() == ours) continue;
            const std::string here =
                text != nullptr ? quoted_entry(text->get()) : std::string("missing");
            error(given != nullptr ? *given : node,
                  "advances differ from ZOR.EXE's (advance " + std::to_string(i) + " is " + here +
                      " here, " + quoted_entry(ours) +
                      " there): the file was made for other rules");
            return;
        }
        if (names->size() > tech_count) {
            error(node, "advances list " + std::to_string(names->size()) +
                            " names, ZOR.EXE 67: the file was made for other rules");
        }
    }

    void read_table(const rules_table_info& table, const toml::node& node) {
        const toml::array* records = node.as_array();
        if (records == nullptr) {
            error(node, std::string(table.key) + " must be a list of records");
            return;
        }
        std::vector<std::uint32_t> seen_on(table.count, 0);
        for (std::size_t position = 0; position < records->size(); ++position) {
            const toml::node& element = *records->get(position);
            const toml::table* record = element.as_table();
            const std::string where =
                std::string(table.key) + " record " + std::to_string(position);
            if (record == nullptr) {
                error(element, where + " must be a table { name = ..., ... }");
                continue;
            }
            const std::optional<std::size_t> index = find_record(table, *record, where);
            if (!index) continue;
            const std::string record_words = std::string(table.key) + " " +
                                             quoted_text(record_name(model_, table.table, *index));
            const std::string prefix = record_words + ": ";
            const std::uint32_t line = record->source().begin.line;
            if (seen_on[*index] != 0) {
                error(line, prefix + "given twice (first on line " +
                                std::to_string(seen_on[*index]) + ")");
                continue;
            }
            seen_on[*index] = line;
            const std::size_t record_given = given_ != nullptr ? given_->size() : 0;
            for (const auto& [key, value] : *record) {
                if (key == "name" || key == "index" || key == was_key) continue;
                const std::size_t errors_before = errors_.size();
                if (!read_value(table.table, *index, key.str(), value, prefix)) {
                    error(value, prefix + "unknown key \"" + printable_name(key.str()) + "\"");
                } else if (given_ != nullptr && errors_.size() == errors_before) {
                    given_->push_back({table.table,
                                       *index,
                                       std::string(key.str()),
                                       record_words,
                                       value.source().begin.line,
                                       field_word(model_, table.table, *index, key.str()),
                                       toml_text(value),
                                       std::nullopt,
                                       {}});
                }
            }
            if (const toml::node* was = record->get(was_key))
                read_was(*record, *was, prefix, record_given);
        }
    }

    // A record's `was`: for each key it sets, the value it replaces. Only
    // IMPORT compares them with the game; here they must be what the key
    // takes, a number or a text, and name keys the record sets.
    void read_was(const toml::table& record, const toml::node& node, const std::string& prefix,
                  std::size_t record_given) {
        const toml::table* was = node.as_table();
        if (was == nullptr) {
            error(node, prefix +
                            "was must be a table { key = value, ... } of the values the "
                            "record replaces");
            return;
        }
        for (const auto& [key, value] : *was) {
            const std::string name(key.str());
            const toml::node* set = record.get(name);
            if (set == nullptr || name == "name" || name == "index" || name == was_key) {
                error(value, prefix + "was gives " + printable_name(name) +
                                 ", a key the record does not set");
                continue;
            }
            std::optional<std::string> word;
            if (const auto number = value.value_exact<std::int64_t>(); number && !set->is_string())
                word = std::to_string(*number);
            else if (const auto* text = value.as_string(); text != nullptr && set->is_string())
                word = normalise_entry(text->get());
            if (!word) {
                error(value,
                      prefix + "was " + name + " " + toml_text(value) +
                          (set->is_string() ? " must be a text, as " + name + " is"
                                            : " must be a whole number, as " + name + " is"));
                continue;
            }
            if (given_ == nullptr) continue;
            for (std::size_t g = record_given; g < given_->size(); ++g) {
                given_value& v = (*given_)[g];
                if (v.key != name) continue;
                v.was = std::move(*word);
                v.was_shown = toml_text(value);
                break;
            }
        }
    }

    std::optional<std::size_t> find_record(const rules_table_info& table, const toml::table& record,
                                           const std::string& where) {
        const toml::node* name_node = record.get("name");
        const auto* name = name_node != nullptr ? name_node->as_string() : nullptr;
        if (name == nullptr) {
            error(record, where + " has no name");
            return std::nullopt;
        }
        const std::string prefix = std::string(table.key) + " " + quoted_entry(name->get()) + ": ";
        std::vector<std::string> names;
        for (std::size_t i = 0; i < table.count; ++i)
            names.push_back(utf8_text(record_name(model_, table.table, i)));
        std::vector<std::size_t> matches;
        for (std::size_t i = 0; i < table.count; ++i) {
            if (names[i] == name->get()) matches.push_back(i);
        }
        // A name as the game spells it wins; else the same letters in
        // another case, as a player types them from memory.
        if (matches.empty()) {
            for (std::size_t i = 0; i < table.count; ++i) {
                if (equal_ignoring_case(names[i], name->get())) matches.push_back(i);
            }
        }
        if (const toml::node* index_node = record.get("index")) {
            const std::optional<std::int64_t> index = index_node->value_exact<std::int64_t>();
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= table.count) {
                error(*index_node, prefix + "index " + toml_text(*index_node) + " is not 0 to " +
                                       std::to_string(table.count - 1));
                return std::nullopt;
            }
            const auto at = static_cast<std::size_t>(*index);
            if (std::find(matches.begin(), matches.end(), at) == matches.end()) {
                error(*index_node, prefix + "record " + std::to_string(at) + " is " +
                                       quoted_text(record_name(model_, table.table, at)));
                return std::nullopt;
            }
            return at;
        }
        if (matches.empty()) {
            error(record, prefix + "no " + std::string(table.noun) + " of that name" +
                              did_you_mean(nearest_words(name->get(), names, 3)));
            return std::nullopt;
        }
        if (matches.size() > 1) {
            error(record, prefix + std::to_string(matches.size()) + " " + std::string(table.noun) +
                              "s have that name; give its index too");
            return std::nullopt;
        }
        return matches.front();
    }

    // False when the table has no such key.
    bool read_value(rules_table table, std::size_t index, std::string_view key,
                    const toml::node& value, const std::string& prefix) {
        bool known = false;
        visit_table(table, [&](const auto& description) {
            auto& rec = description.record(model_, index);
            for_each_column(
                description,
                [&](const auto& column) {
                    if (key != column.key) return;
                    known = true;
                    read_number(rec.*column.member, column, value, prefix);
                },
                [&](const auto& tech) {
                    if (key != tech_key) return;
                    known = true;
                    read_tech(rec.*tech.tech, rec.*tech.name, *tech.column, value, prefix);
                },
                [&](std::size_t t, auto member) {
                    if (key != trait_keys[t]) return;
                    known = true;
                    read_trait(index, t, rec.*member, value, prefix);
                });
        });
        return known;
    }

    template <typename Column>
    void read_number(std::int16_t& field, const Column& column, const toml::node& value,
                     const std::string& prefix) {
        const std::string name(column.key);
        const std::optional<std::int64_t> number = value.value_exact<std::int64_t>();
        const int max = column.max();
        // The value the field holds is no change, whatever the field takes:
        // the editors keep a stored value the user leaves alone, and so does
        // a file that gives it back as EXPORT wrote it.
        if (number && *number == field) return;
        if (!number) {
            error(value,
                  prefix + name + " must be a whole number (0 to " + std::to_string(max) + ")");
        } else if (*number < 0) {
            error(value, prefix + name + " " + std::to_string(*number) + " is below 0");
        } else if (*number > max) {
            error(value, prefix + name + " " + std::to_string(*number) + " is above " +
                             std::to_string(max));
        } else {
            field = static_cast<std::int16_t>(*number);
        }
    }

    void read_tech(std::int16_t& tech, tech_name_field& tech_name, const tech_column& column,
                   const toml::node& value, const std::string& prefix) {
        const auto* text = value.as_string();
        if (text == nullptr) {
            error(value, prefix + "tech must be a text: an advance name or \"None\"");
            return;
        }
        const std::string& given = text->get();
        if (normalise_entry(given) == normalise_entry(tech_word(model_, tech))) return;
        if (!set_tech_by_name(model_, given, column.trim_names, tech, tech_name))
            error(value, prefix + "no advance named " + quoted_entry(given));
    }

    void read_trait(std::size_t index, std::size_t trait, trait_field& field,
                    const toml::node& value, const std::string& prefix) {
        const std::string name(trait_keys[trait]);
        if (!leader_has_trait(index, trait)) {
            error(value, prefix + "has no " + name);
            return;
        }
        const auto* text = value.as_string();
        if (text != nullptr && normalise_entry(text->get()) == normalise_entry(trait_word(field))) {
            return;
        }
        const std::optional<std::size_t> row =
            text != nullptr ? find_trait_entry(trait, text->get()) : std::nullopt;
        if (!row) {
            error(value, prefix + name + " " + toml_text(value) + " is none of " +
                             trait_words(trait, true));
            return;
        }
        set_text(field, trait_texts[trait][*row]);
    }

    std::string_view shown_;
    rules_model& model_;
    std::vector<given_value>* given_;
    std::vector<line_error> errors_;
};

std::vector<std::string> read_text(std::string_view text, std::string_view shown,
                                   rules_model& model, std::vector<given_value>* given) {
    // Some Windows editors begin a UTF-8 file with a byte-order mark; it is
    // no part of the text.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    if (const std::optional<text_position> at = find_misplaced_non_ascii(text)) {
        return {std::string(shown) + ":" + std::to_string(at->line) + ":" +
                std::to_string(at->column) +
                ": a character beyond ASCII may stand only in a comment (in a string, write it as "
                "\\u00E9)"};
    }
    toml::table root;
    try {
        root = toml::parse(text, shown);
    } catch (const toml::parse_error& failure) {
        const toml::source_position at = failure.source().begin;
        return {std::string(shown) + ":" + std::to_string(at.line) + ":" +
                std::to_string(at.column) + ": " + std::string(failure.description())};
    }
    rules_text_reader reader(shown, model, given);
    reader.read(root);
    return reader.errors();
}

}  // namespace

std::vector<std::string> read_rules_text(std::string_view text, std::string_view shown,
                                         rules_model& model) {
    return read_text(text, shown, model, nullptr);
}

std::vector<std::string> read_rules_text(std::string_view text, std::string_view shown,
                                         rules_model& model, std::vector<given_value>& given) {
    return read_text(text, shown, model, &given);
}

}  // namespace zor
