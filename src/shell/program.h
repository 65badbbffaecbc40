#pragma once
// Start-up and dispatch: the command line, the rules region, then one batch
// command or the interactive run.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "rules/rules_model.h"
#include "shell/session.h"

namespace zor {

// The interactive run, replaceable so start-up can be tested without a
// terminal. Returns the exit status.
using interactive_fn = std::function<int(session&)>;

// args: the arguments after the program name. Results go to out (the
// history commands' and APPLY's failures too, as they were); every other
// failure and warning to err: ZOR.EXE that cannot be used, a batch
// command's file, words left unused, a command line refused (an unknown
// option, a folder of -C that cannot be used). Returns the exit status: 0
// after a completed run, 1 after every early stop or failure, 2 for a
// refused command line (DIFF: 2 for its trouble too).
int run_program(const std::vector<std::string>& args, std::ostream& out,
                const interactive_fn& interactive, std::ostream& err);
int run_program(const std::vector<std::string>& args, std::ostream& out,
                const interactive_fn& interactive);

int run_program(const std::vector<std::string>& args, std::ostream& out);

}  // namespace zor
