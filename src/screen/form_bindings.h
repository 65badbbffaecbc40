#pragma once
// Ready-made bindings of fields to the storage editors keep: members of the
// records of a table, or a single text or number.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/fixed_text.h"
#include "screen/form_field.h"

namespace zor::screen {

namespace detail {

template <class Record>
Record& record_at(std::span<Record> records, std::size_t record) {
    if (record >= records.size()) throw std::out_of_range("form record outside its table");
    return records[record];
}

}  // namespace detail

// A NUL-terminated text member of each record of a table.
template <class Record, std::size_t N>
text_binding bind_text(std::span<Record> records, std::array<char, N> Record::*member) {
    return {
        [records, member](std::size_t r) {
            return std::string(zor::text_of(detail::record_at(records, r).*member));
        },
        [records, member](std::size_t r, std::string_view text) {
            zor::set_text(detail::record_at(records, r).*member, text);
        },
    };
}

// A 16-bit number member of each record of a table.
template <class Record>
number_binding bind_number(std::span<Record> records, std::int16_t Record::*member) {
    return {
        [records, member](std::size_t r) { return detail::record_at(records, r).*member; },
        [records, member](std::size_t r, std::int16_t value) {
            detail::record_at(records, r).*member = value;
        },
    };
}

// One NUL-terminated text, for a field placed directly in a form.
template <std::size_t N>
text_binding bind_text(std::array<char, N>& field) {
    return {
        [&field](std::size_t) { return std::string(zor::text_of(field)); },
        [&field](std::size_t, std::string_view text) { zor::set_text(field, text); },
    };
}

// One string, for a field placed directly in a form.
inline text_binding bind_text(std::string& text) {
    return {
        [&text](std::size_t) { return text; },
        [&text](std::size_t, std::string_view value) { text.assign(value); },
    };
}

inline number_binding bind_number(std::int16_t& value) {
    return {
        [&value](std::size_t) { return value; },
        [&value](std::size_t, std::int16_t v) { value = v; },
    };
}

}  // namespace zor::screen
