#include "platform/environment.h"

#include <cstdlib>

namespace zor {

void set_environment_variable(const std::string& name, const std::string& value) {
    ::_putenv_s(name.c_str(), value.c_str());
}

// An empty value takes the variable away on Windows.
void remove_environment_variable(const std::string& name) { ::_putenv_s(name.c_str(), ""); }

}  // namespace zor
