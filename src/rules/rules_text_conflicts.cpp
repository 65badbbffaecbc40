#include "rules/rules_text_conflicts.h"

#include <map>
#include <tuple>

namespace zor {
namespace {

using field_key = std::tuple<rules_table, std::size_t, std::string>;

struct first_given {
    const std::string* text;
    const given_value* value;
};

std::string place(const std::string& text, std::uint32_t line) {
    return text + ":" + std::to_string(line) + ": ";
}

}  // namespace

std::vector<std::string> list_value_conflicts(const std::vector<text_given_values>& texts) {
    std::map<field_key, first_given> first;
    std::vector<std::string> conflicts;
    for (const text_given_values& text : texts) {
        for (const given_value& v : text.values) {
            const auto [at, is_first] =
                first.try_emplace(field_key{v.table, v.index, v.key}, first_given{&text.shown, &v});
            if (is_first || at->second.value->value == v.value) continue;
            const given_value& earlier = *at->second.value;
            conflicts.push_back(place(text.shown, v.line) + v.record + " " + v.key + " " + v.shown +
                                " conflicts with " + place(*at->second.text, earlier.line) +
                                earlier.key + " " + earlier.shown);
        }
    }
    return conflicts;
}

}  // namespace zor
