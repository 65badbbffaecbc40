/*
 * Stops the C runtime from translating line ends and Ctrl-Z in the standard streams.
 */
#include "platform/standard_streams.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace zor {

void keep_standard_streams_binary() {
    for (std::FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
}

}  // namespace zor
