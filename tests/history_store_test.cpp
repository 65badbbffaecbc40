/*
 * Exercises a folder's SQLite history through the calls a program would make: open a store, add
 * states and moves, trim, commit or roll back, then look at what is on disk. The helpers
 * open_store and add throw on failure, so a broken setup ends the test at once; tests of a refusal
 * call history_store::open themselves to get at the error. Many tests close one store at the end
 * of a block and open another, so that what they read comes from the file and not from memory.
 * Histories that the store would not make itself are built in a second temporary folder and
 * renamed in, or changed with plain SQL.
 */
#include "files/history_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/history_record.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::temp_folder;
using byte_vector = std::vector<std::uint8_t>;
using access = history_store::access;

// The trouble as the shell words it, the history named as on disk.
std::string store_trouble_text(const history_problem& trouble) {
    return problem_line(unusable_history_problem(trouble, "ZOR.EXE"));
}

byte_vector some_bytes(std::uint8_t seed, std::size_t size = 24) {
    // The cast keeps the low eight bits. As 31 is odd, two different seeds give a different first
    // byte: seed 1 starts 31, 32, 33 and seed 2 starts 62, 63, 64. For one seed a shorter size
    // gives a prefix of a longer one, which the search test relies on.
    byte_vector made(size);
    for (std::size_t i = 0; i < size; ++i) made[i] = static_cast<std::uint8_t>(seed * 31 + i);
    return made;
}

// Throws instead of returning the error, so callers can use the store without a check; GoogleTest
// reports the exception, with the shell's wording, as a failure of the test. The store is moved
// out of the result.
history_store open_store(const temp_folder& folder, access how = access::write) {
    auto opened = history_store::open(folder.path(), how);
    if (!opened) throw std::runtime_error(store_trouble_text(opened.error()));
    return std::move(*opened);
}

// A state with the label "Update" and no count of changed values. Numbers start at 1, so the
// default made_from of 0 names no state.
history_state add(history_store& store, const std::string& file, const byte_vector& state,
                  std::int64_t made_from = 0, std::int64_t time = 1000) {
    auto added = store.add_state(file, "Update", made_from, std::nullopt, state, time);
    if (!added) throw std::runtime_error(store_trouble_text(added.error()));
    return *added;
}

std::vector<std::int64_t> numbers_of(const history_store& store, const std::string& file) {
    std::vector<std::int64_t> numbers;
    // Held in a local because the loop runs over what value() refers to; looping over
    // list_states(file).value() directly could leave a dangling reference before C++23.
    const auto states = store.list_states(file);
    for (const history_state& state : states.value()) numbers.push_back(state.number);
    return numbers;
}

// Runs SQL on a database the way another program would, to make histories
// that are not ours.
void run_sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a file that is missing, so this also serves to make a database from
    // nothing.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // Copied before sqlite3_free releases the text; SQLite leaves the pointer null when nothing
    // failed.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked last, since ASSERT_EQ returns at once and would skip the free and the close above.
    // It leaves just this helper: the calling test goes on.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Gives -1 when stat fails, which no real size equals.
off_t size_of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    return info.st_size;
}

