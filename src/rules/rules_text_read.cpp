/*
 * Turns a TOML rules text into changes to a rules_model's edit tables and a list of faults.
 * read_text strips a byte-order mark, checks for misplaced non-ASCII and parses, and a failure in
 * either of the last two ends the work with a single fault. A rules_text_reader then walks the
 * parsed tables, matches each record to one of the game's and hands its keys to the reader for
 * that kind of field. Faults met after the format check are gathered while the walk goes on, and
 * values go into the model as they are met. The optional list of given values grows alongside.
 */
#include "rules/rules_text_read.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/ascii_case.h"
#include "base/nearest_words.h"
#include "rules/decode.h"
#include "rules/rules_text_cells.h"
#include "rules/table_columns.h"
#include "rules/toml_text_guard.h"
#include "rules/value_checks.h"

namespace zor {
namespace {

// A TOML value as a fault names it.
text_value given_value_of(const toml::node& node) {
    // Only texts and integers are carried over. value_exact does not convert, so 7.0, true, a
    // date, a list or a table gives an empty text_value, and the fault then names no value.
    if (const auto* text = node.as_string()) return {value_form::text, text->get()};
    if (const auto number = node.value_exact<std::int64_t>()) return number_value(*number);
    return {};
}

// Marks a string as the game's own raw text, not yet turned into UTF-8; words from the rules text
// carry value_form::text instead.
text_value game_text_value(std::string_view raw) {
    return {value_form::game_text, std::string(raw)};
}

// The state of one read: the model being changed, the optional list of taken values and the faults
// so far. Call read once, then errors once. The model and the list are borrowed, so they must
// outlive the reader.
class rules_text_reader {
public:
    rules_text_reader(rules_model& model, std::vector<given_value>* given)
        : model_(model), given_(given) {}

    void read(const toml::table& root) {
        const toml::node* format = root.get("format");
        if (format == nullptr) {
            error(1, fault_of(rules_text_fault::format_missing));
            return;
        }
        const std::optional<std::int64_t> version = format->value_exact<std::int64_t>();
        // An empty optional is unequal to any number, so format = "1" and format = 1.0 end here
        // just as an unknown number does. Reading stops, because the keys of another format need
        // not mean what they mean here.
        if (version != rules_text_format) {
            rules_text_error e = fault_of(rules_text_fault::format_unknown);
            e.value = given_value_of(*format);
            error(*format, std::move(e));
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
                rules_text_error e = fault_of(rules_text_fault::unknown_key);
                e.key = key.str();
                error(node, std::move(e));
            } else {
                read_table(*table, node);
            }
        }
    }

    std::vector<rules_text_error> errors() {
        // toml++ hands out a table's keys sorted by name, not by line, so faults gather out of the
        // text's order. The stable sort keeps two faults on one line in the order they were found.
        std::stable_sort(
            errors_.begin(), errors_.end(),
            [](const rules_text_error& a, const rules_text_error& b) { return a.line < b.line; });
        // The list is moved out, not copied, which is why errors is good for one call only.
        return std::move(errors_);
    }

private:
    static rules_text_error fault_of(rules_text_fault fault) {
        rules_text_error e;
        e.fault = fault;
        return e;
    }
    // A fault in a record (or in its place in a table): its table, and its
    // name as given or as the game holds it.
    static rules_text_error record_fault(rules_text_fault fault, std::string_view table,
                                         text_value record = {}) {
        rules_text_error e = fault_of(fault);
        e.table = table;
        e.record = std::move(record);
        return e;
    }
    void error(std::uint32_t line, rules_text_error e) {
        e.line = line;
        errors_.push_back(std::move(e));
    }
    void error(const toml::node& node, rules_text_error e) {
        error(node.source().begin.line, std::move(e));
    }

    // The advances are only compared with the game's, never written. The comparison goes by
    // position and stops at the first difference, since one name left out would shift those after
    // it and fault them too. With the name at 3 missing, the fault gives number 3, the name found
    // there and the one expected.
    void read_advances(const toml::node& node) {
        const toml::array* names = node.as_array();
        if (names == nullptr) {
            error(node, fault_of(rules_text_fault::advances_not_list));
            return;
        }
        for (std::size_t i = 0; i < tech_count; ++i) {
            const std::string ours = utf8_text(text_of(model_.tech_names[i]));
            // get gives null past the end of the list. A list that is too short therefore fails at
            // its first missing place, and the fault stands at the list itself and has no value.
            const toml::node* given = names->get(i);
            const auto* text = given != nullptr ? given->as_string() : nullptr;
            if (text != nullptr && text->get() == ours) continue;
            rules_text_error e = fault_of(rules_text_fault::advances_differ);
            e.number = static_cast<std::int64_t>(i);
            if (text != nullptr) e.value = {value_form::text, text->get()};
            e.expected = {value_form::text, ours};
            error(given != nullptr ? *given : node, std::move(e));
            return;
        }
        // Reached only when the first tech_count names match, so what is left over is surplus at
        // the end.
        if (names->size() > tech_count) {
            rules_text_error e = fault_of(rules_text_fault::advances_too_many);
            e.number = static_cast<std::int64_t>(names->size());
            e.limit = static_cast<std::int64_t>(tech_count);
            error(node, std::move(e));
        }
    }

