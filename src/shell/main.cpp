#include "shell/interactive.h"
#include "rules/rules_model.h"

int main() {
    zor::rules_model model;
    return zor::run_interactive(model);
}
