// ZOREDIT.HIS's records as bytes and back, and where a file stands among
// its versions after writes, undos and redos.

#include "files/history_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zor {
namespace {

using bytes_t = std::vector<std::uint8_t>;

history_record record_of(std::uint32_t version, history_kind kind, std::uint32_t restores,
                         std::uint8_t fill) {
    history_record record;
    record.version = version;
    record.time = 1'797'000'000 + version;
    record.kind = kind;
    record.restores = restores;
    record.file = "ZOR.EXE";
    record.writer = kind == history_kind::write ? "IMPORT MOD.TOML" : "UNDO";
    record.bytes = bytes_t(40, fill);
    return record;
}

bytes_t history_of(const std::vector<history_record>& records) {
    bytes_t content(history_header.begin(), history_header.end());
    for (const history_record& record : records) {
        const bytes_t encoded = encode_history_record(record);
        content.insert(content.end(), encoded.begin(), encoded.end());
    }
    return content;
}

TEST(HistoryRecord, RecordsComeBackAsWritten) {
    history_record saved = record_of(7, history_kind::redo, 3, 0xA5);
    saved.file = "zoril0.sve";
    saved.time = -5;  // before 1970: the sign survives
    const std::vector<history_record> records{record_of(1, history_kind::write, 0, 1), saved};
    const bytes_t content = history_of(records);
    const history_contents read = decode_history(content);
    EXPECT_TRUE(read.is_history);
    EXPECT_EQ(read.records, records);
    EXPECT_EQ(read.good_end, content.size());
    EXPECT_FALSE(read.torn);
    EXPECT_EQ(read.damaged, 0u);
}

// A record laid out byte by byte: one that ends after the replaced bytes
// is read without a count of changed values, one with four more bytes
// with it, one with any other tail not at all.
TEST(HistoryRecord, TheCountOfChangedValuesIsOptional) {
    const auto laid_out = [](const bytes_t& tail) {
        bytes_t record{0, 0, 0,   0,                     // length, set below
                       3, 0, 0,   0,                     // version
                       1, 0, 0,   0,   0,    0,   0, 0,  // time
                       0,                                // kind: a write
                       0, 0, 0,   0,                     // restores
                       1, 0, 'F',                        // file
                       2, 0, 'W', 'R',                   // writer
                       2, 0, 0,   0,   0xAA, 0xBB};      // bytes
        for (const std::uint8_t byte : tail) record.push_back(byte);
        const std::size_t length = record.size() + 4;
        record[0] = static_cast<std::uint8_t>(length);
        const std::uint32_t sum = crc32_of(record);
        for (int i = 0; i < 4; ++i) record.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
        bytes_t content(history_header.begin(), history_header.end());
        for (const std::uint8_t byte : record) content.push_back(byte);
        return content;
    };
    history_record expected;
    expected.version = 3;
    expected.time = 1;
    expected.file = "F";
    expected.writer = "WR";
    expected.bytes = {0xAA, 0xBB};

    const bytes_t without = laid_out({});
    const history_contents read_without = decode_history(without);
    ASSERT_EQ(read_without.records.size(), 1u);
    EXPECT_EQ(read_without.records[0], expected);
    EXPECT_EQ(encode_history_record(expected), bytes_t(without.begin() + 16, without.end()));

    expected.changed = 0x01020304;
    const bytes_t with = laid_out({4, 3, 2, 1});
    const history_contents read_with = decode_history(with);
    ASSERT_EQ(read_with.records.size(), 1u);
    EXPECT_EQ(read_with.records[0], expected);
    EXPECT_EQ(encode_history_record(expected), bytes_t(with.begin() + 16, with.end()));

    const history_contents odd = decode_history(laid_out({4, 3}));
    EXPECT_TRUE(odd.records.empty());
    EXPECT_EQ(odd.damaged, 1u);
}

TEST(HistoryRecord, EmptyContentIsAnEmptyHistoryAndOtherContentNone) {
    EXPECT_TRUE(decode_history({}).is_history);
    EXPECT_TRUE(decode_history({}).records.empty());
    const bytes_t other{'M', 'Z', 0, 0};
    EXPECT_FALSE(decode_history(other).is_history);
    bytes_t newer(history_header.begin(), history_header.end());
    newer.back() = 2;  // a format this program does not know
    EXPECT_FALSE(decode_history(newer).is_history);
}

// Whatever cuts the last record short, the records before it are read and
// the next append goes where it began.
TEST(HistoryRecord, TornLastRecordIsLeftOut) {
    const std::vector<history_record> records{record_of(1, history_kind::write, 0, 1),
                                              record_of(2, history_kind::write, 0, 2)};
    const bytes_t whole = history_of(records);
    const std::size_t second_starts = whole.size() - encode_history_record(records[1]).size();
    for (const std::size_t cut : {second_starts + 1, second_starts + 3, second_starts + 4,
                                  second_starts + 30, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        const history_contents read =
            decode_history(std::span<const std::uint8_t>(whole).first(cut));
        EXPECT_TRUE(read.torn);
        EXPECT_EQ(read.damaged, 0u);
        ASSERT_EQ(read.records.size(), 1u);
        EXPECT_EQ(read.records[0], records[0]);
        EXPECT_EQ(read.good_end, second_starts);
    }
}

// A changed byte anywhere in a record (length excepted) fails its check
// sum: that record is left out, and the ones after it are still read.
TEST(HistoryRecord, RecordWithAWrongCheckSumIsLeftOut) {
    const std::vector<history_record> records{record_of(1, history_kind::write, 0, 1),
                                              record_of(2, history_kind::write, 0, 2),
                                              record_of(3, history_kind::undo, 2, 3)};
    const bytes_t whole = history_of(records);
    const std::size_t first_length = encode_history_record(records[0]).size();
    const std::size_t second = history_header.size() + first_length;
    for (const std::size_t at :
         {second + 4, second + 8, second + 20, second + 60, second + first_length - 1}) {
        SCOPED_TRACE(at);
        bytes_t damaged = whole;
        damaged[at] ^= 0x10;
        const history_contents read = decode_history(damaged);
        EXPECT_EQ(read.damaged, 1u);
        EXPECT_FALSE(read.torn);
        EXPECT_EQ(read.records, (std::vector<history_record>{records[0], records[2]}));
    }
}

// A history read a piece at a time, however the pieces cut it, is read as
// the whole content is: a damaged record left out, a torn last one noted;
// and only the records that keeps_bytes names keep their bytes.
TEST(HistoryRecord, ReadInPiecesAsAWhole) {
    const std::vector<history_record> records{
        record_of(1, history_kind::write, 0, 1), record_of(2, history_kind::write, 0, 2),
        record_of(3, history_kind::undo, 2, 3), record_of(4, history_kind::write, 0, 4)};
    bytes_t content = history_of(records);
    const std::size_t length = encode_history_record(records[0]).size();
    content[history_header.size() + length + 30] ^= 1;  // the second's sum fails
    content.resize(content.size() - 7);                 // the last is cut short
    history_record without_bytes = records[2];
    without_bytes.bytes.clear();

    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{16},
                                    std::size_t{17}, length - 1, length + 5, content.size()}) {
        SCOPED_TRACE(piece);
        history_decoder decoder([](const history_record& record) { return record.version != 3; });
        for (std::size_t at = 0; at < content.size(); at += piece) {
            decoder.feed(std::span<const std::uint8_t>(content).subspan(
                at, std::min(piece, content.size() - at)));
        }
        const history_contents read = decoder.finish();
        EXPECT_TRUE(read.is_history);
        EXPECT_EQ(read.records, (std::vector<history_record>{records[0], without_bytes}));
        EXPECT_EQ(read.damaged, 1u);
        EXPECT_TRUE(read.torn);
        EXPECT_EQ(read.good_end, content.size() + 7 - encode_history_record(records[3]).size());
    }
}