TEST(HistoryStore, KeepsStatesAndGivesThemBack) {
    temp_folder folder("history-store");
    {
        history_store store = open_store(folder);
        EXPECT_EQ(store.shown(), "ZOREDIT.HIS");
        const history_state first = add(store, "ZOR.EXE", some_bytes(1), 0, 100);
        auto second =
            store.add_state("ZOR.EXE", "IMPORT b.toml", first.number, 7, some_bytes(2), 200);
        ASSERT_TRUE(second);
        const history_state other = add(store, "GAME1.SVE", some_bytes(3), 0, 300);
        auto move = store.add_move("ZOR.EXE", history_move_kind::undo, 2, 1, 400);
        ASSERT_TRUE(move);
        EXPECT_EQ(first.number, 1);
        EXPECT_EQ(second->number, 2);
        EXPECT_EQ(other.number, 1);  // numbered per file
        // One counter orders states and moves of the whole history.
        EXPECT_LT(first.order, second->order);
        EXPECT_LT(second->order, other.order);
        EXPECT_LT(other.order, move->order);
        EXPECT_EQ(second->hash, hash_of_state(some_bytes(2)));
    }
    // The first store was closed at the end of its block, so everything below is read from disk.
    history_store store = open_store(folder, access::read);
    auto states = store.list_states("ZOR.EXE");
    ASSERT_TRUE(states);
    ASSERT_EQ(states->size(), 2u);
    EXPECT_EQ((*states)[0].label, "Update");
    EXPECT_EQ((*states)[0].time, 100);
    EXPECT_EQ((*states)[0].changed, std::nullopt);
    EXPECT_EQ((*states)[1].label, "IMPORT b.toml");
    EXPECT_EQ((*states)[1].made_from, 1);
    EXPECT_EQ((*states)[1].changed, 7);
    EXPECT_EQ((*states)[1].time, 200);
    EXPECT_EQ(store.state_bytes("ZOR.EXE", 2).value(), some_bytes(2));
    EXPECT_EQ(store.state_bytes("GAME1.SVE", 1).value(), some_bytes(3));
    // A number that was never given is an error, while contents that are not found, two lines
    // down, are a success that holds no state.
    EXPECT_FALSE(store.state_bytes("ZOR.EXE", 3));
    EXPECT_EQ(store.find_state("ZOR.EXE", some_bytes(1)).value()->number, 1);
    EXPECT_EQ(store.find_state("GAME1.SVE", some_bytes(1)).value(), std::nullopt);
    const std::vector<history_move> moves = store.list_moves("ZOR.EXE").value();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].kind, history_move_kind::undo);
    EXPECT_EQ(moves[0].from, 2);
    EXPECT_EQ(moves[0].to, 1);
    EXPECT_EQ(moves[0].time, 400);
    EXPECT_TRUE(store.list_moves("GAME1.SVE").value().empty());
    // A file the history has never seen has an empty list, not an error.
    EXPECT_TRUE(store.list_states("NONE.SVE").value().empty());
}

TEST(HistoryStore, KeepsAnEmptyStateApartFromNone) {
    temp_folder folder("history-store");
    history_store store = open_store(folder);
    add(store, "ZOR.EXE", {});
    // SQLite binds a null pointer as NULL and not as a blob of length zero, and an empty vector
    // may well have a null data(). A file of no bytes must still come back as a state and be found
    // by its contents.
    EXPECT_EQ(store.state_bytes("ZOR.EXE", 1).value(), byte_vector{});
    EXPECT_EQ(store.find_state("ZOR.EXE", byte_vector{}).value()->number, 1);
}

TEST(HistoryStore, ReadingAFolderWithoutAHistoryMakesNone) {
    temp_folder folder("history-store");
    // Opening to read succeeds with nothing there and acts as an empty history; the folder must
    // stay empty too.
    history_store store = open_store(folder, access::read);
    EXPECT_TRUE(store.list_states("ZOR.EXE").value().empty());
    EXPECT_TRUE(folder.entries().empty());
}

TEST(HistoryStore, NeverGivesANumberTwice) {
    temp_folder folder("history-store");
    {
        history_store store = open_store(folder);
        for (std::uint8_t i = 1; i <= 4; ++i) add(store, "ZOR.EXE", some_bytes(i));
        ASSERT_TRUE(store.remove_state("ZOR.EXE", 4));
        // Removing a state that is already gone is reported as a failure.
        EXPECT_FALSE(store.remove_state("ZOR.EXE", 4));
        // State 4 was the newest and is gone, so the highest number left is 3. Getting 5 shows
        // that the next number does not come from the states still kept.
        EXPECT_EQ(add(store, "ZOR.EXE", some_bytes(5)).number, 5);
        // With 0 to keep, trim empties the file's list, yet the next state is 6 and not 1.
        ASSERT_TRUE(store.trim("ZOR.EXE", 0));
        EXPECT_TRUE(store.list_states("ZOR.EXE").value().empty());
        EXPECT_EQ(add(store, "ZOR.EXE", some_bytes(6)).number, 6);
    }
    history_store store = open_store(folder);
    // The store was reopened and the last state removed, under the name in another case. That 7
    // follows shows that the last number given is stored in the history itself.
    ASSERT_TRUE(store.remove_state("zor.exe", 6));
    EXPECT_EQ(add(store, "ZOR.EXE", some_bytes(7)).number, 7);
    EXPECT_EQ(numbers_of(store, "ZOR.EXE"), (std::vector<std::int64_t>{7}));
}

