#include "base/printable_name.h"

namespace zor {

std::string printable_name(std::string_view name) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // C0 controls, DEL and the C1 controls: a terminal that takes
        // 8-bit controls reads 0x9B as CSI.
        if (byte < 32 || (byte >= 127 && byte < 160)) {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace zor
