#pragma once
// A value put back gets the bytes of its file again. The encoders write a
// changed tech or trait value as a word of their own (a tech high byte of
// 00 or FF, a trait code of 00, 01 or FF): a word the file held otherwise
// (an odd high byte, an unknown trait code) would come back from a change
// and its undoing as that word, not as the file's.

#include "rules/rules_model.h"

namespace zor {

using table_encoder = void (*)(rules_model&);

// Runs `encode` (a table's encoder) on model; every tech or trait word it
// rewrites while its value is the one on_disk holds then takes on_disk's
// bytes for it again. Words it leaves alone stay as they are.
void encode_keeping_file_words(rules_model& model, const rules_model& on_disk,
                               table_encoder encode);

}  // namespace zor