    void read_table(const rules_table_info& table, const toml::node& node) {
        // Both `units = [ { ... } ]` and `[[units]]` parse to an array of tables, so either way of
        // writing a table is taken.
        const toml::array* records = node.as_array();
        if (records == nullptr) {
            error(node, record_fault(rules_text_fault::table_not_list, table.key));
            return;
        }
        // The line where each game record was first given, by its index. 0 means not yet, which
        // works because TOML lines count from 1.
        std::vector<std::uint32_t> seen_on(table.count, 0);
        for (std::size_t position = 0; position < records->size(); ++position) {
            const toml::node& element = *records->get(position);
            const toml::table* record = element.as_table();
            if (record == nullptr) {
                rules_text_error e = record_fault(rules_text_fault::record_not_table, table.key);
                e.number = static_cast<std::int64_t>(position);
                error(element, std::move(e));
                continue;
            }
            // find_record has already reported why it found nothing, so the record is skipped
            // without a second fault.
            const std::optional<std::size_t> index = find_record(table, *record, position);
            if (!index) continue;
            const std::string name(record_name(model_, table.table, *index));
            const record_place place{table.key, game_text_value(name)};
            const std::uint32_t line = record->source().begin.line;
            if (seen_on[*index] != 0) {
                rules_text_error e = place.fault(rules_text_fault::record_twice);
                e.number = seen_on[*index];
                error(line, std::move(e));
                continue;
            }
            seen_on[*index] = line;
            // Where this record's entries begin in the list, so that read_was pairs old values
            // with this record and not with an earlier one that set the same key.
            const std::size_t record_given = given_ != nullptr ? given_->size() : 0;
            for (const auto& [key, value] : *record) {
                if (key == "name" || key == "index" || key == was_key) continue;
                // read_value also returns true for a known key whose value it refused, so its
                // result alone does not say that the value was taken. If the count of faults goes
                // from 2 to 3, the value was refused and is not listed.
                const std::size_t errors_before = errors_.size();
                if (!read_value(table.table, *index, key.str(), value, place)) {
                    rules_text_error e = place.fault(rules_text_fault::unknown_key);
                    e.key = key.str();
                    error(value, std::move(e));
                } else if (given_ != nullptr && errors_.size() == errors_before) {
                    // field_word runs after read_value, so it gives the field as it now stands in
                    // the model. A value equal to what the field already held raises no fault and
                    // is listed too.
                    given_->push_back({table.table,
                                       *index,
                                       std::string(key.str()),
                                       name,
                                       value.source().begin.line,
                                       field_word(model_, table.table, *index, key.str()),
                                       given_value_of(value),
                                       std::nullopt,
                                       {}});
                }
            }
            // Must come after the loop, because it fills in the entries the loop has just added.
            if (const toml::node* was = record->get(was_key))
                read_was(*record, *was, place, record_given);
        }
    }

    // Where in the text a fault of a found record stands.
    struct record_place {
        // Carries the table's key and the record's name down to the field readers, so that they
        // can build a complete fault without knowing either.
        std::string_view table;
        text_value record;
        rules_text_error fault(rules_text_fault kind, std::string_view key = {}) const {
            rules_text_error e = record_fault(kind, table, record);
            e.key = key;
            return e;
        }
    };

