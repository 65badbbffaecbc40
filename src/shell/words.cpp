/*
 * Turns the plain results and failures of reads, writes, imports, history moves and recovery into
 * the sentences the user reads. A failure enters at problem_line, which words the rules text and
 * history kinds itself and hands the rest to write_failure_line, which in turn asks reason_of;
 * problem_words and its relatives add line ends, hints and totals. When the program ran with -C,
 * the from_start functions must rewrite the names before the wording, because the wording prints
 * names as it finds them. Nothing here keeps state between calls.
 */
#include "shell/words.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "files/file_descriptor.h"
#include "files/file_limits.h"
#include "files/history_store.h"
#include "files/named_file_read.h"
#include "files/rules_diff.h"
#include "files/write_journal.h"
#include "platform/entry_facts.h"
#include "platform/local_time.h"
#include "rules/rules_region.h"
#include "rules/rules_tables.h"
#include "rules/rules_text_cells.h"
#include "rules/value_checks.h"
#include "screen/help_keys.h"

namespace zor {
namespace {

// A file's name as it reaches the terminal: as the user finds it, escaped.
std::string name_words(const file_name& name) { return printable_name(name.shown()); }

// "NAME: text", as the game's own file errors read.
std::string file_error_text(const file_name& name, std::string_view text) {
    // Only the name is escaped. The text goes in as it is, so a caller that puts a name or a
    // file's content into it must escape that part first, as write_failure_line does with the
    // backup's name.
    return name_words(name) + ": " + std::string(text);
}

// What stands under a name where a file should: "a folder".
std::string entry_kind_words(entry_kind kind) {
    // The switch has no default, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. The last enumerator breaks out to the return below, which also serves
    // a value outside the enumeration. Other switches in this file follow the same pattern.
    switch (kind) {
        case entry_kind::file:
            return "a file";
        case entry_kind::folder:
            return "a folder";
        case entry_kind::symbolic_link:
            return "a symbolic link";
        case entry_kind::fifo:
            return "a FIFO";
        case entry_kind::socket:
            return "a socket";
        case entry_kind::device:
            break;
    }
    return "a device";
}

// "A, B, C": each name escaped.
std::string listed_names(const std::vector<file_name>& names) {
    std::string text;
    for (const file_name& name : names) text += (text.empty() ? "" : ", ") + name_words(name);
    return text;
}

// A name refused because several files match it in other cases and none
// exactly: "NAME: no file has exactly this name, but 2 do in other cases:
// A, B; type the one you mean", each seen from where the name is.
std::string case_matches_words(const file_name& name, const std::vector<std::string>& others) {
    std::vector<file_name> matches;
    for (const std::string& match : others) {
        matches.emplace_back(match);
        matches.back().start = name.start;
    }
    // The wording is fixed in the plural. It fits because a single match in another case is taken
    // as the file meant, as the help text says, and only several lead to this refusal.
    return name_words(name) + ": no file has exactly this name, but " +
           std::to_string(matches.size()) + " do in other cases: " + listed_names(matches) +
           "; type the one you mean";
}

// Names the kind of file that was expected, for the messages about files that are too large. The
// return after the switch gives the widest name, so a value outside the enumeration still makes a
// readable sentence.
std::string_view kind_words(file_kind what) {
    switch (what) {
        case file_kind::game_program:
            return file_kinds::game_program;
        case file_kind::saved_game:
            return file_kinds::saved_game;
        case file_kind::rules_text:
            return file_kinds::rules_text;
        case file_kind::rules_data:
            return file_kinds::rules_data;
        case file_kind::any_rules:
            return file_kinds::any_rules;
    }
    return file_kinds::any_rules;
}

// Gives only the clause after "NAME: ", without the name and without a line break. It is the last
// stop for a problem: a kind with no case here, in write_failure_line or in problem_line ends up
// as a name, a colon and nothing more, so a new kind needs a case in one of the three.
std::string reason_of(const problem& p) {
    switch (p.kind) {
        case problem_kind::system_error:
            return error_reason(p.error_number);
        case problem_kind::too_large:
            return too_large_text(kind_words(p.what), p.size);
        case problem_kind::too_large_input:
            return too_large_input_text(kind_words(p.what));
        case problem_kind::too_short:
            // The size is that of the file read, so one of 100 bytes gives "a rules data file
            // holds 4768 bytes, this one 100; nothing was loaded".
            return "a rules data file holds 4768 bytes, this one " + std::to_string(p.size) +
                   "; nothing was loaded";
        case problem_kind::not_rules_data:
            return "not a rules data file (it does not begin with the rules region)";
        case problem_kind::not_rules_text:
            return "not a rules text (it holds bytes no text holds); IMPORT reads the text "
                   "EXPORT writes";
        case problem_kind::region_cut_short:
            return "rules region is cut short";
        case problem_kind::no_rules_found:
            return "no rules found (not a rules text, a rules data file, a game program or a "
                   "saved game)";
        case problem_kind::saved_game_base:
            return "a saved game holds only unit values, no base for the rest; name a version "
                   "(@N), a rules text, a SAVE file or a game program";
        default:
            return "";
    }
}

// Most of these are clauses to stand after "NAME: ". The one for game_program is used as a whole
// message without a name in front, and write_failure_line singles it out for that. Keep the two
// forms apart when adding a refusal.
std::string_view refusal_words(target_refusal refusal) {
    switch (refusal) {
        case target_refusal::game_program:
            return messages::game_program_refused;
        case target_refusal::history:
            return "is zoredit's history of versions; zoredit does not overwrite it; name another "
                   "file";
        case target_refusal::backup:
            return "is a backup; zoredit does not overwrite it; name another file";
        case target_refusal::backup_name:
            return "a name ending in .BAK is kept for zoredit's backups; name another file";
        case target_refusal::saved_game:
            return "is a saved game; zoredit does not overwrite it; name another file";
        case target_refusal::saved_game_is_program:
            return "the game program, not a saved game";
        case target_refusal::saved_game_is_backup:
            return "not a saved game (a backup: its name ends in .BAK)";
        case target_refusal::saved_game_too_short:
            return "not a saved game (shorter than 9920 bytes)";
        case target_refusal::saved_game_without_names:
            return "not a saved game (no unit names at byte 8968, where a saved game keeps them)";
    }
    return "";
}

// Whole sentences with a capital and a full stop, because write_failure_line sets them after a
// sentence that has already ended.
std::string_view advice_words(change_advice advice) {
    switch (advice) {
        case change_advice::start_again:
            return "Quit and start zoredit again to edit the new file.";
        case change_advice::run_again:
            return "Run the command again on the new file.";
        case change_advice::open_again:
            break;
    }
    return "Open it again to edit the new file.";
}

// Each state reads its own fields: p.entry matters only when the thing under the journal's name is
// no journal, and p.owner only when another user left it. The way out differs too: remove the
// thing, ask its owner, or simply start zoredit in that folder.
std::string journal_words(const problem& p) {
    // The journal stands beside the file, so it is named as the file is.
    const std::string journal = name_words(p.file.beside(journal_name));
    switch (p.journal) {
        case journal_state::not_a_journal:
            // A folder needs rmdir where the other kinds take rm, so the command shown follows the
            // kind of entry found.
            return journal + " in its folder is " + entry_kind_words(p.entry) +
                   ", not a journal of zoredit's; remove it (" +
                   (p.entry == entry_kind::folder ? "rmdir " : "rm ") + journal +
                   ") to write there";
        case journal_state::another_users:
            return "an unfinished write by another user (" + owner_name(file_owner{p.owner}) +
                   ") left " + journal +
                   " in its folder; they must start zoredit in that folder to undo it";
        case journal_state::ours:
            break;
    }
    return "an unfinished write left " + journal +
           " in its folder; start zoredit in that folder to undo it";
}

// After a failed write in place whose old bytes did not all go back.
constexpr std::string_view left_torn_words =
    "; the old bytes could not all be put back: start zoredit again in its folder to undo the "
    "write";

// The safe write's own reasons to stop, without the backup note.
std::string write_failure_line(const problem& p) {
    // The names are built before the switch for every kind, also for those that have no backup to
    // speak of; only the cases about a backup print the second one.
    const std::string name = name_words(p.file);
    // The backup stands beside the file, so it is named from where the
    // file is named from, as backup_note names it.
    const std::string backup = name_words(p.file.beside(p.backup));
    // The common start of the messages about a backup's name. With a folder in the way it reads
    // "ZORIL0.SVE: ZORIL0.SVE.BAK, the name of its backup, is a folder; nothing was written".
    const std::string backup_stops = name + ": " + backup + ", the name of its backup, ";
    switch (p.kind) {
        case problem_kind::read_only:
            return name + ": the file is read-only (chmod u+w " + name +
                   " to allow it); nothing was written";
        case problem_kind::folder_locked:
            return name + " is being written by another zoredit; nothing was written";
        case problem_kind::changed_on_disk:
            return name + " changed on disk since zoredit read it; nothing was written. " +
                   std::string(advice_words(p.advice));
        case problem_kind::backup_not_a_file:
            return backup_stops + "is " + entry_kind_words(p.entry) + "; nothing was written";
        case problem_kind::backup_is_the_file:
            return backup_stops + "is another name of the file itself; nothing was written";
        case problem_kind::backup_not_ours:
            return backup_stops + "belongs to " + owner_name(file_owner{p.owner}) +
                   ", neither to you nor to the file's owner; nothing was written (move it "
                   "away to let zoredit make the backup)";
        case problem_kind::backup_not_written:
            return file_error_text(p.file, "no backup could be written to " + backup + " (" +
                                               error_reason(p.error_number) +
                                               "); nothing was written");
        case problem_kind::backup_name_reserved:
            return name + ": its backup would be " + backup +
                   ", the name kept for ZOR.EXE's backup (rename the file to change it); "
                   "nothing was written";
        case problem_kind::journal_left:
            return file_error_text(p.file, journal_words(p));
        // Here the new bytes did reach the file, but the journal could still have undone them at a
        // later start, so the write was reversed. When left_torn is set the reversal was itself
        // incomplete, and the added words send the user to the recovery at the next start.
        case problem_kind::journal_not_cleared:
            return file_error_text(p.file, std::string(journal_name) +
                                               " could not be made void after the write (" +
                                               error_reason(p.error_number) +
                                               "), so the write was taken back") +
                   std::string(p.left_torn ? left_torn_words : "");
        case problem_kind::not_in_batch_folder:
            return file_error_text(p.file, "not in the folder of the files written with it");
        case problem_kind::not_written_unhistoried:
            return name + ": nothing was written";
        case problem_kind::target_refused:
            if (p.refusal == target_refusal::game_program)
                return std::string(refusal_words(p.refusal));
            return file_error_text(p.file, refusal_words(p.refusal));
        default:
            // Plain read and write failures arrive here. left_torn matters for a write that
            // stopped halfway in the file itself; for other failures the reason stands alone,
            // without a claim about the file's bytes.
            return file_error_text(p.file, reason_of(p)) +
                   std::string(p.left_torn ? left_torn_words : "");
    }
}

// Forms the plural by adding an s to the end, so the noun must be one that takes it there. "more
// error" with 3 gives "3 more errors", with 1 "1 more error", and a count of 0 takes the plural as
// well: "0 values".
std::string counted(std::size_t count, std::string_view one) {
    std::string text = std::to_string(count) + " ";
    text += one;
    if (count != 1) text += 's';
    return text;
}

// The offset appears a second time inside a command that can be typed as shown. Unlike most
// helpers here it brings its own line break, so problem_words can simply append one hint after
// another.
std::string hint_line(std::int64_t offset) {
    const std::string number = std::to_string(offset);
    return "The rules seem to be at offset " + number + "; try: zoredit " + number + "\n";
}

// Shows the stored seconds in the user's local time, so the same version can carry another hour
// when read in another time zone.
std::string time_text(std::int64_t seconds) {
    const std::tm local = local_time_of(seconds);
    // The format needs 16 characters for a year of four digits, as in "2026-12-17 14:05", and one
    // for the terminating null. A longer format must still fit in the 32, because strftime leaves
    // the buffer's content undefined when it does not.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// A state as HISTORY and the moves name it: "version 3 (IMPORT C.TOML,
// 2026-12-17 14:05)".
std::string state_text(std::int64_t number, std::string_view label, std::int64_t time) {
    // The label is escaped here, so callers pass it raw; escaping it before the call would do it
    // twice.
    return "version " + std::to_string(number) + " (" + printable_name(label) + ", " +
           time_text(time) + ")";
}

std::string state_text(const history_state& state) {
    return state_text(state.number, state.label, state.time);
}

// The history kept beside a file, named from where the file is named from.
file_name history_beside(const file_name& file) { return file.beside(history_file_name); }

// The problem names the file the versions belong to, but the message is to begin with the
// history's name. For a problem about ZOR.EXE the line therefore starts with "ZOREDIT.HIS: ", seen
// from the same folder as ZOR.EXE.
std::string history_error(const problem& p, std::string_view text) {
    return file_error_text(history_beside(p.file), text);
}

// What the facts of a history's trouble say, beyond its kind: "its
// tables are not those of a history"; empty when they say nothing.
std::string history_fact_words(const history_facts& f) {
    // An empty result is a meaningful answer: it tells history_trouble_words that no fact is known
    // and that the system's error number has to explain the trouble.
    switch (f.fact) {
        case history_fact::none:
            return {};
        case history_fact::library_words:
            return f.detail;
        case history_fact::names_in_other_cases:
            return case_matches_words(file_name(std::string(history_file_name)), f.names);
        case history_fact::not_ours:
            // The number 0 is what SQLite gives a database whose application id was never set, so
            // it reads as "no application"; any other number here is taken as the mark of another
            // program.
            return std::string("not a history of zoredit (a SQLite database of ") +
                   (f.number == 0 ? "no application" : "another program") + ")";
        case history_fact::other_layout:
            // f.number is the layout found in the file and f.reads the one this program
            // understands; swapping them would turn the advice round.
            return "its layout is version " + std::to_string(f.number) + ", this zoredit reads " +
                   std::to_string(f.reads);
        case history_fact::other_tables:
            return "its tables are not those of a history";
        case history_fact::counter_missing:
            return "its counter is missing";
        case history_fact::unknown_move:
            return "a move of no known kind";
        case history_fact::earlier_format_kept:
            return "in the earlier format, and " + printable_name(f.name) +
                   " is already there to take it; move that away to carry it over";
        case history_fact::replaced_while_opened:
            return "replaced while it was opened; try again";
        case history_fact::version_not_kept:
            break;
    }
    return "no version " + std::to_string(f.number) + " of " + printable_name(f.name) + " is kept";
}

// Why the history named in the problem could not be used: "ZOREDIT.HIS:
// reason", for a damaged one "ZOREDIT.HIS is damaged: DETAIL; versions are
// not kept in it; move it away to start a new one".
std::string history_trouble_words(const problem& p) {
    // The name comes from p.history, not from p.file, so whoever reports such a problem must fill
    // it. The facts are read by trouble: detail holds the owner's name for foreign_owner, and
    // entry tells what was found for not_regular.
    const std::string name = name_words(p.history);
    const history_facts& facts = p.trouble_facts;
    switch (p.trouble) {
        case history_trouble::damaged:
            return name + " is damaged: " + history_fact_words(facts) +
                   "; versions are not kept in it; move it away to start a new one";
        case history_trouble::foreign_owner:
            return name + " belongs to " + facts.detail +
                   ", not to you; versions are not kept in it (move it away, or ask " +
                   facts.detail + " to, for a history of your own)";
        case history_trouble::read_only:
            return name + " is read-only (chmod u+w " + name +
                   " to allow it); versions are not kept in it";
        case history_trouble::not_regular:
            return name + " is " + entry_kind_words(facts.entry) +
                   ", not a history; versions are not kept (remove it: " +
                   (facts.entry == entry_kind::folder ? "rmdir " : "rm ") + name + ")";
        case history_trouble::system_error:
            break;
    }
    // A known fact is more exact than an error number, so it goes first. The system's text is used
    // only when the facts say nothing.
    if (const std::string said = history_fact_words(facts); !said.empty())
        return name + ": " + said;
    return name + ": " + std::strerror(p.error_number);
}

// A value a rules text gives, or the game holds, as the text would give it.
std::string value_words(const text_value& v) {
    // A number is given back as its text, without quotes. A text is escaped and quoted here, while
    // game_text leaves both to quoted_text. The other form has nothing to show, and its words are
    // chosen to fit in a sentence, as in "format of that kind is not one this zoredit reads".
    switch (v.form) {
        case value_form::number:
            return v.text;
        case value_form::text:
            return '"' + printable_name(v.text) + '"';
        case value_form::game_text:
            return quoted_text(v.text);
        case value_form::other:
            break;
    }
    return "of that kind";
}

// "; did you mean "A", "B" or "C"?", or nothing when no name is nearest.
std::string did_you_mean(const std::vector<std::string>& nearest) {
    if (nearest.empty()) return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < nearest.size(); ++i) {
        // The last name is joined with "or", the earlier ones with commas. For three names, i = 1
        // adds ", " and i = 2 adds " or "; for two, i = 1 is already the last and adds " or " at
        // once; a single name gets no joint.
        if (i > 0) text += i + 1 == nearest.size() ? " or " : ", ";
        text += value_words({value_form::text, nearest[i]});
    }
    return text + "?";
}

// One record of the table whose key a rules text names: "unit".
std::string table_noun(std::string_view key) {
    // A key that is in no table is returned unchanged, so the message still says something about
    // what the file wrote. The result is singular; fault_words adds the s where it counts several.
    for (const rules_table_info& table : rules_tables)
        if (table.key == key) return std::string(table.noun);
    return std::string(key);
}

// What is wrong, after the place and the record.
std::string fault_words(const rules_text_error& e) {
    // The same fields mean different things from fault to fault. number is a position in
    // advances_differ, a count in advances_too_many and name_ambiguous, a line in record_twice and
    // a trait's number in trait_unknown; limit is mostly the highest value allowed but a count for
    // advances_too_many. Check what the reader of the rules text stores before using either in a
    // new case.
    const std::string number = std::to_string(e.number);
    const std::string limit = std::to_string(e.limit);
    const std::string key = printable_name(e.key);
    const std::string value = value_words(e.value);
    const std::string other_rules = ": the file was made for other rules";
    switch (e.fault) {
        case rules_text_fault::not_ascii:
            return "a character beyond ASCII may stand only in a comment (in a string, write it "
                   "as \\u00E9)";
        case rules_text_fault::syntax:
            return printable_name(e.detail);
        case rules_text_fault::format_missing:
            return "format = 1 is missing (is this a rules text of zoredit?)";
        case rules_text_fault::format_unknown:
            return "format " + value + " is not one this zoredit reads (it reads format " +
                   std::to_string(rules_text_format) + ")";
        case rules_text_fault::unknown_key:
            return "unknown key \"" + key + "\"";
        case rules_text_fault::advances_not_list:
            return "advances must be a list of the advance names";
        case rules_text_fault::advances_differ:
            // A value without a form means the file's list ends before this advance. The text then
            // reads "advance 5 is missing here, "NAME" there" instead of quoting a name that was
            // never given.
            return "advances differ from ZOR.EXE's (advance " + number + " is " +
                   (e.value.form == value_form::other ? std::string("missing") : value) +
                   " here, " + value_words(e.expected) + " there)" + other_rules;
        case rules_text_fault::advances_too_many:
            return "advances list " + number + " names, ZOR.EXE " + limit + other_rules;
        case rules_text_fault::table_not_list:
            return e.table + " must be a list of records";
        case rules_text_fault::record_not_table:
            return e.table + " record " + number + " must be a table { name = ..., ... }";
        case rules_text_fault::record_without_name:
            return e.table + " record " + number + " has no name";
        case rules_text_fault::index_out_of_range:
            // Both ends are allowed. With a limit of 50 an index of 50 passes and 51 gives "index
            // 51 is not 0 to 50".
            return "index " + value + " is not 0 to " + limit;
        case rules_text_fault::index_other_record:
            return "record " + number + " is " + value_words(e.expected);
        case rules_text_fault::name_unknown:
            return "no " + table_noun(e.table) + " of that name" + did_you_mean(e.nearest);
        case rules_text_fault::name_ambiguous:
            return number + " " + table_noun(e.table) + "s have that name; give its index too";
        case rules_text_fault::record_twice:
            return "given twice (first on line " + number + ")";
        case rules_text_fault::was_not_table:
            return "was must be a table { key = value, ... } of the values the record replaces";
        case rules_text_fault::was_key_not_set:
            return "was gives " + key + ", a key the record does not set";
        case rules_text_fault::was_not_number:
            return "was " + key + " " + value + " must be a whole number, as " + key + " is";
        case rules_text_fault::was_not_text:
            return "was " + key + " " + value + " must be a text, as " + key + " is";
        case rules_text_fault::not_whole_number:
            return key + " must be a whole number (0 to " + limit + ")";
        case rules_text_fault::below_zero:
            return key + " " + value + " is below 0";
        case rules_text_fault::above_limit:
            return key + " " + value + " is above " + limit;
        case rules_text_fault::tech_not_text:
            return "tech must be a text: an advance name or \"None\"";
        case rules_text_fault::no_such_advance:
            return "no advance named " + value;
        case rules_text_fault::trait_not_held:
            return "has no " + key;
        case rules_text_fault::trait_unknown:
            // Here e.number selects the trait whose allowed words are listed. It must not be
            // negative: the cast to an unsigned type would turn -1 into a huge number.
            return key + " " + value + " is none of " +
                   trait_words(static_cast<std::size_t>(e.number), true);
    }
    return {};
}

// "FILE:LINE: " where a rules text's fault or conflict stands.
std::string text_place(const std::string& file, std::uint32_t line) {
    // Ends with the colon and no space, so that rules_text_error_line can put a column directly
    // behind it: "C.TOML:12:" becomes "C.TOML:12:5:".
    return printable_name(file) + ":" + std::to_string(line) + ":";
}

// A rules text's errors or conflicts, a line each, without line breaks.
std::vector<std::string> rules_text_lines(const problem& p) {
    // Both lists are read whatever the problem's kind, errors first. problem_line relies on that
    // order when it shows only the first line.
    std::vector<std::string> lines;
    for (const rules_text_error& e : p.text_errors) lines.push_back(rules_text_error_line(e));
    for (const rules_text_conflict& c : p.conflicts) lines.push_back(rules_text_conflict_line(c));
    return lines;
}

// How a file changed since a write to it was cut off.
std::string change_words(const recovery_report& r) {
    switch (r.change) {
        case file_change::length:
            // A length that differs from both sizes cannot come from the cut-off write alone. With
            // an old size of 1000 and a new one of 1200, a file of 900 bytes gives "it is 900
            // bytes long, where the write left 1000 or 1200".
            return "it is " + std::to_string(r.size) + " bytes long, where the write left " +
                   std::to_string(r.old_size) + " or " + std::to_string(r.new_size);
        case file_change::unreadable:
            return "it could not be read back (" + error_reason(r.error_number) + ")";
        case file_change::byte:
            break;
    }
    return "byte " + std::to_string(r.offset) +
           " holds neither what the write replaced nor what it wrote";
}

// DIFF's name for ZOR.EXE's rules as zoredit read them: "ZOR.EXE (now)",
// unescaped: the headers escape their sides.
std::string program_side(const file_name& program) {
    return program.shown() + std::string(diff_side_now);
}

std::string line_after_name(std::string_view before, const file_name& name) {
    return std::string(before) + name_words(name) + "\n";
}

}  // namespace

// One line without a line break at the end, for callers that put it in a sentence, on a screen
// line or before breaks of their own. The kinds listed here need more than a name and a reason;
// the others leave the switch and are worded by write_failure_line.
std::string problem_line(const problem& p) {
    switch (p.kind) {
        case problem_kind::tables_not_located:
            return "Could not locate tables";
        case problem_kind::rules_text_errors:
        case problem_kind::rules_text_conflicts: {
            const std::vector<std::string> lines = rules_text_lines(p);
            // Only the first error or conflict fits in one line; problem_words shows more of them.
            // The test for an empty list matters because front() on an empty vector is undefined.
            return lines.empty() ? std::string() : lines.front();
        }
        case problem_kind::name_ambiguous:
            return case_matches_words(p.file, p.details);
        case problem_kind::history_unusable:
            return history_trouble_words(p);
        case problem_kind::versions_not_kept:
            // This is a consequence added to the history's trouble, not a failure of the write
            // itself. A single file is named; several are only counted, as in "the versions of the
            // 3 files this write replaces are not kept".
            return history_trouble_words(p) +
                   (p.files == 1 ? "; the version of " + name_words(p.file) +
                                       " this write replaces is not kept"
                                 : "; the versions of the " + std::to_string(p.files) +
                                       " files this write replaces are not kept");
        case problem_kind::nothing_to_undo:
            return name_words(p.file) + ": nothing to undo in " +
                   name_words(history_beside(p.file));
        case problem_kind::nothing_to_redo:
            return name_words(p.file) + ": nothing to redo in " +
                   name_words(history_beside(p.file));
        case problem_kind::version_missing:
            return history_error(
                p, "no version @" + std::to_string(p.version) + " of " + name_words(p.file));
        case problem_kind::version_without_rules:
            return history_error(p, state_text(p.version, p.version_label, p.version_time) +
                                        " of " + name_words(p.file) +
                                        " holds no rules; nothing was written");
        default:
            break;
    }
    // Only kinds that left the switch get here, so the note about a backup is added to write and
    // read failures and to none of the kinds answered above.
    std::string line = write_failure_line(p);
    // A failure after the backup was made says so: the user may want it.
    if (p.written == written_state::backup_made) line += ". " + backup_note(p.file, p.backup);
    return line;
}

// The full message with its line ends. Unlocated tables are followed by one hint for each offset
// found; rules text faults get a line each, up to a limit; most other problems end with an empty
// line, while having nothing to undo or redo ends with a single break.
std::string problem_words(const problem& p) {
    if (p.kind == problem_kind::tables_not_located) {
        std::string text = problem_line(p) + "\n";
        for (const std::int64_t offset : p.hints) text += hint_line(offset);
        return text;
    }
    if (p.kind == problem_kind::rules_text_errors || p.kind == problem_kind::rules_text_conflicts) {
        const char* more =
            p.kind == problem_kind::rules_text_errors ? "more error" : "more conflict";
        const std::vector<std::string> lines = rules_text_lines(p);
        std::string text;
        // Shows at most errors_shown lines, so a badly broken file does not flood the screen. If
        // three are left over, the closing line reads "... and 3 more errors".
        for (std::size_t i = 0; i < lines.size() && i < errors_shown; ++i) text += lines[i] + "\n";
        if (lines.size() > errors_shown)
            text += "... and " + counted(lines.size() - errors_shown, more) + "\n";
        return text;
    }
    // Nothing is wrong with a file when there is nothing to move to.
    if (p.kind == problem_kind::nothing_to_undo || p.kind == problem_kind::nothing_to_redo)
        return problem_line(p) + "\n";
    return problem_line(p) + "\n\n";
}

std::string start_of(const std::vector<std::string>& folders) {
    // Each -C changes into its folder from the one before; an absolute one
    // starts again from the root.
    std::filesystem::path start;
    // Joining works on the text alone and looks at no disk. "a" then "b" gives "a/b", "a" then
    // "/srv" gives "/srv", and no folder at all leaves the start empty.
    for (const std::string& folder : folders) start /= folder;
    return start.string();
}

// The result is not escaped. It goes back into fields that the wording functions escape when they
// print them.
std::string shown_from_start(const std::vector<std::string>& folders, std::string_view name) {
    return file_name::seen_from(start_of(folders), name);
}

file_name from_start(const std::vector<std::string>& folders, file_name name) {
    // Only the starting folder is set; the name itself stays as it was. The function works on its
    // own copy and returns it, so the caller's object is unchanged unless it is assigned.
    name.start = start_of(folders);
    return name;
}

problem from_start(const std::vector<std::string>& folders, problem p) {
    // Standard input is read from no folder.
    if (!p.file.empty() && p.file.on_disk() != standard_input_name)
        p.file = from_start(folders, std::move(p.file));
    // Errors and conflicts keep their files as plain strings, which are replaced by the longer
    // form. Applying the function a second time would start from the replaced names, so it belongs
    // once on a problem's way to the wording. An empty name and the one for standard input stay,
    // as neither lies in a folder.
    const auto name = [&folders](std::string& file) {
        if (!file.empty() && file != standard_input_name) file = shown_from_start(folders, file);
    };
    for (rules_text_error& e : p.text_errors) name(e.file);
    for (rules_text_conflict& c : p.conflicts) {
        name(c.file);
        name(c.other_file);
    }
    if (!p.history.empty()) p.history = from_start(folders, std::move(p.history));
    return p;
}

std::string rules_text_error_line(const rules_text_error& e) {
    // Builds "FILE:LINE:", then a column for the two faults that concern a single character, then
    // the record if one is known, then the fault. A value above its limit reads like "C.TOML:12:
    // TABLE "NAME": KEY 300 is above 255".
    std::string text = text_place(e.file, e.line);
    if (e.fault == rules_text_fault::not_ascii || e.fault == rules_text_fault::syntax)
        text += std::to_string(e.column) + ":";
    text += " ";
    // A record without a form means the fault lies outside any record or before its name was read,
    // so no table or name is put in front.
    if (e.record.form != value_form::other) text += e.table + " " + value_words(e.record) + ": ";
    return text + fault_words(e);
}

std::string rules_text_conflict_line(const rules_text_conflict& c) {
    // Two files at odds read "A.TOML:3: TABLE "NAME" KEY 5 conflicts with B.TOML:7: KEY 6".
    // Against the game the line also tells the value expected there, "KEY 5 (was 4) conflicts with
    // ZOR.EXE: KEY 6", and the other side has no line number, since a program has none.
    const std::string text = text_place(c.file, c.line) + " " + c.table + " " +
                             value_words(c.record) + " " + c.key + " " + value_words(c.value);
    const std::string other = " " + c.key + " " + value_words(c.other_value);
    if (c.with_game)
        return text + " (was " + value_words(c.was) + ") conflicts with " +
               printable_name(c.other_file) + ":" + other;
    return text + " conflicts with " + text_place(c.other_file, c.other_line) + other;
}

recovery_report from_start(const std::vector<std::string>& folders, recovery_report r) {
    r.journal = shown_from_start(folders, r.journal);
    // An empty target must stay empty: recovery_words tests for it to say "the file it names" when
    // the target is not known.
    if (!r.target.empty()) r.target = shown_from_start(folders, r.target);
    return r;
}

// One sentence without a line break. The error number is turned into words before the switch, but
// it counts only where a finding uses it; 0 there means that nothing failed, and each finding
// decides what that implies.
std::string recovery_words(const recovery_report& r) {
    const std::string journal = printable_name(r.journal);
    const std::string shown = printable_name(r.target);
    const std::string remove = (r.entry == entry_kind::folder ? "rmdir " : "rm ") + journal;
    const std::string reason = error_reason(r.error_number);
    switch (r.finding) {
        case recovery_finding::journal_unreadable:
            return journal + ": " + reason;
        case recovery_finding::not_a_journal:
            return journal + " is " + entry_kind_words(r.entry) +
                   ", not a journal of zoredit's; writes in place stay refused in this folder "
                   "until it is removed (" +
                   remove + ")";
        case recovery_finding::another_users: {
            const std::string owner = owner_name(file_owner{r.owner});
            return journal + " belongs to " + owner +
                   ", not to you: zoredit leaves it as it is, and writes to " +
                   (r.target.empty() ? std::string("the file it names") : shown) +
                   " stay refused until its owner (" + owner +
                   ") starts zoredit in this folder to undo the write it cut off";
        }
        case recovery_finding::not_plausible:
            return journal + " describes no write zoredit makes; it is left as it is (" + remove +
                   " to clear it)";
        case recovery_finding::target_gone:
            // The write's target has gone, so there is nothing to restore. With no error number
            // the leftover journal was removed; otherwise the reason says why it is still there.
            return shown + ": " + journal +
                   " was left by a write to a file that is no longer there" +
                   (r.error_number != 0 ? ", and it could not be removed (" + reason + ")"
                                        : std::string("; it was removed"));
        case recovery_finding::not_undone:
            // An error number of 0 in this finding stands for a read-only file, not for success,
            // so the text supplies that reason itself. The journal stays and the next start can
            // try again.
            return shown + ": a write that was cut off could not be undone (" +
                   (r.error_number != 0 ? reason : std::string("the file is read-only")) + "); " +
                   journal + " is kept for the next start";
        // Putting old bytes into a file that has been altered since could destroy newer work, so
        // this finding leaves file and journal alone. The text gives the evidence from
        // change_words and the command that accepts the file as it is.
        case recovery_finding::changed_since:
            return shown + ": " + journal +
                   " holds a write that was cut off, but the file changed since (" +
                   change_words(r) + "); nothing was put back and " + journal +
                   " is kept; if the file is as you want it, remove the journal (" + remove + ")";
        case recovery_finding::undone:
            break;
    }
    // The file itself is restored in both texts; the error number here concerns only the clearing
    // of the journal afterwards.
    if (r.error_number != 0)
        return shown + ": a write that was cut off has been undone, but " + journal +
               " could not be cleared (" + reason + ")";
    return shown + ": a write that was cut off has been undone; the file is as it was before it";
}

std::string dumped_words(const file_name& name) { return line_after_name("Dumped to ", name); }
std::string saved_words(const file_name& name) { return line_after_name("Data written to ", name); }
std::string exported_words(const file_name& name) { return line_after_name("Exported to ", name); }

std::string changes_exported_words(const changes_exported& done) {
    // The base is named by the first that applies: a kept version, then a file, then the game
    // program itself when neither is set. The version goes through state_text, which escapes its
    // label.
    const std::string base = done.from_version ? state_text(*done.from_version)
                             : !done.from_file.empty()
                                 ? name_words(done.from_file)
                                 : std::string(game_program_name) + " (zoredit has not written it)";
    const std::string text = "Exported to " + name_words(done.file) + ": ";
    // Without a difference there is no record to count, so the sentence takes another shape
    // instead of saying "0 values in 0 records". Otherwise the verb follows the number of values:
    // "2 values in 1 record differ".
    if (done.values == 0) return text + "no value differs from " + base + "\n";
    return text + counted(done.values, "value") + " in " + counted(done.records, "record") +
           (done.values == 1 ? " differs" : " differ") + " from " + base + "\n";
}

std::string import_words(const import_done& done, const file_name& program) {
    const std::string shown =
        listed_names(std::vector<file_name>(done.files.begin(), done.files.end()));
    const std::string program_shown = name_words(program);
    // No changed value means the program was not written, so the function returns before any word
    // of an update or a backup.
    if (done.values == 0) return shown + ": no changes; " + program_shown + " not written\n";
    std::string text = shown + ": " + counted(done.values, "value") + " changed in " +
                       counted(done.records, "record") + "; " + program_shown + " updated\n";
    // The backup's name is empty when this run made none, for example because one was already
    // there; then no note is printed.
    if (!done.backup.empty()) text += backup_note(program, done.backup) + "\n";
    return text;
}

std::string pending_changes_words(const changes_count& count) {
    // An empty text tells the caller that nothing waits to be written. There is no line break in
    // the other case either.
    if (count.values == 0) return {};
    const std::string them = count.values == 1 ? "it" : "them";
    // The key's name is looked up in the editor's key tables instead of being typed here, so the
    // advice follows when the key for this action is changed.
    const std::string list_key = screen::help_keys_text(
        screen::keys_of(screen::menu_action::list_changes), screen::form_keys, screen::menu_keys);
    return counted(count.values, "value") + " changed in " + counted(count.records, "record") +
           "; Update writes " + them + ", " + list_key + " lists " + them;
}

// Adds to the problem's own text that the program was left unwritten. Faulty text is blamed on its
// file, conflicts are counted, since they involve more than one side, and other kinds get no such
// line.
std::string import_failure_words(const problem& p, const file_name& program) {
    std::string text = problem_words(p);
    const std::string not_written = ": " + name_words(program) + " not written\n";
    if (p.kind == problem_kind::rules_text_errors) text += name_words(p.file) + not_written;
    if (p.kind == problem_kind::rules_text_conflicts)
        text += counted(p.conflicts.size(), "conflict") + not_written;
    // The option only helps where the game's own value is in the way, so it is offered when at
    // least one conflict is with the game. Conflicts between two imported files alone do not bring
    // it up, because ignoring "was" would not settle them.
    if (std::any_of(p.conflicts.begin(), p.conflicts.end(),
                    [](const rules_text_conflict& c) { return c.with_game; }))
        text += "IMPORT --ignore-was takes the files' values where " + name_words(program) +
                " changed them too\n";
    return text;
}

std::string applied_words(const saved_game_applied& done, const file_name& program) {
    const std::string shown = name_words(done.file);
    // With nothing changed the function returns at once, so a backup is mentioned only after a
    // count of changed values.
    if (done.changed == 0) return shown + ": already matches " + name_words(program) + "\n";
    std::string text = shown + ": " + counted(done.changed, "value") + " changed\n";
    if (!done.backup.empty()) text += backup_note(done.file, done.backup) + "\n";
    return text;
}

// No full stop or line break at the end: callers set it on a line of its own or behind ". ". The
// backup is named from the same folder as the file, and both names are escaped here, so they are
// passed raw.
std::string backup_note(const file_name& name, const std::string& backup) {
    return "Backup of " + name_words(name) + " written to " + name_words(name.beside(backup));
}

// A single line break, where problem_words leaves an empty line after most problems; failures for
// several saved games can thus follow each other as a list.
std::string apply_failure_words(const problem& p) { return problem_line(p) + "\n"; }

std::string update_note(const update_done& done, const file_name& program) {
    std::string text = name_words(program);
    // The chosen words come directly after the name, so both constants must bring their own space
    // or punctuation in front.
    text += done.already_held ? update_unneeded_words : update_done_words;
    if (!done.backup.empty()) text += ". " + backup_note(program, done.backup);
    return text;
}

// Returns one line, or two when a backup was made, without line breaks, so the caller can place
// each on its own. The backup is reported whether or not the values were already held.
std::vector<std::string> saved_units_note(const units_saved& saved) {
    const std::string shown = name_words(saved.file);
    std::vector<std::string> lines;
    if (saved.already_held) {
        lines.push_back(shown + " already holds these values; nothing was written");
    } else {
        lines.push_back(shown + " updated: " + counted(saved.values, "value") + " in " +
                        counted(saved.units, "unit"));
    }
    if (!saved.backup.empty()) lines.push_back(backup_note(saved.file, saved.backup));
    return lines;
}

std::string history_words(const history_listing& listing) {
    const std::string shown = name_words(listing.file);
    if (listing.entries.empty())
        return shown + ": no versions kept in " + name_words(history_beside(listing.file)) + "\n";
    std::string text;
    // Set when the file matches no kept version. It is told first, because then no entry below can
    // be marked as the current one.
    if (listing.outside) text += shown + " is none of these versions (changed outside zoredit)\n";
    for (const history_entry& entry : listing.entries) {
        // A move is an event and not a version, so it shows "-" where versions have a number that
        // can be typed after @. If the state it led to is not attached, its bare number is printed
        // without label and time.
        if (entry.is_move) {
            text += "-  " + time_text(entry.time) + "  " + move_word(entry.move) + " to " +
                    (entry.to_state ? state_text(*entry.to_state)
                                    : "version " + std::to_string(entry.number)) +
                    "\n";
            continue;
        }
        text += std::to_string(entry.number) + "  " + time_text(entry.time) + "  " +
                printable_name(entry.label);
        // A missing count and a count of zero differ: without one the line ends after the label,
        // with zero it says "0 values changed".
        if (entry.changed) text += ": " + counted(*entry.changed, "value") + " changed";
        if (entry.current) text += " (" + shown + " is this version now)";
        text += "\n";
    }
    return text;
}

std::string moved_words(const history_moved& moved) {
    const std::string shown = name_words(moved.file);
    if (moved.already) return shown + " is " + state_text(moved.to) + " already\n";
    // The third wording covers a move that is neither undo nor redo, such as going to a version by
    // its number. With undo a line reads "ZOR.EXE: back to version 3 (LABEL, TIME); 2 values
    // changed".
    const char* where = moved.kind == history_move_kind::undo   ? "back to "
                        : moved.kind == history_move_kind::redo ? "forward to "
                                                                : "now ";
    std::string text = shown + ": " + where + state_text(moved.to) + "; " +
                       counted(moved.changed, "value") + " changed\n";
    if (!moved.backup.empty()) text += backup_note(moved.file, moved.backup) + "\n";
    return text;
}

std::string comparison_words(const rules_comparison& compared, const file_name& program) {
    const std::string now = program_side(program);
    const std::string other =
        compared.other_is_standard_input ? std::string(diff_side_standard_input) : compared.other;
    // The two names must stand in the same order as the sides in the differences, or old and new
    // would appear exchanged. other_first carries that order from the comparison. Both names are
    // passed unescaped, since the headers escape them.
    return compared.other_first ? differences_text(compared.differences, other, now)
                                : differences_text(compared.differences, now, other);
}

std::string version_comparison_words(const version_comparison& compared, const file_name& program) {
    const history_state& v = compared.version;
    // Spells the version out instead of calling state_text, which escapes the label: the header
    // escapes its sides, and the label would be escaped twice.
    return differences_text(
        compared.differences, program_side(program),
        "version " + std::to_string(v.number) + " (" + v.label + ", " + time_text(v.time) + ")");
}

// Goes through problem_line and not problem_words, so a warning stays on one line behind the
// program's name, without an empty line after it.
std::string history_warning_words(const problem& why) {
    return "zoredit: " + problem_line(why) + "\n";
}

}  // namespace zor
