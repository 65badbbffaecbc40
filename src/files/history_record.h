#pragma once
// The history as an earlier zoredit kept it (ZOREDIT.HIS in its own record
// format): one record per write, appended before the write, holding the
// bytes the write replaced. The SQLite history store reads it once, to
// carry an old history over; here the records as bytes and back, and where
// a file stands in its own versions after a line of writes, undos and
// redos.
//
// The file is a 16-byte header and the records, one after another. A
// record, little-endian: its whole length (u32, this field and the check
// sum included), version (u32), time (i64, seconds since 1970 UTC), kind
// (u8), the version an undo or redo put back (u32), the file's name (u16
// length, bytes), what wrote it (u16 length, bytes), the replaced bytes
// (u32 length, bytes), how many values the write changed (u32; a record
// may end without it, and then the count is worked out from the bytes),
// and the CRC-32 of all that (u32). An append cut off leaves a last record
// too short for its length: it is left out, and the next append writes
// over it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zor {

inline constexpr std::array<std::uint8_t, 16> history_header{'Z', 'O', 'R', 'E', 'D', 'I', 'T', ' ',
                                                             'H', 'I', 'S', 'T', 'O', 'R', 'Y', 1};

enum class history_kind : std::uint8_t { write = 0, undo = 1, redo = 2 };

struct history_record {
    std::uint32_t version = 0;  // from 1 for each file, never given twice
    std::int64_t time = 0;
    history_kind kind = history_kind::write;
    std::uint32_t restores = 0;  // undo, redo: the version it put back
    std::string file;            // "ZOR.EXE", or a saved game's name as on disk
    std::string writer;          // "IMPORT MOD.TOML", "Update", "UNDO", ...
    std::vector<std::uint8_t> bytes;
    // How many values the write put in place of these bytes changed, when
    // counted as it was kept.
    std::optional<std::uint32_t> changed;

    bool operator==(const history_record&) const = default;
};

std::vector<std::uint8_t> encode_history_record(const history_record& record);

struct history_contents {
    bool is_history = true;  // false: the content does not start with the header
    std::vector<history_record> records;
    std::size_t good_end = 0;  // where the last whole record ends
    bool torn = false;         // the last record was cut short
    std::size_t damaged = 0;   // records left out for a wrong check sum
};

// Empty content is an empty history.
history_contents decode_history(std::span<const std::uint8_t> content);

// Decodes a history as decode_history does, from its content given a piece
// at a time, holding no more of it than the record it is in. A record
// keeps its bytes where `keeps_bytes` (called with the record, in order)
// says so: every record when it is empty.
class history_decoder {
public:
    explicit history_decoder(std::function<bool(const history_record&)> keeps_bytes = {});
    void feed(std::span<const std::uint8_t> piece);
    // The content has ended: what is left of it is a record cut short.
    history_contents finish();

private:
    std::function<bool(const history_record&)> keeps_bytes_;
    history_contents contents_;
    std::vector<std::uint8_t> pending_;  // the start of a record, or of the header
    bool started_ = false;               // the header was read
    bool stopped_ = false;               // nothing tells where the next record starts
};

// What an append needs to know, without reading every record's bytes or
// checking its sum: where the last whole record ends, and how many
// versions `file` has and its highest number.
struct history_tally {
    bool is_history = true;
    std::size_t good_end = 0;
    std::size_t count = 0;
    std::uint32_t last_version = 0;
};
history_tally tally_history(std::span<const std::uint8_t> content, const std::string& file);

std::uint32_t crc32_of(std::span<const std::uint8_t> bytes);

// Where a file stands among its versions. `line` holds the states it went
// through, oldest first, as indexes into the file's records (each record
// holds the state before its write); `at` is the state the file is in now:
// line.size() when it is newer than every record (after a write).
struct history_position {
    std::vector<std::size_t> line;
    std::size_t at = 0;
};

// `records`: one file's records, oldest first. A write drops whatever an
// undo had left ahead of it, as an editor's redo list goes.
history_position place_in_history(std::span<const history_record* const> records);

// The record whose bytes UNDO (back) or REDO (forward) puts in place of
// `now`: the nearest state on the line in that direction that differs from
// `now` (a write that failed after its record was kept left a state equal
// to the next). Empty when there is none.
std::optional<std::size_t> step_in_history(std::span<const history_record* const> records,
                                           const history_position& position,
                                           std::span<const std::uint8_t> now, bool back);

}  // namespace zor
