#pragma once
// The gap stores of the scanned blocks (impr_block, terrain records 15..23)
// and where their bytes lie. A full decode scans a block once and records,
// for every gap position, the block offset of its byte (rules_model's
// impr_gap_at and terrain_gap_at); from then on the gap bytes are read and
// written only through those offsets, never by scanning again.
//
// Why values of 65..90 need this: such a value is the code of a capital
// letter, and a new scan would take it for the first letter of a name and
// misplace every later name, gap and value. Through the recorded offsets
// each gap byte goes back exactly where it came from, a value decodes back
// to itself, names are never written (no name byte is among the offsets),
// and every other byte keeps the value it was read with.
//
// The same holds across sessions: the scan that a full decode makes (after
// Update and a restart, or after LOAD) never starts a name among the value
// bytes that follow an improvement's or a terrain record's name
// (scan_rules::values_after), so the values written there read back as
// values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "rules/edit_tables.h"
#include "rules/name_scan.h"
#include "rules/rules_model.h"

namespace zor {

// Scans impr_block: improvement names into impr_table, gap offsets into
// impr_gap_at. Sets impr_gaps_recorded.
void record_impr_gaps(rules_model& model);
// Scans terrain records 15..23: their names into terrain_table, the offsets
// of all 24 gap entries into terrain_gap_at. Sets terrain_gaps_recorded.
void record_terrain_gaps(rules_model& model);

// Offsets of a gap found by a scan, as many as the entry holds; -1 beyond.
template <std::size_t Size>
void record_gap(std::array<std::int16_t, Size>& at, block_span gap) {
    for (std::size_t p = 0; p < Size; ++p)
        at[p] = p < gap.length ? static_cast<std::int16_t>(gap.start + p) : std::int16_t{-1};
}

// Every gap store byte from its recorded offset; positions with no byte in
// the block read 0.
template <std::size_t Entries, std::size_t Size, std::size_t N>
void read_gaps(std::array<std::array<std::uint8_t, Size>, Entries>& gaps,
               const gap_offsets<Entries, Size>& at, const std::array<std::uint8_t, N>& block) {
    for (std::size_t e = 0; e < Entries; ++e)
        for (std::size_t p = 0; p < Size; ++p) {
            std::int16_t offset = at[e][p];
            gaps[e][p] = offset >= 0 && static_cast<std::size_t>(offset) < N
                             ? block[static_cast<std::size_t>(offset)]
                             : 0;
        }
}

// Every gap store byte back to its recorded offset.
template <std::size_t Entries, std::size_t Size, std::size_t N>
void write_gaps(std::array<std::uint8_t, N>& block,
                const std::array<std::array<std::uint8_t, Size>, Entries>& gaps,
                const gap_offsets<Entries, Size>& at) {
    for (std::size_t e = 0; e < Entries; ++e)
        for (std::size_t p = 0; p < Size; ++p) {
            std::int16_t offset = at[e][p];
            if (offset >= 0 && static_cast<std::size_t>(offset) < N)
                block[static_cast<std::size_t>(offset)] = gaps[e][p];
        }
}

// A name found by a scan into its field, cut to the field; a name that was
// not found leaves the field empty.
template <std::size_t N>
void copy_name(text_field<N>& field, std::span<const std::uint8_t> block, const scan_result& found,
               std::size_t k) {
    std::size_t length = 0;
    if (k < found.names.size()) {
        const block_span& name = found.names[k];
        length = name.length < N - 1 ? name.length : N - 1;
        for (std::size_t i = 0; i < length; ++i)
            field[i] = static_cast<char>(block[name.start + i]);
    }
    field[length] = '\0';
}

}  // namespace zor
