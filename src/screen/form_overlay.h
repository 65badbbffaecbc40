#pragma once
// What a form shows over its fields while it waits for one answer: the F2
// choice list, the help box, the y/n question. The form hands each key to
// the open overlay first and edits only when none is open.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "screen/form_surface.h"
#include "screen/help_box.h"
#include "screen/key_loop.h"
#include "screen/keys.h"

namespace zor::screen {

class form_overlay {
public:
    virtual ~form_overlay() = default;
    // handled and refused keep it open; close and result end it.
    virtual key_reply handle_key(const key_event& key) = 0;
    // Takes the overlay off the surface.
    virtual void close() {}
};

// The help box: any key closes it.
class help_overlay final : public form_overlay {
public:
    help_overlay(form_surface& surface, const std::vector<std::string>& lines,
                 std::size_t screen_height, std::size_t screen_width);
    key_reply handle_key(const key_event& key) override;
    void close() override;

private:
    help_box box_;
};

// The question on the description line: y is the result, n takes it back;
// F1 shows the question's help box, which the next key closes; the mouse
// does nothing and other keys are refused.
class question_overlay final : public form_overlay {
public:
    question_overlay(form_surface& surface, std::size_t screen_height, std::size_t screen_width);
    key_reply handle_key(const key_event& key) override;
    // Takes the help box away, if it is open; the question stays.
    void close() override;

private:
    form_surface& surface_;
    std::size_t screen_height_;
    std::size_t screen_width_;
    std::optional<help_box> help_;
};

}  // namespace zor::screen
