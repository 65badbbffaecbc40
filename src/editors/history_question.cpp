/*
 * Makes a history_writer whose callback puts a problem to the user as a yes/no question. The
 * callback outlives this call, so it owns word but borrows keys, which must last as long as the
 * writer.
 */
#include "editors/history_question.h"

#include <utility>

#include "screen/message_boxes.h"

namespace zor {

history_writer asking_history_writer(screen::key_source& keys, std::string label, int row,
                                     problem_wording word) {
    history_writer writer;
    writer.label = std::move(label);
    writer.go_on_without = [&keys, row, word = std::move(word)](const problem& trouble) {
        const std::string why = word(trouble);
        // The reason and what it means, a line each part: one would not fit.
        screen::message_lines lines;
        std::size_t from = 0;
        // "a; b" pushes "a" here and "b" after the loop; wording without "; " stays one line.
        for (std::size_t split; (split = why.find("; ", from)) != std::string::npos;
             from = split + 2)
            lines.push_back(why.substr(from, split - from));
        lines.push_back(why.substr(from));
        lines.push_back("Write all the same (Y/N)?");
        return screen::ask_question(keys, 0, row, lines, screen::yes_no_keys) == screen::yes_choice;
    };
    return writer;
}

}  // namespace zor
