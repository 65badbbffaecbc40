/*
 * Takes from a file's facts the four values its stamp compares.
 */
#include "files/file_stamp.h"

namespace zor {

file_stamp stamp_of(const file_facts& facts) {
    return {facts.identity, facts.size, facts.modified_ns, facts.changed_ns};
}

}  // namespace zor