TEST(HistoryStore, FindsTheNewestStateOfEqualContents) {
    temp_folder folder("history-store");
    history_store store = open_store(folder);
    // These four become states 1 to 4 of ZOR.EXE. Seed 1 is in both 1 and 3, and the search must
    // give 3.
    add(store, "ZOR.EXE", some_bytes(1));
    add(store, "ZOR.EXE", some_bytes(2));
    add(store, "ZOR.EXE", some_bytes(1));
    add(store, "ZOR.EXE", some_bytes(3));
    // The same bytes as another file's state do not count.
    add(store, "GAME1.SVE", some_bytes(2));
    struct case_ {
        byte_vector wanted;
        // Empty where no state may be found.
        std::optional<std::int64_t> number;
    };
    const std::vector<case_> cases{
        {some_bytes(1), 3},
        {some_bytes(2), 2},
        {some_bytes(3), 4},
        {some_bytes(4), std::nullopt},
        {some_bytes(1, 23), std::nullopt},  // a prefix of a kept state
    };
    for (const case_& c : cases) {
        auto found = store.find_state("ZOR.EXE", c.wanted);
        ASSERT_TRUE(found);
        if (!c.number) {
            EXPECT_EQ(*found, std::nullopt);
        } else {
            ASSERT_TRUE(found->has_value());
            EXPECT_EQ((*found)->number, *c.number);
        }
    }
}

