#pragma once
// Decoders: raw blocks -> edit tables. They never change a raw block, and
// never read or write outside a block, a name field or a gap entry,
// whatever bytes the block holds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rules/rules_model.h"

namespace zor {

// Full decode: scans every block afresh (recording where the names and gap
// bytes of the scanned blocks lie), fills every table and rebuilds the tech
// choice list. Used after reading ZOR.EXE and after loading a data file.
void decode_rules(rules_model& model);

void decode_tech_names(rules_model& model);
// The per-table decoders the editors use to throw away a form's edits.
// The scanned blocks are read through the positions that the last full
// decode recorded.
void decode_improvements(rules_model& model);
void decode_units(rules_model& model);
void decode_terrain(rules_model& model);
void decode_leaders(rules_model& model);

// The text a trait field shows for the low byte of its trait word. Every
// text fits a trait field whole, so a decoded field holds exactly this.
std::string_view trait_text(std::size_t trait, std::uint8_t code);

// The text a tech field shows for a tech value: the advance's name below
// 67, else "None". It views model's own name field.
std::string_view tech_text(const rules_model& model, std::int16_t tech);

// tech_name for a tech value: tech_text, copied into the field.
void set_tech_name(const rules_model& model, std::int16_t tech, tech_name_field& tech_name);

}  // namespace zor
