#pragma once
// Taking one difference back: a value of the edited rules set to what the
// file's rules hold again, alone, in its table and in its raw block.

#include "rules/rules_differences.h"
#include "rules/rules_model.h"

namespace zor {

// Sets the value `difference` names (one that list_rules_differences(was,
// now) found) in `now` to the value `was` holds, and runs its table's
// encoder, as typing the old value back and F10 would: every other value
// stays as it is, and the value's bytes are the ones `was` holds for it
// (encode_keeping_file_words). False, with nothing changed, for an advance's name (no
// editor changes one), for a tech value that differs only by its advance's
// name, and for a table, record or key the rules have not.
bool put_back_value(rules_model& now, const rules_model& was, const rules_difference& difference);

}  // namespace zor
