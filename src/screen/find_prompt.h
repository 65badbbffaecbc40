#pragma once
// The line that asks for the name to find, on the description line: it
// opens holding the text found last, which a typed character replaces, so
// Enter alone finds the next record with it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "screen/form_overlay.h"

namespace zor::screen {

class find_prompt final : public form_overlay {
public:
    // Shows the line, with the cursor at the column given.
    using show_line = std::function<void(std::string_view line, std::size_t cursor)>;

    find_prompt(std::string last, show_line show);
    // Letters, digits and signs go into the text; Backspace takes the last
    // one off; Enter (or Ctrl-F again) is the result, ESC closes.
    key_reply handle_key(const key_event& key) override;
    void show() const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    bool fresh_ = true;  // the text found last, until a key edits it
    show_line show_;
};

}  // namespace zor::screen
