#pragma once
// The title box, the main menu and its two operations of its own, Update
// and Quit. One table of items drives the menu's labels, its selection
// letters, the description line and what each item runs.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules_model.h"
#include "screen/description_line.h"
#include "screen/help_label.h"
#include "screen/keys.h"
#include "screen/menu.h"
#include "shell/session.h"
#include "shell/version.h"
#include "shell/words.h"

namespace zor {

// What a menu operation tells the menu.
enum class menu_step : std::uint8_t { stay, close };

using menu_operation = menu_step (*)(session& run, screen::key_source& keys);

struct main_menu_item {
    std::string_view label;        // 12 characters; the first letter selects the item
    std::string_view description;  // shown on the description line while highlighted
    menu_operation operation;
};

std::span<const main_menu_item> main_menu_items();

inline constexpr std::string_view main_menu_purpose =
    "Pick a table of ZOR.EXE to edit, Update to write it back, or Quit.";
// The lines of the menu's help box (F1 or ?).
std::vector<std::string> main_menu_help_lines();

inline const std::string title_text = "ZOR.EXE  Editor  Version " + std::string(program_version);
inline constexpr std::string_view credit_text =
    "Rules editor for ZOR.EXE, rebuilt for today's terminals";
inline constexpr std::string_view thanks_text =
    "With thanks to every player who kept the old rules alive";

// On the standard screen; the menu moves down with the middle of a taller one.
inline constexpr int main_menu_row = 8;
inline constexpr int main_menu_col = 32;
// Where Update and Quit put their question, centred across the screen.
inline constexpr int question_row = 19;

inline constexpr std::string_view update_question =
    "Are you sure you want to update ZOR.EXE (Y/N)?";
inline constexpr std::string_view update_progress = "Updating ZOR.EXE";
inline constexpr std::string_view quit_question = "Exit program without saving changes (Y/N)?";

// The title box (drawn behind everything), the description line, "F1 Help"
// and the main menu, first item highlighted. All of it is laid out anew
// when the screen changes size, even under a form.
class main_menu {
public:
    main_menu();
    main_menu(const main_menu&) = delete;
    main_menu& operator=(const main_menu&) = delete;

    screen::vertical_menu& menu() { return menu_; }
    screen::description_line& description() { return help_; }
    // Shows a note's lines at the foot of the screen, the last on the
    // description line and the one before it on the row above; the next
    // show_note or clear_note takes them away.
    void show_note(const std::vector<std::string>& lines);
    void clear_note();
    // What waits for Update, on the row above the description line (empty:
    // nothing). A note's line there covers it until the note goes. It stays
    // in view under the Update and Quit questions, which end above it.
    void show_pending(std::string text);

private:
    void show_above(const std::string& text);

    screen::description_line help_;
    // The row above the description line, up to "F1 Help".
    std::optional<screen::description_line> above_;
    bool note_above_ = false;
    std::string pending_;
    screen::help_label label_;
    screen::vertical_menu menu_;
    screen::screen_change_hook hook_;
};

// Draws the title box and builds the description line and the menu.
main_menu show_title_and_menu();

// Runs one item's operation. An error it did not handle (memory ran out,
// say) is shown in a message box and the menu stays, with every saved
// form still in the session.
menu_step run_menu_item(const main_menu_item& item, session& run, screen::key_source& keys);
inline constexpr std::string_view edits_kept_note =
    "the rules you saved with F10 are kept; Update writes them";

// Runs the menu until an operation returns menu_step::close.
void run_main_menu(main_menu& screen, session& run, screen::key_source& keys);

// Asks, then writes the raw blocks back into ZOR.EXE; rules_up_to_date is
// set only when the write succeeded, and a backup it made is noted for the
// description line. When ZOR.EXE holds these bytes already, nothing is
// written and the note says so. Returns menu_step::stay.
menu_step update_game_file(session& run, screen::key_source& keys);

// menu_step::close when ZOR.EXE holds every saved change or the user agrees to
// leave without saving; menu_step::stay otherwise.
menu_step quit_program(session& run, screen::key_source& keys);

}  // namespace zor
