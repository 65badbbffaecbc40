#include "shell/command_line.h"

#include <algorithm>
#include <array>

#include "files/rules_diff.h"
#include "rules/text_utils.h"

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

// Why word, at the place of an offset or a command word, is neither.
std::string explain_unused_word(std::string_view word, bool offset_given) {
    const std::string quoted = "'" + printable_name(word) + "'";
    if (offset_given) return quoted + " is not a command (zoredit --help lists them)";
    if (has_hexadecimal_prefix(word))
        return quoted + " is not an offset: offsets are decimal numbers";
    if (begins_as_number(word)) return quoted + " is not an offset: offsets are 1 or more";
    return quoted + " is neither an offset nor a command (zoredit --help lists them)";
}

std::string join_words(const std::vector<std::string>& args, std::size_t from) {
    std::string joined;
    for (std::size_t at = from; at < args.size(); ++at) {
        if (!joined.empty()) joined += ' ';
        joined += printable_name(args[at]);
    }
    return joined;
}

// DIFF's trouble is 2, as diff(1)'s.
constexpr std::array<batch_command_entry, 7> batch_commands{{
    {"DUMP", batch_command::dump, false, true, 1},
    {"SAVE", batch_command::save, false, false, 1},
    {"LOAD", batch_command::load, false, false, 1},
    {"EXPORT", batch_command::export_text, false, true, 1},
    {"IMPORT", batch_command::import_text, false, false, 1},
    {"DIFF", batch_command::diff, false, false, rules_diff_trouble},
    {"APPLY", batch_command::apply, true, false, 1},
}};

}  // namespace

const batch_command_entry& entry_of(batch_command command) {
    static constexpr batch_command_entry no_command{"", batch_command::none, false, false, 1};
    for (const batch_command_entry& entry : batch_commands) {
        if (entry.command == command) return entry;
    }
    return no_command;
}

command_line parse_command_line(const std::vector<std::string>& args) {
    command_line result;
    if (args.empty()) return result;

    std::size_t keyword_at = 0;
    const std::int32_t offset = parse_offset(args[0]);
    if (offset >= 1) {
        result.rules_offset = offset;
        keyword_at = 1;
    }
    if (keyword_at >= args.size()) return result;

    const std::string keyword = to_upper_ascii(args[keyword_at]);
    const auto found =
        std::find_if(batch_commands.begin(), batch_commands.end(),
                     [&keyword](const auto& entry) { return entry.word == keyword; });
    if (found == batch_commands.end()) {
        if (keyword_at + 1 < args.size()) {
            result.not_run_reason = join_words(args, keyword_at + 1) + " was not run, as " +
                                    explain_unused_word(args[keyword_at], keyword_at == 1);
        }
        return result;
    }
    result.command = found->command;
    for (std::size_t at = keyword_at + 1; at < args.size(); ++at) {
        if (found->many_files || result.files.empty()) {
            result.files.push_back(args[at]);
        } else {
            result.ignored_words.push_back(args[at]);
        }
    }
    return result;
}

}  // namespace zor