TEST(HistoryStore, TrimKeepsTheNewestOfEachFileAndDoesNotGrowTheFile) {
    temp_folder folder("history-store");
    history_store store = open_store(folder);
    // One transaction for the 1160 states and the moves; an add outside begin and commit is
    // committed by itself.
    ASSERT_TRUE(store.begin());
    for (int f = 0; f < 300; ++f) {
        // Three states for a file is below the limit, so trimming these files must remove nothing.
        for (std::uint8_t s = 0; s < 3; ++s)
            add(store, "GAME" + std::to_string(f) + ".SVE", some_bytes(s, 64));
    }
    // The cast wraps at 256, so states 257 to 260 have the same bytes as states 1 to 4. They still
    // get numbers of their own: equal contents are not merged.
    for (int s = 0; s < 260; ++s)
        add(store, "ZOR.EXE", some_bytes(static_cast<std::uint8_t>(s), 512));
    // Moves between states that go, between one that goes and one that
    // stays, and between states that stay.
    ASSERT_TRUE(store.add_move("ZOR.EXE", history_move_kind::undo, 10, 9, 1));
    // State 60 will be trimmed and 61 will stay.
    ASSERT_TRUE(store.add_move("ZOR.EXE", history_move_kind::redo, 60, 61, 1));
    ASSERT_TRUE(store.add_move("ZOR.EXE", history_move_kind::restore, 260, 100, 1));
    ASSERT_TRUE(store.commit());

    // Trims the 300 save files under lower-case names and ZOR.EXE as it was added. An ASSERT in
    // here leaves the lambda and not the test.
    const auto trim_all = [&] {
        ASSERT_TRUE(store.begin());
        for (int f = 0; f < 300; ++f) ASSERT_TRUE(store.trim("game" + std::to_string(f) + ".sve"));
        ASSERT_TRUE(store.trim("ZOR.EXE"));
        ASSERT_TRUE(store.commit());
    };
    trim_all();
    const std::vector<std::int64_t> numbers = numbers_of(store, "ZOR.EXE");
    ASSERT_EQ(numbers.size(), history_kept);
    // 61 to 260 are 200 numbers, so this and the 81 at the end rest on history_kept being 200;
    // changing that constant means working out both again.
    EXPECT_EQ(numbers.front(), 61);
    EXPECT_EQ(numbers.back(), 260);
    EXPECT_EQ(numbers_of(store, "GAME0.SVE"), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(numbers_of(store, "GAME299.SVE"), (std::vector<std::int64_t>{1, 2, 3}));
    std::vector<std::int64_t> moved_from;
    const auto moves = store.list_moves("ZOR.EXE");
    for (const history_move& move : moves.value()) moved_from.push_back(move.from);
    // The move from 10 to 9 went with both its states. The one from 60 to 61 stays, since one of
    // its ends is still kept.
    EXPECT_EQ(moved_from, (std::vector<std::int64_t>{60, 260}));

    const std::string path = folder / "ZOREDIT.HIS";
    const off_t trimmed_size = size_of(path);
    // A second trim finds nothing to remove and must leave the size exactly as it was.
    trim_all();
    EXPECT_EQ(size_of(path), trimmed_size);
    // The pages the trim freed take the next states.
    ASSERT_TRUE(store.begin());
    for (int s = 0; s < 20; ++s)
        add(store, "ZOR.EXE", some_bytes(static_cast<std::uint8_t>(s + 7), 512));
    ASSERT_TRUE(store.commit());
    trim_all();
    EXPECT_LE(size_of(path), trimmed_size);
    // The 20 new states are 261 to 280, and the last 200 of those start at 280 - 200 + 1 = 81.
    EXPECT_EQ(numbers_of(store, "ZOR.EXE").front(), 81);
}

TEST(HistoryStore, FindsTheHistoryAndTheFilesInAnyCase) {
    for (const std::string name : {"ZOREDIT.HIS", "zoredit.his", "Zoredit.His"}) {
        SCOPED_TRACE(name);
        temp_folder folder("history-store");
        {
            // The store makes its history as ZOREDIT.HIS, so it is made in a folder of its own and
            // then renamed to the case under test.
            temp_folder made("history-store");
            history_store store = open_store(made);
            add(store, "zoril0.sve", some_bytes(1));
            ASSERT_EQ(::rename((made / "ZOREDIT.HIS").c_str(), (folder / name).c_str()), 0);
        }
        for (const access how : {access::read, access::write}) {
            history_store store = open_store(folder, how);
            // Messages name the history as it is spelled on disk, not in its standard case.
            EXPECT_EQ(store.shown(), name);
            EXPECT_EQ(numbers_of(store, "ZORIL0.SVE"), (std::vector<std::int64_t>{1}));
            EXPECT_EQ(store.find_state("Zoril0.Sve", some_bytes(1)).value()->number, 1);
        }
        history_store store = open_store(folder);
        // The state was added as zoril0.sve; getting 2 here shows that both spellings share one
        // numbering.
        EXPECT_EQ(add(store, "ZORIL0.SVE", some_bytes(2)).number, 2);
        // Opening to write must use the history found and not make a ZOREDIT.HIS beside it.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{name});
    }
}

TEST(HistoryStore, RefusesTwoHistoriesInOtherCases) {
    temp_folder folder("history-store");
    folder.write("zoredit.his", {});
    folder.write("Zoredit.his", {});
    // Neither file has the exact name ZOREDIT.HIS, so nothing tells which one to use. Both ways of
    // opening are refused, and no third history is made.
    for (const access how : {access::read, access::write}) {
        auto opened = history_store::open(folder.path(), how);
        ASSERT_FALSE(opened);
        EXPECT_NE(store_trouble_text(opened.error()).find("2 do in other cases"),
                  std::string::npos);
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"Zoredit.his", "zoredit.his"}));
}

TEST(HistoryStore, MakesTheHistoryWithTheEditedFilesMode) {
    // The mode of the edited file as handed to open, and the mode the new history must get.
    struct case_ {
        mode_t given;
        mode_t made;
    };
    // The umask belongs to the whole process. It is fixed here so that the expected modes do not
    // depend on who runs the tests, and put back at the end. With 022, 0666 becomes 0644; 0755
    // becomes 0644 as well, because the history takes no execute bits.
    const mode_t mask = ::umask(022);
    for (const case_ c :
         {case_{0600, 0600}, case_{0644, 0644}, case_{0755, 0644}, case_{0666, 0644}}) {
        temp_folder folder("history-store");
        auto opened = history_store::open(folder.path(), access::write, c.given);
        ASSERT_TRUE(opened);
        add(*opened, "ZOR.EXE", some_bytes(1));
        struct stat info {};
        ASSERT_EQ(::stat((folder / "ZOREDIT.HIS").c_str(), &info), 0);
        // 07777 takes in the set-id and sticky bits, so a stray one of those fails the test too.
        EXPECT_EQ(info.st_mode & 07777, c.made) << std::oct << c.given;
    }
    ::umask(mask);
}

