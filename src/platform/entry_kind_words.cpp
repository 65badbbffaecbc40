/*
 * Gives the noun phrase, article included, for an entry kind. Devices break out to the last
 * return, which also answers for a value outside the enumeration.
 */
#include "platform/entry_facts.h"

namespace zor {

std::string entry_kind_words(entry_kind kind) {
    switch (kind) {
        case entry_kind::file:
            return "a file";
        case entry_kind::folder:
            return "a folder";
        case entry_kind::symbolic_link:
            return "a symbolic link";
        case entry_kind::fifo:
            return "a FIFO";
        case entry_kind::socket:
            return "a socket";
        case entry_kind::device:
            break;
    }
    return "a device";
}

}  // namespace zor
