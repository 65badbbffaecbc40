#pragma once
// What identifies the state of a file as zoredit read it: a file replaced,
// rewritten or cut short since then no longer has the same stamp. The
// change time is in it because no program can set it back: a file changed
// in place whose modification time was then restored still differs there.

#include <cstdint>

#include "platform/file_facts.h"

namespace zor {

struct file_stamp {
    file_identity identity;
    std::int64_t size = -1;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;

    bool operator==(const file_stamp&) const = default;
};

file_stamp stamp_of(const file_facts& facts);

}  // namespace zor
