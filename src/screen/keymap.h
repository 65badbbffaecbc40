#pragma once
// How a screen says which key does what: one table of bindings, each a
// key and the action it asks for. The screen's key handler looks the
// action up and acts on it; a key the table does not hold is not the
// screen's. What the keys do in words is the help box's (help_keys.h).

#include <array>
#include <cstddef>
#include <optional>

#include "screen/keys.h"

namespace zor::screen {

// A character key (key_code::character) names its character in ch; it
// is a key of the screen only where the screen takes no typed character.
template <typename Action>
struct key_binding {
    key_code key;
    Action action;
    char32_t ch = 0;
};

template <typename Action, std::size_t N>
constexpr std::optional<Action> action_for(const std::array<key_binding<Action>, N>& keymap,
                                           key_code key) {
    for (const key_binding<Action>& binding : keymap) {
        if (binding.key == key) return binding.action;
    }
    return std::nullopt;
}

template <typename Action, std::size_t N>
constexpr std::optional<Action> action_for(const std::array<key_binding<Action>, N>& keymap,
                                           const key_event& key) {
    for (const key_binding<Action>& binding : keymap) {
        if (binding.key == key.code && (key.code != key_code::character || binding.ch == key.ch))
            return binding.action;
    }
    return std::nullopt;
}

}  // namespace zor::screen
