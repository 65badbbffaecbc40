#include "shell/interactive.h"

#include <cstdio>

namespace zor {

int run_interactive(rules_model&) {
    std::fputs("zoredit: the editor screen is not available yet\n", stdout);
    return 1;
}

}  // namespace zor
