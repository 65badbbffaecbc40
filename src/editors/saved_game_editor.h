#pragma once
// The Saved Game item: asks for a saved game's file name, reads the unit
// block of that file into units of its own, lets the user edit them in the
// unit editor and, when the editor saves, writes the block back into the
// same file. ZOR.EXE and the rules are never touched.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "files/history_keeping.h"
#include "rules/rules_model.h"
#include "screen/form_engine.h"
#include "screen/form_layout.h"

namespace zor {

inline constexpr std::string_view saved_game_form_title = "EDIT SAVED GAME FILE";
inline constexpr std::string_view saved_game_prompt = "Saved Game File: ";
inline constexpr std::string_view saved_game_help =
    "Saved Game file to edit (zoril0.sve is 1st slot, zoril1.sve is second, etc).";
inline constexpr std::size_t saved_game_name_width = 60;
// Screen rows 15 to 17 on the standard screen, the whole width.
inline constexpr std::size_t saved_game_form_row = 15;

// The file-name form over `name`: one 60-character field after the prompt,
// ended by Enter or F10 (accepted) or ESC (cancelled) without a question.
// An accepted name is stored without its trailing blanks. `name` must
// outlive the form.
screen::form_layout make_saved_game_name_form(std::string& name);

// What the saved-game editor needs from around it. The program wires these
// to the screen; tests drive them from scripts.
struct saved_game_steps {
    // Runs the file-name form until it ends.
    std::function<screen::form_result(const screen::form_layout& form)> ask_file_name;
    // Shows why the file could not be read or written, and waits until the
    // user has read it.
    std::function<void(const problem& why)> show_problem;
    // Runs the unit editor on the saved game's units, named file_name, with
    // on_disk the units as the file holds them; `save` is what its
    // confirmed F10 does. Nothing happens on ESC.
    std::function<void(std::span<unit_rec> units, std::span<unit_rec> on_disk,
                       const std::string& file_name, const std::function<void()>& save)>
        edit_units;
};

// The whole Saved Game operation: asks for the name (offering `name`, and
// keeping what was accepted there), refuses any file that is no saved game
// (ZOR.EXE under any name and backups among them), reads the file's unit
// block into units of its own, lets the user edit them and
// writes them back on F10. The model only lends the tech names; the rules'
// unit_table, the raw blocks and ZOR.EXE are never touched. The menu's
// item calls edit_saved_game (editors/editors.h), which runs this on the
// terminal.
// Returns the note for the description line when a save made the file's
// backup ("Backup of NAME written to NAME.BAK"), else "".
// F10's write is named `writer` in the history.
std::string edit_saved_game(const rules_model& model, std::string& name,
                            const saved_game_steps& steps, const history_writer& writer = {});

}  // namespace zor
