#pragma once
// How messages name a file that an operation found from the folder zoredit
// runs in. The shell decides it (from where zoredit was started, with -C);
// an operation that words a name into a line it hands up, as the rules
// text's errors do, asks it. Empty: the name as found.

#include <functional>
#include <string>

namespace zor {

using file_namer = std::function<std::string(const std::string& name)>;

inline std::string name_for_messages(const file_namer& namer, const std::string& name) {
    return namer ? namer(name) : name;
}

}  // namespace zor
