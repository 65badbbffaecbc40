#pragma once
// A batch command is done only once what it says has reached the reader:
// a report lost to a full disk or a closed pipe must not read as success,
// or the user takes "updated" on trust.

#include <exception>
#include <ostream>
#include <string>

namespace zor {

// Flushes both streams. When standard output could not be written, says so
// on err and returns `trouble`; when err itself could not be written,
// returns `trouble` too; otherwise `status`.
int finish_batch_output(int status, int trouble, std::ostream& out, std::ostream& err);

// "zoredit: out of memory", or the exception's own text, escaped, for an
// error that reached the top of the program.
std::string unexpected_failure_text(const std::exception& error);

}  // namespace zor