TEST(HistoryStore, RollsBackWhatWasNotCommitted) {
    temp_folder folder("history-store");
    {
        history_store store = open_store(folder);
        add(store, "ZOR.EXE", some_bytes(1));
        // The block ends with this transaction still open. Closing the store must drop state 2 and
        // the move.
        ASSERT_TRUE(store.begin());
        add(store, "ZOR.EXE", some_bytes(2));
        ASSERT_TRUE(store.add_move("ZOR.EXE", history_move_kind::undo, 2, 1, 5));
    }
    {
        history_store store = open_store(folder);
        EXPECT_EQ(numbers_of(store, "ZOR.EXE"), (std::vector<std::int64_t>{1}));
        EXPECT_TRUE(store.list_moves("ZOR.EXE").value().empty());
        ASSERT_TRUE(store.begin());
        add(store, "ZOR.EXE", some_bytes(3));
        store.rollback();
        ASSERT_TRUE(store.begin());
        add(store, "ZOR.EXE", some_bytes(4));
        ASSERT_TRUE(store.commit());
    }
    // The state added after the rollback has number 2: rolling back also returns the numbers given
    // inside the transaction. A number is used up once its state is committed.
    EXPECT_EQ(numbers_of(open_store(folder, access::read), "ZOR.EXE"),
              (std::vector<std::int64_t>{1, 2}));
    // SQLite keeps its rollback journal under this name while a transaction writes; one left
    // behind would mean that a transaction did not end.
    EXPECT_FALSE(folder.exists("ZOREDIT.HIS-journal"));
}

// A good history, made elsewhere and put under the name.
void put_good_history(const temp_folder& folder, const std::string& name = "ZOREDIT.HIS") {
    temp_folder made("history-store");
    history_store store = open_store(made);
    add(store, "ZOR.EXE", some_bytes(1));
    ASSERT_EQ(::rename((made / "ZOREDIT.HIS").c_str(), (folder / name).c_str()), 0);
}

