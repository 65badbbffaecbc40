#pragma once
// EXPORT and IMPORT: the rules as a text file people edit, and that file's
// values written back into ZOR.EXE.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/game_program.h"
#include "rules/rules_model.h"

namespace zor {

// What messages call the file "-" that a command reads from standard input.
inline constexpr std::string_view standard_input_name = "standard input";

// Writes format_rules_text into the named file (replacing it; "-" is
// standard output) and prints "Exported to NAME".
bool export_rules_text(const rules_model& model, const std::string& name, std::ostream& out);

// A whole file named on the command line, looked up as find_named_file
// says; `shown` receives its name for messages (as it is on disk). A file
// that cannot be opened or read, is no regular file or is larger than
// largest_file_taken ("too large to be " and `kind`) is printed on out.
// The name "-" is standard input, read to its end (within the same limit)
// and called standard_input_name in messages.
bool read_named_file(const std::string& name, std::string_view kind,
                     std::vector<std::uint8_t>& content, std::string& shown, std::ostream& out);

// Puts the values of a rules text (the content of file `name`) into
// model's edit tables. With any error the first 20 are printed on out, one
// a line, and the result is false: model then holds some of the values and
// must be thrown away.
bool take_rules_text(const std::vector<std::uint8_t>& content, const std::string& name,
                     rules_model& model, std::ostream& out);

// IMPORT: the named rules text's values go through the encoders into the
// raw blocks and ZOR.EXE is written through the safe write; or, with any
// error, nothing is written. Prints what was changed, or why nothing was.
// The history calls the write "IMPORT " and the file's name.
bool import_rules_text(rules_model& model, game_program_file& exe, const std::string& name,
                       std::ostream& out, history_writer writer = {});

}  // namespace zor