    // A record's `was`: for each key it sets, the value it replaces. Only
    // IMPORT compares them with the game; here they must be what the key
    // takes, a number or a text, and name keys the record sets.
    void read_was(const toml::table& record, const toml::node& node, const record_place& place,
                  std::size_t record_given) {
        // Nothing here touches the model: old values are checked for form and stored beside the
        // new ones. One bad key is reported and the rest are still read.
        const toml::table* was = node.as_table();
        if (was == nullptr) {
            error(node, place.fault(rules_text_fault::was_not_table));
            return;
        }
        for (const auto& [key, value] : *was) {
            const std::string name(key.str());
            const toml::node* set = record.get(name);
            // name, index and was are not fields that get replaced, so they are refused here even
            // though the record may well hold them.
            if (set == nullptr || name == "name" || name == "index" || name == was_key) {
                error(value, place.fault(rules_text_fault::was_key_not_set, name));
                continue;
            }
            // The old value must have the form of the new one. { atk = 7, was = { atk = "5" } }
            // matches neither branch and gives was_not_number; a number given as the old value of
            // a text gives was_not_text.
            std::optional<std::string> word;
            if (const auto number = value.value_exact<std::int64_t>(); number && !set->is_string())
                word = std::to_string(*number);
            else if (const auto* text = value.as_string(); text != nullptr && set->is_string())
                word = normalise_entry(text->get());
            if (!word) {
                rules_text_error e =
                    place.fault(set->is_string() ? rules_text_fault::was_not_text
                                                 : rules_text_fault::was_not_number,
                                name);
                e.value = given_value_of(value);
                error(value, std::move(e));
                continue;
            }
            // The checks above run even when no list is wanted, so a bad `was` is a fault for both
            // overloads of read_rules_text.
            if (given_ == nullptr) continue;
            // A key whose new value was refused has no entry, so the loop ends without a match and
            // its old value is not kept. TOML allows a key once in a table, so the first match is
            // the only one.
            for (std::size_t g = record_given; g < given_->size(); ++g) {
                given_value& v = (*given_)[g];
                if (v.key != name) continue;
                v.was = std::move(*word);
                v.was_given = given_value_of(value);
                break;
            }
        }
    }

    // The name gives the candidates and the index, where given, picks one of them. Each failure
    // reports exactly one fault and returns nullopt. With a name held at 4 and 9, no index gives
    // name_ambiguous with number 2, index = 9 finds record 9, and index = 5 gives
    // index_other_record with the name that stands at 5.
    std::optional<std::size_t> find_record(const rules_table_info& table, const toml::table& record,
                                           std::size_t position) {
        const toml::node* name_node = record.get("name");
        const auto* name = name_node != nullptr ? name_node->as_string() : nullptr;
        if (name == nullptr) {
            rules_text_error e = record_fault(rules_text_fault::record_without_name, table.key);
            e.number = static_cast<std::int64_t>(position);
            error(record, std::move(e));
            return std::nullopt;
        }
        const text_value given{value_form::text, name->get()};
        std::vector<std::string> names;
        // The parsed names are UTF-8, so the game's raw names are converted before they are
        // compared.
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
            // The negative test comes before the cast to size_t, which would turn -1 into a huge
            // number. The limit reported is the last valid index: 9 for a table of 10 records.
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= table.count) {
                rules_text_error e =
                    record_fault(rules_text_fault::index_out_of_range, table.key, given);
                e.value = given_value_of(*index_node);
                e.limit = static_cast<std::int64_t>(table.count) - 1;
                error(*index_node, std::move(e));
                return std::nullopt;
            }
            const auto at = static_cast<std::size_t>(*index);
            // An index never overrides the name. A misspelt name with a valid index has no
            // candidates and also ends here, not at name_unknown.
            if (std::find(matches.begin(), matches.end(), at) == matches.end()) {
                rules_text_error e =
                    record_fault(rules_text_fault::index_other_record, table.key, given);
                e.number = *index;
                e.expected = game_text_value(record_name(model_, table.table, at));
                error(*index_node, std::move(e));
                return std::nullopt;
            }
            return at;
        }
        if (matches.empty()) {
            rules_text_error e = record_fault(rules_text_fault::name_unknown, table.key, given);
            e.nearest = nearest_words(name->get(), names, 3);
            error(record, std::move(e));
            return std::nullopt;
        }
        if (matches.size() > 1) {
            rules_text_error e = record_fault(rules_text_fault::name_ambiguous, table.key, given);
            e.number = static_cast<std::int64_t>(matches.size());
            error(record, std::move(e));
            return std::nullopt;
        }
        return matches.front();
    }

    // False when the table has no such key.
    bool read_value(rules_table table, std::size_t index, std::string_view key,
                    const toml::node& value, const record_place& place) {
        // visit_table picks the table's description and for_each_column calls the lambda that
        // suits each column: number, advance or trait. known says only that the key exists;
        // whether the value was accepted shows in errors_.
        bool known = false;
        visit_table(table, [&](const auto& description) {
            auto& rec = description.record(model_, index);
            for_each_column(
                description,
                [&](const auto& column) {
                    if (key != column.key) return;
                    known = true;
                    read_number(rec.*column.member, column, value, place);
                },
                [&](const auto& tech) {
                    if (key != tech_key) return;
                    known = true;
                    read_tech(rec.*tech.tech, rec.*tech.name, *tech.column, value, place);
                },
                [&](std::size_t t, auto member) {
                    if (key != trait_keys[t]) return;
                    known = true;
                    read_trait(index, t, rec.*member, value, place);
                });
        });
        return known;
    }

    template <typename Column>
    void read_number(std::int16_t& field, const Column& column, const toml::node& value,
                     const record_place& place) {
        const std::optional<std::int64_t> number = value.value_exact<std::int64_t>();
        const int max = column.max();
        // The value the field holds is no change, whatever the field takes:
        // the editors keep a stored value the user leaves alone, and so does
        // a file that gives it back as EXPORT wrote it.
        if (number && *number == field) return;
        // The range is tested on the 64-bit number, before the cast to int16_t. With a limit of
        // 99, 65541 is refused here; cast first, it would wrap to 5 and pass.
        if (number && *number >= 0 && *number <= max) {
            field = static_cast<std::int16_t>(*number);
            return;
        }
        // !number must be tested first, because the next test reads *number, which an empty
        // optional does not have.
        rules_text_error e = place.fault(!number       ? rules_text_fault::not_whole_number
                                         : *number < 0 ? rules_text_fault::below_zero
                                                       : rules_text_fault::above_limit,
                                         column.key);
        e.value = given_value_of(value);
        e.limit = max;
        error(value, std::move(e));
    }

    void read_tech(std::int16_t& tech, tech_name_field& tech_name, const tech_column& column,
                   const toml::node& value, const record_place& place) {
        const auto* text = value.as_string();
        if (text == nullptr) {
            error(value, place.fault(rules_text_fault::tech_not_text, tech_key));
            return;
        }
        const std::string& given = text->get();
        // Compared before any lookup, so a word that already describes the field leaves both the
        // advance's number and its name field as they are.
        if (normalise_entry(given) == normalise_entry(tech_word(model_, tech))) return;
        // Takes the number and the name field together, so that the record's two forms of the
        // advance are set in one step.
        if (!set_tech_by_name(model_, given, column.trim_names, tech, tech_name)) {
            rules_text_error e = place.fault(rules_text_fault::no_such_advance, tech_key);
            e.value = given_value_of(value);
            error(value, std::move(e));
        }
    }

    void read_trait(std::size_t index, std::size_t trait, trait_field& field,
                    const toml::node& value, const record_place& place) {
        // Whether the leader holds the trait is settled before the value is looked at: a trait it
        // lacks cannot be given to it, whatever the word.
        if (!leader_has_trait(index, trait)) {
            error(value, place.fault(rules_text_fault::trait_not_held, trait_keys[trait]));
            return;
        }
        const auto* text = value.as_string();
        if (text != nullptr && normalise_entry(text->get()) == normalise_entry(trait_word(field))) {
            return;
        }
        // A value that is not a text leaves row empty, so it ends in the same trait_unknown fault
        // as a word that is not in the trait's list. The fault's number is the trait's position,
        // which tells whose words apply.
        const std::optional<std::size_t> row =
            text != nullptr ? find_trait_entry(trait, text->get()) : std::nullopt;
        if (!row) {
            rules_text_error e = place.fault(rules_text_fault::trait_unknown, trait_keys[trait]);
            e.value = given_value_of(value);
            e.number = static_cast<std::int64_t>(trait);
            error(value, std::move(e));
            return;
        }
        // Stores the spelling from trait_texts, not the one typed, so the letter case in the rules
        // text does not reach the model.
        set_text(field, trait_texts[trait][*row]);
    }

    rules_model& model_;
    // Null when the caller does not want the taken values, so test it before use.
    std::vector<given_value>* given_;
    std::vector<rules_text_error> errors_;
};