TEST(HistoryStore, RefusesWhatIsNotAHistoryOfOurs) {
    // One way to spoil the folder, how it is then opened, and the kind and part of the message
    // that must come back.
    struct case_ {
        const char* what;
        std::function<void(const temp_folder&)> make;
        access how;
        history_trouble kind;
        std::string text;  // a part of the message
    };
    const auto fifo = [](const temp_folder& f) { ::mkfifo((f / "ZOREDIT.HIS").c_str(), 0600); };
    const auto folder_there = [](const temp_folder& f) {
        ::mkdir((f / "zoredit.his").c_str(), 0700);
    };
    // The link leads to a good history and is refused all the same: what counts is the entry under
    // the name, not what it points to.
    const auto link_to_good = [](const temp_folder& f) {
        put_good_history(f, "real.his");
        ::symlink("real.his", (f / "ZOREDIT.HIS").c_str());
    };
    // A fixed start makes the same noise on each run. The unsigned arithmetic wraps at 2^32, and
    // bits 16 to 23 are taken because the low bits of such a generator repeat after a short cycle.
    const auto random_bytes = [](const temp_folder& f) {
        byte_vector noise(3000);
        std::uint32_t x = 12345;
        for (auto& b : noise) {
            x = x * 1103515245 + 12345;
            b = static_cast<std::uint8_t>(x >> 16);
        }
        f.write("ZOREDIT.HIS", noise);
    };
    // A sound SQLite database, but with another program's application id.
    const auto other_database = [](const temp_folder& f) {
        run_sql(f / "ZOREDIT.HIS", "PRAGMA application_id = 42; CREATE TABLE notes(text)");
    };
    // Here the file is a real history apart from one table, so the refusal has to come from
    // comparing its tables.
    const auto extra_table = [](const temp_folder& f) {
        put_good_history(f);
        run_sql(f / "ZOREDIT.HIS", "CREATE TABLE extra(x)");
    };
    // SQLite would run this trigger on the store's own inserts and empty the files table, so a
    // history with a trigger must be refused before anything is added.
    const auto with_trigger = [](const temp_folder& f) {
        put_good_history(f);
        run_sql(f / "ZOREDIT.HIS",
                "CREATE TRIGGER t AFTER INSERT ON states BEGIN DELETE FROM files; END");
    };
    const auto other_version = [](const temp_folder& f) {
        put_good_history(f);
        run_sql(f / "ZOREDIT.HIS", "PRAGMA user_version = 2");
    };
    // Refused for writing; ReadsAReadOnlyHistory shows that the same file can still be read.
    const auto read_only = [](const temp_folder& f) {
        put_good_history(f);
        ::chmod((f / "ZOREDIT.HIS").c_str(), 0444);
    };
    const std::vector<case_> cases{
        {"FIFO", fifo, access::read, history_trouble::not_regular,
         "ZOREDIT.HIS is a FIFO, not a history; versions are not kept (remove it: rm "
         "ZOREDIT.HIS)"},
        {"FIFO", fifo, access::write, history_trouble::not_regular, "is a FIFO"},
        {"folder", folder_there, access::write, history_trouble::not_regular,
         "zoredit.his is a folder, not a history; versions are not kept (remove it: rmdir "
         "zoredit.his)"},
        {"link", link_to_good, access::read, history_trouble::not_regular, "a symbolic link"},
        {"link", link_to_good, access::write, history_trouble::not_regular, "a symbolic link"},
        {"noise", random_bytes, access::read, history_trouble::damaged,
         "; versions are not kept in it; move it away to start a new one"},
        {"noise", random_bytes, access::write, history_trouble::damaged,
         "ZOREDIT.HIS is damaged: "},
        {"other database", other_database, access::write, history_trouble::damaged,
         "not a history of zoredit"},
        {"extra table", extra_table, access::write, history_trouble::damaged, "its tables"},
        {"extra table", extra_table, access::read, history_trouble::damaged, "its tables"},
        {"trigger", with_trigger, access::write, history_trouble::damaged, "its tables"},
        {"other version", other_version, access::read, history_trouble::damaged, "version 2"},
        {"read-only", read_only, access::write, history_trouble::read_only,
         "ZOREDIT.HIS is read-only (chmod u+w ZOREDIT.HIS to allow it); versions are not kept in "
         "it"},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.how == access::read ? " read" : " write"));
        temp_folder folder("history-store");
        c.make(folder);
        // Taken before the open, so that the check after it catches a new history, a journal or a
        // renamed file left by a refused open.
        const std::vector<std::string> entries = folder.entries();
        // Read only from a plain file: a FIFO would wait for a writer.
        const auto content_now = [&] {
            struct stat info {};
            const std::string path = folder / "ZOREDIT.HIS";
            // lstat does not follow links, so a link counts as no plain file and gives empty bytes
            // both times. For the link, FIFO and folder cases it is therefore the list of entries
            // that shows nothing changed.
            if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return byte_vector{};
            return testing::read_bytes(path);
        };
        const byte_vector content = content_now();
        auto opened = history_store::open(folder.path(), c.how);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().kind, c.kind);
        EXPECT_NE(store_trouble_text(opened.error()).find(c.text), std::string::npos)
            << store_trouble_text(opened.error());
        EXPECT_EQ(folder.entries(), entries);
        EXPECT_EQ(content_now(), content);
    }
}

TEST(HistoryStore, ReadsAReadOnlyHistory) {
    temp_folder folder("history-store");
    put_good_history(folder);
    ::chmod((folder / "ZOREDIT.HIS").c_str(), 0444);
    history_store store = open_store(folder, access::read);
    EXPECT_EQ(numbers_of(store, "ZOR.EXE"), (std::vector<std::int64_t>{1}));
}

