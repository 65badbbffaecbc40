/*
 * Edits one line of search text key by key and redraws it through the callback after each change.
 * Refused keys and those that end the prompt return before any drawing. Enter on an empty text
 * closes the prompt, so a result always comes with text to read.
 */
#include "screen/find_prompt.h"

#include <utility>

#include "screen/form_messages.h"

namespace zor::screen {

find_prompt::find_prompt(std::string last, show_line show)
    : text_(std::move(last)), show_(std::move(show)) {}

key_reply find_prompt::handle_key(const key_event& key) {
    switch (key.code) {
        case key_code::character:
            // Names are ASCII as far as a key can type them.
            if (key.ch < 0x20 || key.ch > 0x7E) return key_reply::refused;
            // Cleared before the length check, so the first character can replace even a text
            // already at the limit.
            if (fresh_) text_.clear();
            fresh_ = false;
            if (text_.size() >= find_text_limit) return key_reply::refused;
            text_ += static_cast<char>(key.ch);
            break;
        case key_code::backspace:
            // Backspace keeps the old text and shortens it; characters typed afterwards are
            // appended.
            fresh_ = false;
            if (text_.empty()) return key_reply::refused;
            text_.pop_back();
            break;
        case key_code::enter:
        case key_code::ctrl_f:
            return text_.empty() ? key_reply::close : key_reply::result;
        case key_code::escape:
            return key_reply::close;
        default:
            return key.is_mouse() ? key_reply::handled : key_reply::refused;
    }
    show();
    return key_reply::handled;
}

void find_prompt::show() const {
    show_(std::string(find_prompt_label) + text_, find_prompt_label.size() + text_.size());
}

}  // namespace zor::screen
