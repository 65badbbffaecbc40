#pragma once
// The process's environment variables, which the libraries it uses read
// (curses takes the terminal's size from LINES and COLUMNS).

#include <string>

namespace zor {

void set_environment_variable(const std::string& name, const std::string& value);
void remove_environment_variable(const std::string& name);

}  // namespace zor
