#include "shell/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "base/ascii_case.h"
#include "base/nearest_words.h"
#include "base/printable_name.h"
#include "files/rules_diff.h"
#include "shell/usage.h"
#include "shell/words.h"

namespace zor {

std::int32_t parse_offset(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::uint32_t value = 0;  // unsigned: wraps instead of overflowing
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10U + static_cast<std::uint32_t>(text[at] - '0');
    }
    if (negative) value = 0U - value;
    return static_cast<std::int32_t>(value);
}

namespace {

bool has_hexadecimal_prefix(std::string_view word) {
    return word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
}

bool begins_as_number(std::string_view word) {
    const std::size_t at = word.find_first_not_of(" \t+-");
    return at != std::string_view::npos && word[at] >= '0' && word[at] <= '9';
}

// A whole word that is a decimal number as parse_offset reads one: blanks,
// one sign, digits and nothing after them ("0", "-5", "+0"; not "0x10").
bool is_decimal_number(std::string_view word) {
    std::size_t at = word.find_first_not_of(" \t");
    if (at == std::string_view::npos) return false;
    if (word[at] == '+' || word[at] == '-') ++at;
    return at < word.size() && word.find_first_not_of("0123456789", at) == std::string_view::npos;
}

// Why a word where an offset or a command word may stand is neither.
std::string explain_unknown_word(std::string_view word, bool offset_given);

// DIFF's trouble is 2, as diff(1)'s.
constexpr std::array<batch_command_entry, 11> batch_commands{{
    {"DUMP", batch_command::dump, command_takes::one_file, true, false, 1},
    {"SAVE", batch_command::save, command_takes::one_file, true, false, 1},
    {"LOAD", batch_command::load, command_takes::one_file, false, false, 1},
    {"EXPORT", batch_command::export_text, command_takes::one_file, true, false, 1},
    {"IMPORT", batch_command::import_text, command_takes::files, false, true, 1},
    // DIFF @N is the history's: a version where the file would stand.
    {"DIFF", batch_command::diff, command_takes::one_file, false, true, rules_diff_trouble},
    {"APPLY", batch_command::apply, command_takes::files, false, false, 1},
    {"HISTORY", batch_command::history, command_takes::optional_file, false, false, 1},
    {"UNDO", batch_command::undo, command_takes::optional_file, false, false, 1},
    {"REDO", batch_command::redo, command_takes::optional_file, false, false, 1},
    {"RESTORE", batch_command::restore, command_takes::version_then_file, false, false, 1},
}};

// The word after RESTORE or DIFF: "@N", or "@-N"; 0 for any other word
// (there is no version 0).
long version_number(const std::string& word) {
    if (word.size() < 2 || word[0] != '@') return 0;
    char* end = nullptr;
    const long number = std::strtol(word.c_str() + 1, &end, 10);
    if (*end != '\0' || !(std::isdigit(static_cast<unsigned char>(word.back())))) return 0;
    return number;
}

constexpr std::string_view changes_word = "--changes";
constexpr std::string_view ignore_was_word = "--ignore-was";

// The words after a command word that begin with '-' and are no option of
// the whole line but the command's own.
bool is_command_flag(std::string_view command_word, std::string_view word) {
    const std::string command = to_upper_ascii(command_word);
    return (command == "UNDO" && word == "--redo") ||
           (command == "EXPORT" && word == changes_word) ||
           (command == "IMPORT" && word == ignore_was_word);
}

// EXPORT --changes [BASE] file: with two words or more, the first is the
// base; the flag may stand anywhere after EXPORT. A version alone is a
// base whose file was forgotten, not a file named "@1".
void take_changes_base(const std::vector<std::string>& words, std::size_t from,
                       command_line& line) {
    std::vector<std::string> plain;
    for (std::size_t at = from; at < words.size(); ++at)
        if (words[at] != changes_word) plain.push_back(words[at]);
    if (plain.empty()) return;
    if (const long version = version_number(plain.front()); version != 0) {
        line.base_version = version;
    } else if (plain.size() < 2) {
        return;
    } else {
        line.base_file = plain.front();
    }
}

// The words after the command word: its files, its version, and the words
// it leaves unused.
void take_arguments(const batch_command_entry& entry, const std::vector<std::string>& words,
                    std::size_t from, command_line& line) {
    std::size_t at = from;
    if (entry.command == batch_command::export_text &&
        std::find(words.begin() + static_cast<std::ptrdiff_t>(from), words.end(), changes_word) !=
            words.end()) {
        line.changes = true;
        take_changes_base(words, from, line);
    }
    // The base stands before the file, already taken.
    bool base_to_pass = line.base_version != 0 || !line.base_file.empty();
    if (entry.takes == command_takes::version_then_file ||
        (entry.command == batch_command::diff && at < words.size())) {
        const long version = at < words.size() ? version_number(words[at]) : 0;
        if (entry.command == batch_command::diff && version != 0) {
            line.version = version;
            ++at;
        } else if (entry.command == batch_command::restore) {
            // RESTORE is nothing but this command: a word it cannot take is
            // told by the command, where DIFF's goes on to be a file's name.
            line.version = version > 0 ? version : 0;
            if (line.version == 0) return;
            ++at;
        }
    }
    for (; at < words.size(); ++at) {
        if (line.command == batch_command::undo && words[at] == "--redo") {
            line.command = batch_command::redo;
        } else if (line.command == batch_command::import_text && words[at] == ignore_was_word) {
            line.ignore_was = true;
        } else if (line.changes && words[at] == changes_word) {
            continue;
        } else if (base_to_pass) {
            base_to_pass = false;
        } else if (entry.takes == command_takes::files || line.files.empty()) {
            line.files.push_back(words[at]);
        } else {
            line.ignored_words.push_back(words[at]);
        }
    }
}

// A word that asks for an option: "-" alone is a file (standard input or
// output), and a word that only begins with blanks and a sign is no option.
bool is_option_word(std::string_view word) { return word.size() > 1 && word[0] == '-'; }

bool is_help_word(std::string_view word) {
    return std::find(std::begin(help_words), std::end(help_words), word) != std::end(help_words);
}

constexpr std::string_view folder_option = "-C";
constexpr std::string_view folder_option_long = "--directory";

void refuse(command_line& line, std::string message) {
    line.request = program_request::refused;
    line.refusal = std::move(message);
}

// --help, -h and --version answer wherever they stand on the line.
bool take_answer_option(std::string_view word, command_line& line) {
    if (is_help_word(word)) {
        line.request = program_request::help;
    } else if (word == version_word) {
        line.request = program_request::version;
    } else {
        return false;
    }
    return true;
}

// Takes the option at args[at] into line; returns how many words it used.
std::size_t take_option(const std::vector<std::string>& args, std::size_t at, command_line& line) {
    const std::string& word = args[at];
    if (take_answer_option(word, line)) return 1;
    if (word == folder_option || word == folder_option_long) {
        if (at + 1 >= args.size()) {
            refuse(line, messages::folder_missing(word));
            return 1;
        }
        line.folders.push_back(args[at + 1]);
        return 2;
    } else if (word.starts_with(std::string(folder_option_long) + "=")) {
        line.folders.push_back(word.substr(folder_option_long.size() + 1));
    } else {
        refuse(line, messages::unknown_option(word));
    }
    return 1;
}

// After the command word only "-" and the command's own flags begin with
// '-'; --help and --version still answer.
void check_words_after_command(const std::vector<std::string>& args, std::size_t from,
                               command_line& line) {
    for (std::size_t at = from; at < args.size(); ++at) {
        const std::string& word = args[at];
        if (!is_option_word(word) || is_command_flag(args[from - 1], word)) continue;
        if (!take_answer_option(word, line)) refuse(line, messages::unknown_option(word));
        return;
    }
}

}  // namespace

