#pragma once
// Which record a find goes to next, worked out from the names the fixture
// wrote, for the tmux tests of Ctrl-F and n.

#include <string>
#include <vector>

#include "test_text.h"

namespace zor::e2e {

// The names of records that have a `name`, in record order.
template <typename Records>
std::vector<std::string> names_of(const Records& records) {
    std::vector<std::string> names;
    for (const auto& record : records) names.push_back(record.name);
    return names;
}

// The index after `from` whose name holds `part` in any case, on past the
// last to the first; -1 for none.
inline int next_name_holding(const std::vector<std::string>& names, int from,
                             const std::string& part) {
    const int count = static_cast<int>(names.size());
    for (int step = 1; step <= count; ++step) {
        const int k = (from + step) % count;
        if (testing::lower(names[static_cast<std::size_t>(k)]).find(testing::lower(part)) !=
            std::string::npos)
            return k;
    }
    return -1;
}

}  // namespace zor::e2e
