/*
 * Words the meaning of a coded number from its column's scale or named values; the result is empty
 * when neither gives one.
 */
#include "rules/value_meanings.h"

namespace zor {

std::string describe_value(const value_meanings& meanings, std::int16_t value, int max) {
    if (value < 0 || value > max) return {};
    std::string meaning;
    // A scale takes precedence over names: 12 with scale 10 reads "120".
    if (meanings.scale != 0) {
        meaning = std::to_string(static_cast<int>(value) * meanings.scale);
    } else {
        for (const value_meaning& named : meanings.named) {
            if (named.value == value) meaning = named.text;
        }
    }
    if (meaning.empty()) return {};
    return std::string(meanings.subject) + ": " + std::to_string(value) + " = " + meaning;
}

}  // namespace zor
