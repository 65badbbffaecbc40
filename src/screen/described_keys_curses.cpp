// The keys as the terminal's description (terminfo, read through curses)
// names them, over the common ones.

#include <array>
#include <string_view>

#include "screen/terminal_curses.h"
#include "screen/terminal_input.h"

namespace zor::screen {
namespace {

struct described_key {
    const char* capability;
    key_code code;
};
// kfnd and kslt: some terminals send Find for Home and Select for End.
constexpr std::array<described_key, 20> described_keys{{
    {"kcuu1", key_code::up},        {"kcud1", key_code::down},     {"kcub1", key_code::left},
    {"kcuf1", key_code::right},     {"khome", key_code::home},     {"kend", key_code::end},
    {"kfnd", key_code::home},       {"kslt", key_code::end},       {"kich1", key_code::other},
    {"kdch1", key_code::del},       {"kpp", key_code::page_up},    {"knp", key_code::page_down},
    {"kf1", key_code::f1},          {"kf2", key_code::f2},         {"kf3", key_code::f3},
    {"kf10", key_code::f10},        {"kcbt", key_code::back_tab},  {"kent", key_code::enter},
    {"kHOM5", key_code::ctrl_home}, {"kEND5", key_code::ctrl_end},
}};

// The description's string for a capability; empty when it names none.
std::string_view described(const char* capability) {
    const char* sequence = tigetstr(capability);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return {};
    return sequence;
}

}  // namespace

void add_described_keys() {
    key_decoder& decoder = terminal_decoder();
    decoder = key_decoder();
    for (const described_key& key : described_keys) {
        const std::string_view sequence = described(key.capability);
        if (!sequence.empty()) decoder.add_sequence(sequence, key.code);
    }
}

void take_mouse_reports(bool mouse_on) {
    terminal_decoder().take_old_mouse_reports(
        expects_old_mouse_reports(mouse_on, described("kf1"), described("kmous")));
}

}  // namespace zor::screen
