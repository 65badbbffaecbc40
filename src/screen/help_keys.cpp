#include "screen/help_keys.h"

namespace zor::screen {

std::vector<help_entry> help_entries_for(const help_screen& screen) {
    std::vector<help_entry> entries;
    for (const help_line& line : help_lines_table) {
        if (line.holds(screen)) entries.push_back({std::string(line.keys), line.what});
    }
    return entries;
}

}  // namespace zor::screen
