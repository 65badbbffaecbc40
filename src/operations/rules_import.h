#pragma once
// IMPORT: a rules text's values written into ZOR.EXE, all of them or, with
// any error, none.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/problem.h"
#include "base/result.h"
#include "files/game_program.h"
#include "files/history_keeping.h"
#include "rules/rules_model.h"

namespace zor {

// Puts the values of a rules text (the content of the file shown as
// `name`) into model's edit tables. With any error, a rules_text_errors
// problem that lists them all, each in the file `name`: model then holds
// some of the values and must be thrown away.
result<void, problem> read_rules_text_values(const std::vector<std::uint8_t>& content,
                                             const std::string& name, rules_model& model);

// What IMPORT did: `values` changed in `records` (none: ZOR.EXE already
// held them and was not written), and the backup the write made, if any.
struct import_done {
    std::vector<std::string> files;  // the rules texts, as messages name them
    std::size_t values = 0;
    std::size_t records = 0;
    std::string backup;
};

// How IMPORT takes a value given with the value it replaces (`was`) when
// ZOR.EXE holds neither: a conflict, or the file's value all the same.
enum class was_check { conflicts, ignored };

// The named rules texts' values go through the encoders into the raw
// blocks and ZOR.EXE is written through the safe write, once for them
// all; or, with any error in any of them, a value two of them set
// differently, or (unless was_check::ignored) a value whose `was` ZOR.EXE
// holds as neither it nor the new value (a rules_text_conflicts problem),
// nothing is written and model stays as it was. The history calls the
// write "IMPORT " and the files' names. The conflicts with ZOR.EXE come
// first, then those between the texts.
result<import_done, problem> import_rules(rules_model& model, game_program_file& exe,
                                          const std::vector<std::string>& names,
                                          history_writer writer = {},
                                          was_check check = was_check::conflicts);
result<import_done, problem> import_rules(rules_model& model, game_program_file& exe,
                                          const std::string& name, history_writer writer = {});

}  // namespace zor
