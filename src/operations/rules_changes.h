#pragma once
// EXPORT --changes: a rules text of only the values ZOR.EXE's rules hold
// otherwise than a base does, each with the base's value it replaces, so
// that a mod travels as what it changes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/problem.h"
#include "base/result.h"
#include "files/history_store.h"
#include "rules/rules_model.h"

namespace zor {

// What the changes are counted from.
enum class changes_base_kind {
    first_found,  // the oldest version the history keeps, else ZOR.BAK
    version,      // @N or @-N
    file,         // a rules text, a SAVE file, a game program or its folder
};

struct changes_base {
    changes_base_kind kind = changes_base_kind::first_found;
    long version = 0;  // changes_base_kind::version
    std::string file;  // changes_base_kind::file, as typed
};

// What EXPORT --changes wrote, and what it counted the changes from: a
// kept version, or a file (ZOR.BAK for first_found without a kept
// version), or neither (zoredit never wrote ZOR.EXE: it is its own base).
struct changes_exported {
    std::string file;  // as its name is on disk
    std::size_t values = 0;
    std::size_t records = 0;
    std::optional<history_state> from_version;
    std::string from_file;
};

// Writes the changes of `model` (ZOR.EXE's rules, read with the offset
// rules_offset) from the base into the file `name` through the safe write
// ("-": nothing written; the caller prints `text`). A base that cannot be
// read, holds no rules or is a saved game (its unit values alone are no
// base for the rest) is the problem, and nothing is written.
struct changes_text {
    changes_exported done;
    std::string text;
};
result<changes_text, problem> make_changes_text(const rules_model& model, std::int32_t rules_offset,
                                                const changes_base& base);
result<changes_exported, problem> export_changes(const rules_model& model,
                                                 std::int32_t rules_offset,
                                                 const changes_base& base, const std::string& name);

}  // namespace zor