TEST(HistoryRecord, CheckSumIsCrc32) {
    const bytes_t text{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(crc32_of(text), 0xCBF43926U);
}

// ---- where a file stands

struct step_case {
    const char* what;
    // Each record: kind, version it restores; its version is its place
    // from 1 and its bytes that number.
    std::vector<std::pair<history_kind, std::uint32_t>> records;
    std::uint8_t now;  // the file's bytes now, as the number of a state
    int back;          // the version UNDO puts back, 0: none
    int forward;       // the version REDO puts back, 0: none
};

TEST(HistoryRecord, UndoAndRedoWalkTheLineOfStates) {
    using enum history_kind;
    // States: the file was 1, written to 2, to 3, to 4 (versions 1..3 hold
    // 1..3, the file holds 4); each undo record holds the state it left.
    const std::vector<step_case> cases{
        {"no versions", {}, 4, 0, 0},
        {"after three writes", {{write, 0}, {write, 0}, {write, 0}}, 4, 3, 0},
        {"after one undo", {{write, 0}, {write, 0}, {write, 0}, {undo, 3}}, 3, 2, 4},
        {"after two undos", {{write, 0}, {write, 0}, {write, 0}, {undo, 3}, {undo, 2}}, 2, 1, 3},
        {"after three undos",
         {{write, 0}, {write, 0}, {write, 0}, {undo, 3}, {undo, 2}, {undo, 1}},
         1,
         0,
         2},
        {"undo, undo, redo",
         {{write, 0}, {write, 0}, {write, 0}, {undo, 3}, {undo, 2}, {redo, 3}},
         3,
         2,
         4},
        {"a write after an undo drops what lay ahead",
         {{write, 0}, {write, 0}, {write, 0}, {undo, 3}, {undo, 2}, {write, 0}},
         7,
         6,
         0},
        // The record of a write that then failed holds the state the file
        // is still in: UNDO goes past it.
        {"a kept version whose write failed", {{write, 0}, {write, 0}, {write, 0}}, 3, 2, 0},
        // The undo's target was trimmed away: it counts as a write.
        {"undo of a version no longer kept", {{write, 0}, {undo, 99}}, 9, 2, 0},
    };
    for (const step_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<history_record> records;
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            const auto version = static_cast<std::uint32_t>(i + 1);
            records.push_back(record_of(version, c.records[i].first, c.records[i].second,
                                        static_cast<std::uint8_t>(version)));
        }
        // An undo record holds the state it left: that of the version it
        // went back from, which is the state just after what it restores.
        for (history_record& record : records)
            if (record.kind != write && record.restores < 99)
                record.bytes = bytes_t(
                    40, static_cast<std::uint8_t>(record.kind == undo ? record.restores + 1
                                                                      : record.restores - 1));
        std::vector<const history_record*> pointers;
        for (const history_record& record : records) pointers.push_back(&record);
        const history_position position = place_in_history(pointers);
        const bytes_t now(40, c.now);
        const auto number_of = [&](std::optional<std::size_t> at) {
            return at ? static_cast<int>(records[*at].version) : 0;
        };
        EXPECT_EQ(number_of(step_in_history(pointers, position, now, true)), c.back);
        EXPECT_EQ(number_of(step_in_history(pointers, position, now, false)), c.forward);
    }
}

}  // namespace
}  // namespace zor
