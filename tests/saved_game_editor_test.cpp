// The saved-game editor below the screen: its file-name form drawn on a grid,
// and the whole operation driven by scripted keys, with the unit editor
// played by each test.

#include "editors/saved_game_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "codec_support.h"
#include "files/saved_game.h"
#include "fixture/fixture.h"
#include "form_test_support.h"
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/unit_fields.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace zor {
namespace {

using screen::key_code;
using screen::key_event;
using screen::testing::grid_surface;
using screen::testing::key;
using screen::testing::scripted_keys;

// Gives googletest the suffix for a parameterized test's name, so Case needs a `name` member that
// converts to a string. Googletest wants these names unique within a suite and made of letters,
// digits and underscores, hence spellings such as "enter_keeps_the_offer" in the tables below.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

// Position in the whole file, not in the unit block: record_at(5, 32) is the start of the units,
// plus five records, plus 32, the low byte of unit 5's tech word.
std::size_t record_at(std::size_t unit, std::size_t offset) {
    return fixture::saved_units_offset + unit * save_unit_record_size + offset;
}

// ---- the file-name form

TEST(SavedGameNameForm, StandsOnRowsFifteenToSeventeen) {
    // The form edits this variable in place, as SavedGameNameEntry shows, so it must be a named
    // string that outlives the form.
    std::string name = "zoril0.sve";
    const screen::form_layout form = make_saved_game_name_form(name);
    EXPECT_NO_THROW(screen::validate_form_layout(form));

    EXPECT_EQ(form.frame.row, 15u);
    EXPECT_EQ(form.frame.col, 0u);
    EXPECT_EQ(form.frame.height, 3u);
    EXPECT_EQ(form.frame.width, 80u);
    EXPECT_EQ(form.frame.border, screen::frame_border::double_line);
    EXPECT_EQ(form.frame.title, "EDIT SAVED GAME FILE");
    EXPECT_EQ(form.frame.title_col(), 30u);  // (80 - 20) / 2
    EXPECT_FALSE(form.records.has_value());
    // One field and nothing to confirm: a single Enter or F10 ends the form, and Escape ends it
    // without a question. The key scripts below count on this, since a prompt would ask for keys
    // they do not hold.
    EXPECT_FALSE(form.options.ask_on_exit);
    EXPECT_FALSE(form.options.ask_on_quit);
    EXPECT_TRUE(form.options.enter_on_last_field_accepts);

    // Drawn: the prompt at the inner row's first column, the name in a
    // 60-column field right after it, the help text below the form.
    grid_surface grid;
    // start() alone draws the form, so this part needs no key script.
    screen::form_engine engine(form, grid);
    engine.start();
    // The frame covers rows 15 to 17, which leaves 16 as its one inner row. Column 0 is the
    // border; the prompt's 17 characters take columns 1 to 17, so the field begins at 18.
    EXPECT_EQ(grid.text_at(16, 1, 17), "Saved Game File: ");
    EXPECT_EQ(grid.text_at(16, 18, 60), "zoril0.sve" + std::string(50, ' '));
    EXPECT_EQ(grid.role_at(16, 18), screen::form_role::current_field);
    // The field's 60 columns run from 18 to 77. Column 78 is already plain form, and 79 is the
    // right border.
    EXPECT_EQ(grid.role_at(16, 77), screen::form_role::current_field);
    EXPECT_EQ(grid.role_at(16, 78), screen::form_role::form);
    EXPECT_EQ(grid.cursor_row, 16u);
    EXPECT_EQ(grid.cursor_col, 18u);
    EXPECT_EQ(grid.description,
              "Saved Game file to edit (zoril0.sve is 1st slot, zoril1.sve is second, etc).");
}

// What the user types into the field and how the form ends, and the name
// the model keeps afterwards.
struct name_entry_case {
    const char* name;
    std::vector<key_event> keys;
    screen::form_result result;
    std::string kept;
};

// Turns text into one key event per character, followed by the keys in `then`. The cast to
// unsigned char keeps a byte above 127 from becoming a negative key code where char is signed.
std::vector<key_event> typed(std::string_view text, std::vector<key_event> then) {
    std::vector<key_event> keys;
    for (char c : text) keys.push_back(key_event::character(static_cast<unsigned char>(c)));
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

// Ten DELs match the ten characters of "zoril0.sve": the cursor starts at the field's first
// column, so they eat the offer from the left. An offer longer than ten characters would leave its
// tail behind the typed text; a shorter one just gets spare DELs.
std::vector<key_event> cleared_then_typed(std::string_view text, key_code ending) {
    std::vector<key_event> keys(10, key(key_code::del));
    for (const key_event& k : typed(text, {key(ending)})) keys.push_back(k);
    return keys;
}

class SavedGameNameEntry : public ::testing::TestWithParam<name_entry_case> {};

// Runs the form alone on a scripted keyboard. The form is built from `name`, so the string read
// after run_form returns is what the form stored there.
TEST_P(SavedGameNameEntry, KeepsTheNameWithoutTrailingBlanks) {
    const name_entry_case& c = GetParam();
    std::string name = "zoril0.sve";
    grid_surface grid;
    scripted_keys keys;
    for (const key_event& k : c.keys) keys.add(k);
    EXPECT_EQ(screen::run_form(make_saved_game_name_form(name), grid, keys), c.result);
    // An empty script shows that the form ended on the last key, not on an earlier one.
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(name, c.kept);
}

// The offer is "zoril0.sve" in each case. Ten typed characters replace its ten; "a b.sve" keeps
// its inner blank while the padding of the 60-column field is dropped; a cleared field gives an
// empty name, still accepted; and Escape discards the typed "zoril7".
INSTANTIATE_TEST_SUITE_P(
    cases, SavedGameNameEntry,
    ::testing::Values(
        name_entry_case{"enter_keeps_the_offer",
                        {key(key_code::enter)},
                        screen::form_result::accept,
                        "zoril0.sve"},
        name_entry_case{
            "f10_keeps_the_offer", {key(key_code::f10)}, screen::form_result::accept, "zoril0.sve"},
        name_entry_case{"typed_over", typed("ZORIL3.SVE", {key(key_code::enter)}),
                        screen::form_result::accept, "ZORIL3.SVE"},
        name_entry_case{"shorter_name", cleared_then_typed("a b.sve", key_code::f10),
                        screen::form_result::accept, "a b.sve"},
        name_entry_case{"all_blanks", cleared_then_typed("", key_code::enter),
                        screen::form_result::accept, ""},
        name_entry_case{"escape_keeps_the_old_name", typed("zoril7", {key(key_code::escape)}),
                        screen::form_result::cancel, "zoril0.sve"}),
    case_name<name_entry_case>);

// ---- the whole operation, below the screen

// Each unit as one line of text, so that tables compare readably.
std::vector<std::string> units_text(std::span<const unit_rec> units) {
    // A line holds the name, the values in unit_values order, then the tech's name, parted by
    // blanks. EditorWorksOnTheSavedUnitsAndSavingWritesOnlyTheirBytes builds the same line by hand
    // from the generator's data, so the two must change together.
    std::vector<std::string> lines;
    for (const unit_rec& unit : units) {
        std::string line(text_of(unit.name));
        for (const std::int16_t* value : unit_values(unit)) line += " " + std::to_string(*value);
        line += " " + std::string(text_of(unit.tech_name));
        lines.push_back(line);
    }
    return lines;
}

using unit_editor_fn =
    std::function<void(std::span<unit_rec> units, const std::function<void()>& save)>;

// A game folder that is the current folder, holding the generated saved
// game as ZORIL0.SVE, and a model holding the generated rules.
class SavedGameFlow : public ::testing::Test {
protected:
    // Shared by the rules, the saved game and the units a test expects: all are generated from it,
    // so a different seed in one place would make the comparisons meaningless.
    static constexpr std::uint32_t seed = 7;

    // The region must be loaded before decode_rules can fill the model from it. The rules' units
    // are noted here, before a saved game is opened, as the state each run must leave behind.
    SavedGameFlow() {
        testing::load_region(model, rules.region);
        decode_rules(model);
        rules_units = units_text(model.unit_table);
        fixture::fixture_options options;
        options.seed = seed;
        original = fixture::build_saved_game(options);
        folder.write("ZORIL0.SVE", original);
    }

    // Runs the Saved Game operation: the keys go to the file-name form, the
    // editor stands in for the unit editor.
    void run(const std::vector<key_event>& keys, const unit_editor_fn& editor = {}) {
        // May be called several times in one test, but `messages` and `editor_runs` add up over
        // the calls, so a test that loops must reset them itself.
        scripted_keys script;
        for (const key_event& k : keys) script.add(k);
        const auto region_before = testing::region_of(model);
        // The three steps in order: show the form, tell a problem, edit the units. The initializer
        // is positional, so their order matters. The form step feeds the scripted keys to the real
        // form code.
        saved_game_steps steps{
            [&](const screen::form_layout& form) { return screen::run_form(form, grid, script); },
            [&](const problem& why) { messages.push_back(problem_line(why)); },
            [&](std::span<unit_rec> units, std::span<unit_rec> on_disk,
                const std::string& file_name, const std::function<void()>& save) {
                EXPECT_EQ(units_text(on_disk), units_text(units));  // nothing edited yet
                ++editor_runs;
                file_in_editor = file_name;
                // Noted before the test's own editor runs, so it holds the units as they were
                // handed over, without that editor's changes. With no editor given, the step
                // returns at once, like a user who leaves without saving.
                units_in_editor = units_text(units);
                if (editor) editor(units, save);
            },
        };
        // `saved_game_name` goes in as the offer and comes back as the name the user accepted,
        // even when that file is then refused.
        note = edit_saved_game(model, saved_game_name, steps);
        EXPECT_TRUE(script.empty());
        // Whatever happened, the rules are as they were.
        EXPECT_EQ(testing::region_of(model), region_before);
        // Checked after each run, whether the editor saved, left or did not open: a saved game's
        // units must not stay behind in the rules' table.
        EXPECT_EQ(units_text(model.unit_table), rules_units);
    }

    std::vector<std::uint8_t> saved_game() const { return folder.read("ZORIL0.SVE"); }

    const testing::generated rules = testing::generate(seed);
    // `here` is built from this folder's path, so the folder must be declared first; it is then
    // also destroyed after `here`.
    testing::temp_folder folder;
    testing::current_folder here{folder.path()};
    rules_model model;
    std::vector<std::string> rules_units;
    std::vector<std::uint8_t> original;
    grid_surface grid;
    std::vector<std::string> messages;
    // Differs in case from ZORIL0.SVE on disk, so a run that accepts the offer also goes through
    // the search that ignores case.
    std::string saved_game_name = "zoril0.sve";
    std::string note;  // what the description line is to show afterwards
    int editor_runs = 0;
    std::string file_in_editor;
    std::vector<std::string> units_in_editor;
};

TEST_F(SavedGameFlow, EscapeInTheNameFormOpensNoFile) {
    // The offered name leads nowhere: had it been opened, a message would say so.
    saved_game_name = "missing.sve";
    // The 'x' changes the field before Escape, so the last check also shows that a cancelled edit
    // does not reach the offered name.
    run({key_event::character('x'), key(key_code::escape)});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(editor_runs, 0);
    EXPECT_EQ(saved_game_name, "missing.sve");
}

struct refused_file_case {
    const char* name;
    std::size_t size;  // of the file written as the saved game; 0: no file
    std::string message;
};

// SavedGameFlow is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SavedGameRefusedFile : public SavedGameFlow,
                             public ::testing::WithParamInterface<refused_file_case> {};

// Replaces the good saved game by its first `size` bytes, or by no file at all for 0, then enters
// its name. `size` must not exceed the length of `original`, since the copy takes an iterator
// range from it.
TEST_P(SavedGameRefusedFile, IsReportedAndOpensNoEditor) {
    const refused_file_case& c = GetParam();
    std::filesystem::remove(folder / "ZORIL0.SVE");
    std::vector<std::uint8_t> bytes(original.begin(),
                                    original.begin() + static_cast<std::ptrdiff_t>(c.size));
    if (c.size > 0) folder.write("ZORIL0.SVE", bytes);

    // The typed case differs from the file's, which shows whose name a message uses: the typed one
    // when no file is found, the disk's own once there is one.
    run(cleared_then_typed("Zoril0.sve", key_code::enter));

    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_EQ(editor_runs, 0);
    EXPECT_EQ(saved_game_name, "Zoril0.sve");
    if (c.size > 0) {
        EXPECT_EQ(saved_game(), bytes);
    }
}

// The limit is 9920 bytes, so 9919 is the longest file refused for its length. 4000 bytes end
// before the unit block even begins at 8968, and get the same message.
INSTANTIATE_TEST_SUITE_P(
    cases, SavedGameRefusedFile,
    ::testing::Values(refused_file_case{"missing", 0, "Zoril0.sve: No such file or directory"},
                      refused_file_case{"one_byte_short", saved_game_min_size - 1,
                                        "ZORIL0.SVE: not a saved game (shorter than 9920 bytes)"},
                      refused_file_case{"ends_before_the_block", 4000,
                                        "ZORIL0.SVE: not a saved game (shorter than 9920 bytes)"}),
    case_name<refused_file_case>);

// Files that hold a saved game's bytes, or lead to one that must not be
// written, are refused by the same rule as APPLY's; F10 can then write
// nowhere but into a saved game.
TEST_F(SavedGameFlow, FilesThatAreNoSavedGameAreRefusedBeforeTheEditorOpens) {
    // A byte-for-byte copy of a good saved game, so nothing but its name can get it refused.
    folder.write("ZORIL0.BAK", original);
    folder.write("ZOR.EXE", fixture::build_game_exe({}));
    // The link gives the game program a saved game's name, so this refusal cannot rest on the
    // name.
    std::filesystem::create_hard_link(folder / "ZOR.EXE", folder / "GAME.SVE");
    std::vector<std::uint8_t> nameless = original;
    // A NUL as the first byte empties unit 9's name. One empty name is enough for the file to be
    // refused.
    nameless[record_at(9, 0)] = 0;
    folder.write("NAMELESS.SVE", nameless);
    const struct {
        const char* typed;
        std::string message;
    } cases[] = {
        {"zoril0.bak", "ZORIL0.BAK: not a saved game (a backup: its name ends in .BAK)"},
        {"zor.exe", "ZOR.EXE: the game program, not a saved game"},
        {"game.sve", "GAME.SVE: the game program, not a saved game"},
        {"nameless.sve",
         "NAMELESS.SVE: not a saved game (no unit names at byte 8968, where a saved game keeps "
         "them)"},
    };
    // Each accepted name becomes the next round's offer, and cleared_then_typed deletes ten
    // characters. "zoril0.bak", "zor.exe" and "game.sve" fit within that; "nameless.sve" has
    // twelve and therefore must stay last, or the DELs must grow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto before = folder.entries();
        messages.clear();
        editor_runs = 0;
        run(cleared_then_typed(c.typed, key_code::enter));
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(editor_runs, 0);
        // The same entries as before mean that a refusal leaves no backup or other new file.
        EXPECT_EQ(folder.entries(), before);
    }
    EXPECT_EQ(folder.read("ZORIL0.BAK"), original);
    EXPECT_EQ(saved_game(), original);
}

TEST_F(SavedGameFlow, EditorWorksOnTheSavedUnitsAndSavingWritesOnlyTheirBytes) {
    const auto saved_units = fixture::make_saved_units([] {
        fixture::fixture_options options;
        options.seed = seed;
        return options;
    }());
    // Unit 5 must start with a real tech, or setting it to none below would change nothing and
    // prove nothing.
    ASSERT_LT(saved_units[5].values[unit_tech_value], tech_none_from);

    run({key(key_code::enter)}, [](std::span<unit_rec> units, const std::function<void()>& save) {
        units[3].atk = static_cast<std::int16_t>(units[3].atk + 1);
        units[5].tech = tech_none;
        set_text(units[5].tech_name, "None");
        save();
    });

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(editor_runs, 1);
    EXPECT_EQ(file_in_editor, "ZORIL0.SVE");  // the editor names the file as it is on disk
    // The editor saw the saved game's units, unit 17's whole name included.
    std::vector<std::string> expected_units;
    // The expected lines come from the generator's own data, not from the decoder under test. The
    // saved game stores just a tech number, so its name is looked up in the rules.
    for (const fixture::fixture_unit& unit : saved_units) {
        std::string line = unit.name;
        for (std::uint8_t value : unit.values) line += " " + std::to_string(value);
        expected_units.push_back(
            line + " " + testing::expected_tech_name(rules.rules, unit.values[unit_tech_value]));
    }
    EXPECT_EQ(units_in_editor, expected_units);

    std::vector<std::uint8_t> expected = original;
    // Byte 20 of a record is the low byte of atk. The cast wraps as the file does: an atk of 255
    // raised to 256 would be stored as 0, with the high byte left alone.
    expected[record_at(3, 20)] = static_cast<std::uint8_t>(expected[record_at(3, 20)] + 1);
    // No tech is stored as FF FF: the low byte is 255 and the high byte follows as FF, since 255
    // is not below 67.
    expected[record_at(5, 32)] = 0xFF;
    expected[record_at(5, 33)] = 0xFF;
    EXPECT_EQ(saved_game(), expected);
    // The backup holds the bytes from before the save, and the returned note names both files.
    EXPECT_EQ(folder.read("ZORIL0.SVE.BAK"), original);
    EXPECT_EQ(note, "Backup of ZORIL0.SVE written to ZORIL0.SVE.BAK");
}

// The editor changes a unit but does not call save(), the one way its work reaches the file. The
// common checks in run() also show that the edit does not remain in the rules' table.
TEST_F(SavedGameFlow, LeavingTheEditorWithoutSavingWritesNothing) {
    run({key(key_code::f10)}, [](std::span<unit_rec> units, const std::function<void()>&) {
        units[0].atk = 99;  // reached the table before ESC
    });
    EXPECT_EQ(editor_runs, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(saved_game(), original);
}

TEST_F(SavedGameFlow, FailedWriteIsReported) {
    run({key(key_code::enter)},
        [this](std::span<unit_rec> units, const std::function<void()>& save) {
            // The file was there when the editor opened and is gone by the time save() is called.
            // The failure comes back as a message, and the file must not be created anew under
            // either spelling.
            std::filesystem::remove(folder / "ZORIL0.SVE");
            units[0].atk = 99;
            save();
        });
    EXPECT_EQ(messages, std::vector<std::string>{"ZORIL0.SVE: No such file or directory"});
    EXPECT_FALSE(folder.exists("ZORIL0.SVE"));
    EXPECT_FALSE(folder.exists("zoril0.sve"));
}

// Builds its own steps instead of calling run(): the exception would leave run() before its checks
// of the rules' units, so they are made here after EXPECT_THROW has caught it.
TEST_F(SavedGameFlow, EditorThatThrowsStillLeavesTheRulesUnits) {
    scripted_keys script{key(key_code::enter)};
    saved_game_steps steps{
        [&](const screen::form_layout& form) { return screen::run_form(form, grid, script); },
        [&](const problem& why) { messages.push_back(problem_line(why)); },
        [](std::span<unit_rec> units, std::span<unit_rec>, const std::string&,
           const std::function<void()>&) {
            units[0].atk = 99;
            throw std::runtime_error("editor failed");
        },
    };
    EXPECT_THROW(edit_saved_game(model, saved_game_name, steps), std::runtime_error);
    EXPECT_EQ(units_text(model.unit_table), rules_units);
    EXPECT_EQ(saved_game(), original);
}

}  // namespace
}  // namespace zor
