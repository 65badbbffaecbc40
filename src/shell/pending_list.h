#pragma once
// The changes waiting for Update: counted on the main menu's row above the
// description line, and listed (F3) a line per value, as DIFF words them,
// to edit one in its editor or to put the file's value back.

#include <string>
#include <string_view>
#include <vector>

#include "rules/rules_differences.h"
#include "screen/keys.h"
#include "shell/main_menu.h"
#include "shell/session.h"

namespace zor {

inline constexpr std::string_view pending_list_title = "CHANGES WAITING FOR UPDATE";
inline constexpr std::string_view pending_list_purpose =
    "The values Update would write, as DIFF lists them against ZOR.EXE.";
inline constexpr std::string_view pending_list_hint =
    "Enter edits the value, Del puts the file's value back, ESC returns";
inline constexpr std::string_view no_pending_changes = "No changes waiting for Update";
inline constexpr std::string_view advance_has_no_editor =
    "Advance names have no editor: Update writes them as LOAD read them";

// The values the editors hold that ZOR.EXE does not, in DIFF's order.
std::vector<rules_difference> pending_changes(const session& run);

// What waits, for the row above the description line; empty when nothing does.
std::string pending_line(const session& run);

// The list's lines: DIFF's line for each change.
std::vector<std::string> pending_lines(const std::vector<rules_difference>& changes);

// Puts the file's value back in place of the change: false, with nothing
// changed, for a change no editor makes (an advance's name, and a tech
// value that differs by that name alone). Once nothing
// waits, ZOR.EXE again holds the rules and Quit no longer asks.
bool take_back_change(session& run, const rules_difference& change);

// The help box of the list (F1).
std::vector<std::string> pending_list_help_lines();

// The list itself, from the main menu: says so on the description line
// when nothing waits. The menu's count follows each change taken back.
void list_pending_changes(main_menu& screen, session& run, screen::key_source& keys);

}  // namespace zor