TEST(HistoryStore, RefusesAnotherUsersHistory) {
    // Giving a file to another user takes root.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user's";
    temp_folder folder("history-store");
    put_good_history(folder);
    ASSERT_EQ(::chown((folder / "ZOREDIT.HIS").c_str(), 65534, 65534), 0);
    // Root may read and write this file whatever its mode, so the refusal has to come from
    // comparing the owner and not from a failed open.
    for (const access how : {access::read, access::write}) {
        auto opened = history_store::open(folder.path(), how);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().kind, history_trouble::foreign_owner);
        const std::string text = store_trouble_text(opened.error());
        // rfind with position 0 tries just the start of the text, so this checks what the message
        // begins with.
        EXPECT_EQ(text.rfind("ZOREDIT.HIS belongs to ", 0), 0u) << text;
        EXPECT_NE(text.find(", not to you; versions are not kept in it"), std::string::npos);
    }
}

// A co-user who may write in the folder puts a file of theirs under the
// name zoredit looks for first: the user's own history in another case
// stays the one used, for reading and for writing.
TEST(HistoryStore, AFileOfAnotherUserUnderTheExactNameDoesNotHideYourOwnHistory) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user's";
    temp_folder folder("history-store");
    put_good_history(folder);
    std::filesystem::rename(folder / "ZOREDIT.HIS", folder / "zoredit.his");
    folder.write_text("ZOREDIT.HIS", "planted");
    ASSERT_EQ(::chown((folder / "ZOREDIT.HIS").c_str(), 65534, 65534), 0);
    // A foreign file is refused when it stands alone, as in RefusesAnotherUsersHistory. Here the
    // user's own history is beside it, so the open must pass over the exact name and succeed;
    // state 1 comes from the good history.
    for (const access how : {access::read, access::write}) {
        history_store store = open_store(folder, how);
        EXPECT_EQ(numbers_of(store, "ZOR.EXE"), (std::vector<std::int64_t>{1}));
    }
    EXPECT_EQ(folder.read_text("ZOREDIT.HIS"), "planted");
}

// A history in the earlier format: its header, then the encoded records end to end. Versions are
// counted per file, so ZOR.EXE and zoril0.sve both have a version 1.
byte_vector old_history() {
    byte_vector content(history_header.begin(), history_header.end());
    const auto append = [&](const history_record& record) {
        const byte_vector encoded = encode_history_record(record);
        content.insert(content.end(), encoded.begin(), encoded.end());
    };
    // The fields in order are version, time, kind, the version restored, file, writer, the
    // replaced bytes and the count of changed values.
    append({1, 100, history_kind::write, 0, "ZOR.EXE", "IMPORT A.TOML", some_bytes(1), 3});
    append({1, 150, history_kind::write, 0, "zoril0.sve", "APPLY", some_bytes(5), std::nullopt});
    append({2, 200, history_kind::write, 0, "ZOR.EXE", "Update", some_bytes(2), 1});
    append({3, 300, history_kind::undo, 1, "ZOR.EXE", "UNDO", some_bytes(3), std::nullopt});
    return content;
}

// `added`: states kept after the carry-over.
void expect_carried_over(const history_store& store, std::size_t added = 0) {
    // States added later come after the three carried over, so places 0 to 2 hold whatever `added`
    // is.
    const std::vector<history_state> states = store.list_states("ZOR.EXE").value();
    ASSERT_EQ(states.size(), 3u + added);
    // An old record holds the bytes that a write replaced, so its state is labelled as the one
    // before that write.
    EXPECT_EQ(states[0].label, "before IMPORT A.TOML");
    EXPECT_EQ(states[0].time, 100);
    EXPECT_EQ(states[0].made_from, 0);
    EXPECT_EQ(states[0].changed, 3);
    EXPECT_EQ(states[1].label, "before Update");
    EXPECT_EQ(states[1].made_from, states[0].number);
    EXPECT_EQ(states[2].label, "before UNDO");
    // The UNDO record restored version 1, yet its state is made from the second one: carried-over
    // states form a plain chain in the order of their versions.
    EXPECT_EQ(states[2].made_from, states[1].number);
    EXPECT_EQ(states[2].changed, std::nullopt);
    EXPECT_EQ(store.state_bytes("ZOR.EXE", states[1].number).value(), some_bytes(2));
    const std::vector<history_state> saved = store.list_states("ZORIL0.SVE").value();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].label, "before APPLY");
    EXPECT_EQ(store.find_state("ZORIL0.SVE", some_bytes(5)).value()->number, saved[0].number);
}

