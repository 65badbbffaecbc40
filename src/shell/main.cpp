#include <iostream>
#include <string>
#include <vector>

#include "platform/process_signals.h"
#include "platform/standard_streams.h"
#include "shell/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    // A reader that went away (`zoredit DUMP - | head`) is a failed write,
    // told on standard error, not a silent death by signal.
    zor::make_broken_pipes_failures();
    zor::keep_standard_streams_binary();
    return zor::run_program(args, std::cout);
}