// For faults found before there are TOML nodes, where the column is known as well as the line.
rules_text_error placed_fault(rules_text_fault fault, std::uint32_t line, std::uint32_t column) {
    rules_text_error e;
    e.fault = fault;
    e.line = line;
    e.column = column;
    return e;
}

std::vector<rules_text_error> read_text(std::string_view text, rules_model& model,
                                        std::vector<given_value>* given) {
    // Some Windows editors begin a UTF-8 file with a byte-order mark; it is
    // no part of the text.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    // The mark goes first because its three bytes are themselves non-ASCII. Positions reported
    // later on the first line count from after it.
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    if (const std::optional<text_position> at = find_misplaced_non_ascii(text))
        return {placed_fault(rules_text_fault::not_ascii, at->line, at->column)};
    toml::table root;
    try {
        root = toml::parse(text);
    } catch (const toml::parse_error& failure) {
        const toml::source_position at = failure.source().begin;
        rules_text_error e = placed_fault(rules_text_fault::syntax, at.line, at.column);
        e.detail = failure.description();
        return {std::move(e)};
    }
    rules_text_reader reader(model, given);
    reader.read(root);
    return reader.errors();
}

}  // namespace

std::vector<rules_text_error> read_rules_text(std::string_view text, rules_model& model) {
    return read_text(text, model, nullptr);
}

// Entries are added to the end and the list is not cleared, so use a new list for each text to
// keep their values apart. Values taken before or after a faulty one are in it even when faults
// are returned.
std::vector<rules_text_error> read_rules_text(std::string_view text, rules_model& model,
                                              std::vector<given_value>& given) {
    return read_text(text, model, &given);
}

}  // namespace zor
