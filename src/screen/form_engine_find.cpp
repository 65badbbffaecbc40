// The form engine's find: a name asked for on the description line, and
// the next record whose name holds it.

#include <memory>

#include "screen/find_prompt.h"
#include "screen/form_engine.h"
#include "screen/form_find.h"
#include "screen/form_messages.h"
#include "screen/form_text.h"

namespace zor::screen {

key_reply form_engine::open_find_prompt() {
    if (!has_cursor_ || find_places(shape(), current()).empty()) {
        refuse(find_no_names_text);
        return key_reply::handled;
    }
    auto prompt = std::make_unique<find_prompt>(
        find_text_, [this](std::string_view line, std::size_t cursor) {
            describe(line, description_kind::help);
            surface_.set_cursor(layout_.screen_rows - 1, cursor);
        });
    const find_prompt& shown = *prompt;
    open_overlay(std::move(prompt), overlay_kind::find, [this, &shown] {
        find_text_ = shown.text();
        find_from_here();
    });
    shown.show();
    return key_reply::handled;
}

key_reply form_engine::find_again() {
    if (find_text_.empty()) {
        refuse(find_nothing_yet_text);
        return key_reply::handled;
    }
    find_from_here();
    return key_reply::handled;
}

// From the record after the cursor's, on past the last to the first; the
// cursor keeps to its column. A check that refuses the field the cursor
// leaves keeps it there, with the check's refusal.
void form_engine::find_from_here() {
    const std::vector<find_place> places = find_places(shape(), current());
    const std::optional<find_hit> hit =
        find_name(places, current_place(places, shape(), current()), find_text_);
    if (!hit) {
        refuse(find_result_text(find_text_, {}, false));
        return;
    }
    const find_place& place = places[hit->place];
    if (!go_to(place.target, placement::start)) return;
    describe(find_result_text(find_text_, without_trailing_blanks(place.name), hit->wrapped),
             description_kind::message);
}

}  // namespace zor::screen
