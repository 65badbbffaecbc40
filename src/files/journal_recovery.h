#pragma once
// Putting back what a write in place that was killed part-way left torn.
//
// The journal is a file in a folder others may write too, so it is acted
// on only when it is this user's own regular file, names a plain file in
// the same folder that is still the one it was written for and that this
// user may write by its mode bits, and the file's changed span holds, at
// every place, either the old byte or the new one. Anything else is left
// as it is, journal included, and the user is told what was found and
// who or what can clear it; writes to the file it names stay refused
// meanwhile (write_journal.h).

#include <string>
#include <vector>

#include "base/file_namer.h"

namespace zor {

// Runs under the folder's lock; a journal whose writer is still at work is
// left to it. Returns what the user is told, one text a line; none when
// there was nothing to do. The journal and the file it names are named as
// `namer` names them.
std::vector<std::string> recover_interrupted_writes(const std::string& folder,
                                                    const file_namer& namer = {});

}  // namespace zor