TEST(HistoryStore, ReadsAHistoryOfTheEarlierFormatAsItIs) {
    temp_folder folder("history-store");
    folder.write("ZOREDIT.HIS", old_history());
    expect_carried_over(open_store(folder, access::read));
    // Opening to read must convert nothing on disk: the old bytes stay, and no .OLD file appears.
    EXPECT_EQ(folder.read("ZOREDIT.HIS"), old_history());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"ZOREDIT.HIS"});
}

TEST(HistoryStore, CarriesOverAHistoryOfTheEarlierFormatWhenWriting) {
    temp_folder folder("history-store");
    folder.write("zoredit.his", old_history());
    ::chmod((folder / "zoredit.his").c_str(), 0640);
    {
        history_store store = open_store(folder);
        EXPECT_EQ(store.shown(), "zoredit.his");
        expect_carried_over(store);
        // The carried-over states took 1 to 3, so numbering goes on from there.
        EXPECT_EQ(add(store, "ZOR.EXE", some_bytes(9)).number, 4);
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"ZOREDIT.HIS.OLD", "zoredit.his"}));
    // The old history is kept byte for byte under the second name, while the new database takes
    // over the first one in its own spelling.
    EXPECT_EQ(folder.read("ZOREDIT.HIS.OLD"), old_history());
    struct stat info {};
    ASSERT_EQ(::stat((folder / "zoredit.his").c_str(), &info), 0);
    // open_store passes no mode, so the new database has taken 0640 from the file it replaces.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // This open finds a database and must not carry over again: three old states and the added
    // one, not more.
    history_store store = open_store(folder, access::read);
    expect_carried_over(store, 1);
    EXPECT_EQ(numbers_of(store, "ZOR.EXE"), (std::vector<std::int64_t>{1, 2, 3, 4}));
}

// A carry-over killed after the old file got its second name by a link,
// before the new database took the old name: the next open goes on.
TEST(HistoryStore, GoesOnWithACarryOverKilledAfterItsLink) {
    temp_folder folder("history-store");
    folder.write("ZOREDIT.HIS", old_history());
    // Both names now lead to the same file. An .OLD that is the old history itself must not stop
    // the carry-over, unlike the unrelated one in the next test.
    std::filesystem::create_hard_link(folder / "ZOREDIT.HIS", folder / "ZOREDIT.HIS.OLD");
    {
        history_store store = open_store(folder);
        expect_carried_over(store);
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"ZOREDIT.HIS", "ZOREDIT.HIS.OLD"}));
    EXPECT_EQ(folder.read("ZOREDIT.HIS.OLD"), old_history());
    // As the names shared one file, writing the database into it would have changed .OLD too. The
    // old bytes there show that the first name was given a new file.
    EXPECT_NE(folder.read("ZOREDIT.HIS"), old_history());
    expect_carried_over(open_store(folder, access::read));
}

TEST(HistoryStore, DoesNotCarryOverOntoAnOldHistoryThatIsThere) {
    temp_folder folder("history-store");
    folder.write("ZOREDIT.HIS", old_history());
    // The name is in another case than the ZOREDIT.HIS.OLD a carry-over makes, and must still
    // count as taken.
    folder.write_text("zoredit.his.old", "kept");
    auto opened = history_store::open(folder.path(), access::write);
    ASSERT_FALSE(opened);
    EXPECT_NE(store_trouble_text(opened.error()).find("zoredit.his.old is already there"),
              std::string::npos)
        << store_trouble_text(opened.error());
    // The refusal has to come before anything is moved, so both files are as they were.
    EXPECT_EQ(folder.read("ZOREDIT.HIS"), old_history());
    EXPECT_EQ(folder.read_text("zoredit.his.old"), "kept");
    // Reading still works, from the old file as it is.
    expect_carried_over(open_store(folder, access::read));
}

}  // namespace
}  // namespace zor
