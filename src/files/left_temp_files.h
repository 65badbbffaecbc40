#pragma once
// The temporary files of the write path. A new file is made beside the one
// it will replace, as ".NAME.zoredit-XXXXXX"; a write that is killed
// leaves it behind, and the next write in that folder clears it away.

#include <string>

#include "base/result.h"
#include "platform/file_descriptor.h"

namespace zor {

// A new file beside `target`, open for reading and writing and this user's
// alone, named ".NAME.zoredit-" and six letters or digits; or the error
// number.
result<unique_file, int> create_temp_file_beside(const std::string& target);

// Removes what killed writes left in the folder: entries named as
// create_temp_file_beside names them that are regular files of this user's
// (another user's are theirs to clear). Call it holding the folder's lock,
// so no write still at work loses its file; returns how many went.
int remove_left_temp_files(const std::string& folder);

}  // namespace zor