const batch_command_entry& entry_of(batch_command command) {
    static constexpr batch_command_entry no_command{
        "", batch_command::none, command_takes::one_file, false, false, 1};
    for (const batch_command_entry& entry : batch_commands) {
        if (entry.command == command) return entry;
    }
    return no_command;
}

command_line parse_command_line(const std::vector<std::string>& args) {
    command_line result;
    std::size_t at = 0;
    bool offset_place = true;
    // A number of 0 or less where the offset stands: no offset, as the
    // editor alone reads it.
    std::optional<std::string> no_offset_number;
    while (at < args.size() && result.request == program_request::run) {
        if (offset_place && parse_offset(args[at]) >= 1) {
            result.rules_offset = parse_offset(args[at]);
            result.words.push_back(args[at]);
            offset_place = false;
            ++at;
        } else if (offset_place && is_decimal_number(args[at])) {
            no_offset_number = args[at];
            result.words.push_back(args[at]);
            offset_place = false;
            ++at;
        } else if (is_option_word(args[at])) {
            at += take_option(args, at, result);
        } else {
            break;
        }
    }
    if (result.request != program_request::run || at >= args.size()) return result;
    result.words.insert(result.words.end(), args.begin() + static_cast<std::ptrdiff_t>(at),
                        args.end());
    result.command_word = args[at];
    check_words_after_command(args, at + 1, result);
    if (result.request != program_request::run) return result;
    // "0 DUMP x.txt" once read 0 as the command word and opened the editor
    // without a word: a command the user typed is never left unrun so.
    if (no_offset_number) {
        refuse(result, messages::not_an_offset(*no_offset_number, messages::offsets_are_positive));
        return result;
    }

    const std::string keyword = to_upper_ascii(result.command_word);
    const auto found =
        std::find_if(batch_commands.begin(), batch_commands.end(),
                     [&keyword](const auto& entry) { return entry.word == keyword; });
    if (found == batch_commands.end()) {
        result.request = program_request::not_a_command;
        result.refusal = explain_unknown_word(result.command_word, result.rules_offset >= 1);
        return result;
    }
    result.command = found->command;
    take_arguments(*found, args, at + 1, result);
    // The history's commands take one file at most: a second word is a
    // mistake to point at, not a word to leave out.
    if (result.is_history_command() && !result.ignored_words.empty())
        refuse(result, messages::one_word_too_many(found->word, result.ignored_words.front()));
    if (found->dash_is_standard_input &&
        std::count(result.files.begin(), result.files.end(), "-") > 1)
        refuse(result, messages::standard_input_twice(found->word));
    return result;
}

namespace {

std::string explain_unknown_word(std::string_view word, bool offset_given) {
    if (!offset_given && has_hexadecimal_prefix(word))
        return messages::not_an_offset(word, messages::offsets_are_decimal);
    if (!offset_given && begins_as_number(word))
        return messages::not_an_offset(word, messages::offsets_are_positive);
    return messages::not_a_command(word, nearest_command_word(word));
}

}  // namespace

std::optional<std::string_view> nearest_command_word(std::string_view word) {
    std::vector<std::string> words;
    for (const batch_command_entry& entry : batch_commands) words.emplace_back(entry.word);
    const std::vector<std::string> closest = nearest_words(word, words, 1);
    for (const batch_command_entry& entry : batch_commands)
        if (!closest.empty() && entry.word == closest.front()) return entry.word;
    return std::nullopt;
}

}  // namespace zor
