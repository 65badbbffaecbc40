#pragma once
// What each system's folder (posix/, windows/) gives the parts of this
// layer all systems share (file_descriptor.cpp, folder_lock.cpp). Nothing
// above this layer includes it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"
#include "platform/file_handle.h"

namespace zor {

// The system's positioned write and flush, which native_system_calls()
// hands out.
result<std::size_t, int> write_some_at_offset(file_handle fd, std::int64_t offset,
                                              std::span<const std::uint8_t> bytes);
int flush_file_to_disk(file_handle fd);

// What folder_lock holds: the folder itself, or a file in it on a system
// that locks only files; no_file when it cannot be opened.
file_handle open_lock_target(const std::string& folder);
enum class lock_attempt { taken, held_by_another, no_locks };
// One try for the lock, without waiting.
lock_attempt try_to_lock(file_handle target);

}  // namespace zor
