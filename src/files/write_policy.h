#pragma once
// What the safe write (safe_write.h) holds to, apart from how it writes:
// which files it may change at all, what each file's backup is called and
// which existing file may stand as a backup. Each rule says why not as a
// problem (base/problem.h); the shell words it.

#include <optional>
#include <string>

#include "base/file_name.h"
#include "base/problem.h"
#include "platform/file_facts.h"

namespace zor {

// Nothing when the file may be changed, else why not. The mode bits
// decide, whoever runs zoredit: root may write anything, but a file whose
// owner took away its write bit is meant to stay as it is. For everyone
// else the system decides too (a file of another user's that we may not
// write must not be replaced by a rename either).
std::optional<problem> refusal_to_write(const std::string& path, const file_facts& info,
                                        const file_name& shown);

// The backup name of a file, so that two files never share one: ZOR.BAK
// for ZOR.EXE (in any case), for every other file its whole name as it
// stands on disk and ".BAK" (ZORIL0.SVE: ZORIL0.SVE.BAK; zoril0.sve:
// zoril0.sve.BAK).
std::string backup_name_of(const std::string& path);

// Nothing when `backup_name` may be the backup of the file at `path`: any
// name but ZOR.EXE's backup's (in any case), which is kept for ZOR.EXE.
std::optional<problem> refusal_of_backup_name(const std::string& path, const file_name& shown,
                                              const std::string& backup_name);

// Where the backup named `backup_name` of a file in `folder` is: ZOR.EXE's
// backup counts in any mix of cases, every other one only as spelled.
std::string backup_path_of(const std::string& folder, const std::string& backup_name);

// Nothing when the entry `there` under the backup's name (at `backup`) may
// stand for the oldest state of the file `like`, so that no backup is
// made; else why the write stops.
std::optional<problem> refusal_of_existing_backup(const file_name& shown, const std::string& backup,
                                                  const file_facts& there, const file_facts& like);

}  // namespace zor
