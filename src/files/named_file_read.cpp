/*
 * Reads a whole file, or standard input for "-", into memory and hands back either its bytes with
 * a name for messages or one problem saying why not. Nothing is printed here.
 */
#include "files/named_file_read.h"

#include <cerrno>

#include "files/file_descriptor.h"
#include "files/file_limits.h"
#include "files/file_lookup.h"

namespace zor {

result<named_content, problem> read_named_file(const std::string& name, file_kind kind) {
    named_content read;
    if (name == "-") {
        read.shown = standard_input_name;
        const int error = read_standard_input(read.bytes);
        // The size of standard input is not known beforehand, so the limit shows up as EFBIG from
        // the read and the problem carries size 0.
        if (error == EFBIG)
            return failure{sized_problem(problem_kind::too_large_input, read.shown, kind, 0)};
        if (error != 0) return failure{system_problem(read.shown, error)};
        return read;
    }
    const named_file found = find_named_file(name);
    if (found.refused()) return failure{ambiguous_name_problem(found)};
    read.shown = found.on_disk();
    opened_file file;
    int error = open_existing(found.path, false, file);
    if (error == 0 && file.info.size > largest_file_taken)
        return failure{sized_problem(problem_kind::too_large, found, kind, file.info.size)};
    if (error == 0) error = read_whole_file(file.file.get(), read.bytes);
    if (error != 0) return failure{system_problem(found, error)};
    return read;
}

}  // namespace zor
