#pragma once
// Standard input, output and error as byte streams: SAVE - writes a rules
// data file to standard output and IMPORT - reads a rules text from
// standard input, so no line ending or end-of-file byte may change on the
// way, and every message ends in the same bytes on every system.

namespace zor {

// From now on the three standard streams carry bytes as they are (Windows
// would otherwise turn "\n" into "\r\n" and end input at a Ctrl-Z byte).
void keep_standard_streams_binary();

}  // namespace zor
