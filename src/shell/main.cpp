#include <iostream>
#include <string>
#include <vector>

#include "shell/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return zor::run_program(args, std::cout);
}
