#pragma once
// How file code reports an error to the user without knowing where it is
// shown. A report is one message, "NAME: reason" or a sentence naming the
// file, without a line break: whoever shows it sets it out, a batch
// command as a line of its own (problem_words, shell/words.h), the editor
// in a message box sized for a file report (show_message,
// screen/message_boxes.h).

#include <functional>
#include <string>

namespace zor {

using report_fn = std::function<void(const std::string& text)>;

}  // namespace zor
