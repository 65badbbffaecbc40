/*
 * Turns history records into bytes and back, and works out from decoded records where a file
 * stands among its versions. The decoder takes content in pieces, checks each record's sum and
 * holds back a record that is cut until the rest comes; decode_history feeds it everything as one
 * piece. tally_history walks the same layout by lengths alone, without checking sums.
 * place_in_history then replays one file's records into a line of states, and step_in_history
 * searches that line for the state to go to.
 */
#include "files/history_record.h"

#include <algorithm>
#include <utility>

namespace zor {
namespace {

using byte_span = std::span<const std::uint8_t>;

// length, version, time, kind, restores, three lengths, check sum
constexpr std::size_t record_overhead = 4 + 4 + 8 + 1 + 4 + 2 + 2 + 4 + 4;

// Lowest byte first: 0x0102 in two bytes goes out as 02 01. Bits above `size` bytes are dropped,
// so the value must fit its field.
void put(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A cursor over one record's fields. at_ never passes the end, so the subtractions in its checks
// cannot wrap around. After a failed read the cursor may stand behind a length already taken, so
// the reader is not used further.
class record_reader {
public:
    explicit record_reader(byte_span bytes) : bytes_(bytes) {}

    bool take(std::uint64_t& value, std::size_t size) {
        if (bytes_.size() - at_ < size) return false;
        value = 0;
        for (std::size_t i = 0; i < size; ++i) value |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
        at_ += size;
        return true;
    }

    bool take_bytes(std::size_t length_size, std::vector<std::uint8_t>& out) {
        std::uint64_t length = 0;
        // The length comes from the content, so it is held against what is left before anything is
        // copied.
        if (!take(length, length_size) || bytes_.size() - at_ < length) return false;
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
        at_ += length;
        return true;
    }

    bool take_text(std::string& out) {
        std::vector<std::uint8_t> bytes;
        if (!take_bytes(2, bytes)) return false;
        out.assign(bytes.begin(), bytes.end());
        return true;
    }

    bool at_end() const { return at_ == bytes_.size(); }

private:
    byte_span bytes_;
    std::size_t at_ = 0;
};

// The fields between the length and the check sum.
bool read_fields(byte_span fields, history_record& record) {
    record_reader reader(fields);
    std::uint64_t version = 0;
    std::uint64_t time = 0;
    std::uint64_t kind = 0;
    std::uint64_t restores = 0;
    // The reads run in the order of the layout, each one starting where the last ended. The kind
    // is checked while still a number, before it is cast to the enum. On false the record may be
    // partly filled, and the caller drops it.
    if (!reader.take(version, 4) || !reader.take(time, 8) || !reader.take(kind, 1) ||
        !reader.take(restores, 4) || !reader.take_text(record.file) ||
        !reader.take_text(record.writer) || !reader.take_bytes(4, record.bytes) ||
        kind > static_cast<std::uint64_t>(history_kind::redo))
        return false;
    record.changed.reset();
    // Nothing left means a record without a count, and four bytes are the count. Any other
    // remainder refuses the record.
    if (!reader.at_end()) {
        std::uint64_t changed = 0;
        if (!reader.take(changed, 4) || !reader.at_end()) return false;
        record.changed = static_cast<std::uint32_t>(changed);
    }
    record.version = static_cast<std::uint32_t>(version);
    record.time = static_cast<std::int64_t>(time);
    record.kind = static_cast<history_kind>(kind);
    record.restores = static_cast<std::uint32_t>(restores);
    return true;
}

// Needs at least four bytes. Each byte is widened before its shift, as a shift by 24 could
// otherwise reach the sign bit of an int.
std::uint32_t read_u32(byte_span bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Gives the place in `line`, not the index into `records`.
std::optional<std::size_t> position_of(std::span<const history_record* const> records,
                                       const std::vector<std::size_t>& line,
                                       std::uint32_t version) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (records[line[i]]->version == version) return i;
    return std::nullopt;
}

// Empty content is a history yet to be written.
bool starts_as_history(byte_span content) {
    return content.empty() ||
           (content.size() >= history_header.size() &&
            std::equal(history_header.begin(), history_header.end(), content.begin()));
}

}  // namespace

std::uint32_t crc32_of(byte_span bytes) {
    // Eight tables, so that eight bytes go in a step (HISTORY checks every
    // version it lists).
    static const std::array<std::array<std::uint32_t, 256>, 8> tables = [] {
        std::array<std::array<std::uint32_t, 256>, 8> made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            made[0][n] = c;
        }
        // Table t holds what a byte does to the sum once t zero bytes have followed it, each table
        // being built from the one before.
        for (std::size_t t = 1; t < 8; ++t)
            for (std::size_t n = 0; n < 256; ++n)
                made[t][n] = (made[t - 1][n] >> 8) ^ made[0][made[t - 1][n] & 0xFFU];
        return made;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        // The running sum only touches the first four bytes of the step. The first byte has seven
        // more behind it, so it goes through table 7, and the last through table 0.
        const std::uint32_t low = crc ^ read_u32(bytes.subspan(i));
        const std::uint32_t high = read_u32(bytes.subspan(i + 4));
        crc = tables[7][low & 0xFFU] ^ tables[6][(low >> 8) & 0xFFU] ^
              tables[5][(low >> 16) & 0xFFU] ^ tables[4][low >> 24] ^ tables[3][high & 0xFFU] ^
              tables[2][(high >> 8) & 0xFFU] ^ tables[1][(high >> 16) & 0xFFU] ^
              tables[0][high >> 24];
    }
    // The rest goes byte by byte: 20 bytes take two steps of eight and four single ones. Empty
    // input gives 0.
    for (; i < bytes.size(); ++i) crc = tables[0][(crc ^ bytes[i]) & 0xFFU] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

std::vector<std::uint8_t> encode_history_record(const history_record& record) {
    std::vector<std::uint8_t> out;
    // The length opens the record, so it is worked out before anything is put. A 7-byte name, a
    // 4-byte writer, 10 bytes and a count make 33 + 7 + 4 + 10 + 4 = 58.
    const std::size_t length = record_overhead + record.file.size() + record.writer.size() +
                               record.bytes.size() + (record.changed ? 4 : 0);
    out.reserve(length);
    put(out, length, 4);
    put(out, record.version, 4);
    put(out, static_cast<std::uint64_t>(record.time), 8);
    put(out, static_cast<std::uint8_t>(record.kind), 1);
    put(out, record.restores, 4);
    put(out, record.file.size(), 2);
    out.insert(out.end(), record.file.begin(), record.file.end());
    put(out, record.writer.size(), 2);
    out.insert(out.end(), record.writer.begin(), record.writer.end());
    put(out, record.bytes.size(), 4);
    out.insert(out.end(), record.bytes.begin(), record.bytes.end());
    if (record.changed) put(out, *record.changed, 4);
    // The sum covers all that was put so far, the length field included, and is worked out before
    // its own bytes are added. The decoder checks the same range.
    put(out, crc32_of(out), 4);
    return out;
}

history_contents decode_history(byte_span content) {
    history_decoder decoder;
    decoder.feed(content);
    return decoder.finish();
}

history_decoder::history_decoder(std::function<bool(const history_record&)> keeps_bytes)
    : keeps_bytes_(std::move(keeps_bytes)) {}

void history_decoder::feed(byte_span piece) {
    if (stopped_ || !contents_.is_history || piece.empty()) return;
    // Whole records are read where they lie; only a record cut by the end
    // of the piece waits for the next one.
    if (!pending_.empty()) pending_.insert(pending_.end(), piece.begin(), piece.end());
    // A view into either the piece or pending_, so pending_ must stay unchanged while records are
    // read from it.
    const byte_span data = pending_.empty() ? piece : byte_span(pending_);
    std::size_t at = 0;
    if (!started_) {
        if (data.size() < history_header.size()) {
            pending_.assign(data.begin(), data.end());
            return;
        }
        if (!starts_as_history(data)) {
            contents_.is_history = false;
            pending_.clear();
            return;
        }
        started_ = true;
        at = history_header.size();
        contents_.good_end = at;
    }
    while (data.size() - at >= 4) {
        const byte_span rest = data.subspan(at);
        const std::uint32_t length = read_u32(rest);
        // The record goes on in a later piece. If 40 bytes of a 58-byte record come first, they
        // wait in pending_, and the next 18 complete it.
        if (length > rest.size()) break;
        // Too short to be a record: nothing tells where the next one starts.
        if (length < record_overhead) {
            // good_end stays in front of this record, and later pieces are ignored.
            ++contents_.damaged;
            stopped_ = true;
            break;
        }
        const byte_span whole = rest.first(length);
        history_record record;
        // The sum is compared before the fields are read. The fields start after the 4-byte length
        // and end before the 4-byte sum, hence length - 8.
        if (crc32_of(whole.first(length - 4)) == read_u32(whole.subspan(length - 4)) &&
            read_fields(whole.subspan(4, length - 8), record)) {
            if (keeps_bytes_ && !keeps_bytes_(record)) record.bytes = {};
            contents_.records.push_back(std::move(record));
        } else {
            // The length still leads to the next record, so one damaged record does not hide those
            // behind it, and good_end moves past it too.
            ++contents_.damaged;
        }
        at += length;
        contents_.good_end += length;
    }
    if (stopped_) {
        pending_.clear();
    } else if (data.data() == pending_.data()) {
        // The data lies in pending_ itself here, so what was read is cut off its front and the
        // rest waits for the next piece.
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        pending_.assign(data.begin() + static_cast<std::ptrdiff_t>(at), data.end());
    }
}

history_contents history_decoder::finish() {
    // Leftover bytes without a full header are no history, while leftovers after the header are a
    // torn record. No content at all stays a valid empty history.
    if (!started_ && !pending_.empty()) contents_.is_history = false;
    if (started_ && !pending_.empty()) contents_.torn = true;
    pending_.clear();
    // The contents are moved out, so a decoder serves for one history only.
    return std::move(contents_);
}

history_tally tally_history(byte_span content, const std::string& file) {
    history_tally tally;
    tally.is_history = starts_as_history(content);
    if (content.empty() || !tally.is_history) return tally;
    std::size_t at = history_header.size();
    tally.good_end = at;
    // length, version, time, kind, restores, then the name's length
    constexpr std::size_t name_at = 4 + 4 + 8 + 1 + 4;
    while (content.size() - at >= 4) {
        const byte_span rest = content.subspan(at);
        const std::uint32_t length = read_u32(rest);
        // Either kind of bad length ends the walk, with good_end at the start of that record.
        if (length > rest.size() || length < record_overhead) break;
        // The name's length lies at bytes 21 and 22 and the name starts at 23. A record has at
        // least 33 bytes by now, so both reads are inside it.
        const std::size_t name_size = rest[name_at] | std::size_t{rest[name_at + 1]} << 8;
        if (name_at + 2 + name_size <= length &&
            std::equal(file.begin(), file.end(), rest.begin() + name_at + 2,
                       rest.begin() + static_cast<std::ptrdiff_t>(name_at + 2 + name_size))) {
            ++tally.count;
            // The highest number is taken, not the last one met.
            tally.last_version = std::max(tally.last_version, read_u32(rest.subspan(4)));
        }
        at += length;
        tally.good_end = at;
    }
    return tally;
}

// With versions 1 and 2 as writes and 3 as an undo that restores 2, the line becomes [0, 1, 2] and
// `at` goes to 1. A further write as record 3 cuts the line to [0], adds itself and leaves [0, 3]
// with `at` 2: record 3 holds the state the undo had put back.
history_position place_in_history(std::span<const history_record* const> records) {
    history_position position;
    auto& line = position.line;
    std::size_t& at = position.at;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const history_record& record = *records[i];
        if (record.kind != history_kind::write) {
            // The first undo from the newest state keeps that state.
            const bool newest = at == line.size();
            if (newest) line.push_back(i);
            if (const auto put_back = position_of(records, line, record.restores)) {
                at = *put_back;
                continue;
            }
            // What it put back is no longer kept: it counts as a write.
            if (newest) line.pop_back();
        }
        line.resize(std::min(at, line.size()));
        line.push_back(i);
        at = line.size();
    }
    return position;
}

std::optional<std::size_t> step_in_history(std::span<const history_record* const> records,
                                           const history_position& position, byte_span now,
                                           bool back) {
    // States of different lengths differ as well.
    const auto differs = [&](std::size_t i) {
        const auto& bytes = records[position.line[i]]->bytes;
        return !std::equal(bytes.begin(), bytes.end(), now.begin(), now.end());
    };
    if (back) {
        // The index is lowered before it is used, so the search starts just before `at` and ends
        // at once when `at` is 0. With three states, `at` 3 and `now` equal to the last, the
        // middle one is given.
        for (std::size_t i = std::min(position.at, position.line.size()); i-- > 0;)
            if (differs(i)) return position.line[i];
    } else {
        // When `at` is the line's size there is nothing ahead, and a redo finds none.
        for (std::size_t i = position.at + 1; i < position.line.size(); ++i)
            if (differs(i)) return position.line[i];
    }
    return std::nullopt;
}

}  // namespace zor
