#pragma once
// How rules and file code report an error to the user without knowing
// where it is shown: standard output in batch mode, a message box on screen.

#include <functional>
#include <string>

namespace zor {

using report_fn = std::function<void(const std::string& text)>;

}  // namespace zor
