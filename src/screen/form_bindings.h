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

#include "screen/form_field.h"

namespace zor::screen {

namespace detail {

template <class Record>
Record& record_at(std::span<Record> records, std::size_t record) {
    if (record >= records.size()) throw std::out_of_range("form record outside its table");
    return records[record];
}

// The text of a fixed-width field up to its NUL, or all of it without one.
template <std::size_t N>
std::string read_fixed_text(const std::array<char, N>& field) {
    std::size_t len = 0;
    while (len < N && field[len] != '\0') ++len;
    return std::string(field.data(), len);
}

// Writes at most N-1 characters and a NUL; bytes after the NUL stay.
template <std::size_t N>
void write_fixed_text(std::array<char, N>& field, std::string_view text) {
    static_assert(N > 0);
    std::size_t len = text.size() < N - 1 ? text.size() : N - 1;
    for (std::size_t i = 0; i < len; ++i) field[i] = text[i];
    field[len] = '\0';
}

}  // namespace detail

// A NUL-terminated text member of each record of a table.
template <class Record, std::size_t N>
text_binding bind_text(std::span<Record> records, std::array<char, N> Record::*member) {
    return {
        [records, member](std::size_t r) { return detail::read_fixed_text(detail::record_at(records, r).*member); },
        [records, member](std::size_t r, std::string_view text) {
            detail::write_fixed_text(detail::record_at(records, r).*member, text);
        },
    };
}

// A 16-bit number member of each record of a table.
template <class Record>
number_binding bind_number(std::span<Record> records, std::int16_t Record::*member) {
    return {
        [records, member](std::size_t r) { return detail::record_at(records, r).*member; },
        [records, member](std::size_t r, std::int16_t value) { detail::record_at(records, r).*member = value; },
    };
}

// One NUL-terminated text, for a field placed directly in a form.
template <std::size_t N>
text_binding bind_text(std::array<char, N>& field) {
    return {
        [&field](std::size_t) { return detail::read_fixed_text(field); },
        [&field](std::size_t, std::string_view text) { detail::write_fixed_text(field, text); },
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
