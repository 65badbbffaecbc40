/*
 * Keeps earlier states of a folder's files, and the moves between them, in one SQLite database in
 * that folder. history_store::open finds the database, refuses one that is not this user's regular
 * file, carries an earlier record format over, checks the schema and hands the handle to a
 * connection the store owns. Later calls prepare their own statements on that handle and look a
 * file up by its name in ASCII upper case. States and moves draw their order from one counter, so
 * both lists can be merged into one sequence. begin() and commit() group calls, while add_state,
 * add_move and trim use savepoints and so work inside such a transaction or alone.
 */
#include "files/history_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "base/ascii_case.h"
#include "base/fnv_hash.h"
#include "files/file_descriptor.h"
#include "files/file_lookup.h"
#include "files/history_record.h"
#include "files/left_temp_files.h"
#include "files/path_parts.h"
#include "platform/entry_facts.h"
#include "platform/file_names.h"

namespace zor {

namespace {

// "ZORH" in the database header, so a SQLite file made by anything else is
// told apart from ours before its tables are looked at.
constexpr int store_application_id = 0x5a4f5248;
// Kept in the database as user_version, and check_schema accepts no other value. If
// schema_statements changes while this number stays, existing histories are refused as holding
// other tables rather than as having another layout.
constexpr int store_schema_version = 1;

// The schema, in the words SQLite keeps in sqlite_schema: an opened
// history must hold these and nothing else.
constexpr std::array<const char*, 5> schema_statements{
    "CREATE TABLE files(id INTEGER PRIMARY KEY, key TEXT NOT NULL UNIQUE, name TEXT NOT NULL, "
    "last_number INTEGER NOT NULL)",
    // The bytes last: a list of states reads every other column without
    // walking the pages a state's bytes overflow into.
    "CREATE TABLE states(file INTEGER NOT NULL, number INTEGER NOT NULL, time INTEGER NOT NULL, "
    "label TEXT NOT NULL, made_from INTEGER NOT NULL, changed INTEGER, hash INTEGER NOT NULL, "
    "ord INTEGER NOT NULL, bytes BLOB NOT NULL, PRIMARY KEY(file, number))",
    "CREATE INDEX states_by_hash ON states(file, hash)",
    "CREATE TABLE moves(file INTEGER NOT NULL, ord INTEGER NOT NULL, time INTEGER NOT NULL, "
    "kind INTEGER NOT NULL, from_state INTEGER NOT NULL, to_state INTEGER NOT NULL, "
    "PRIMARY KEY(file, ord))",
    // One row: the next value of the counter states and moves share.
    "CREATE TABLE meta(id INTEGER PRIMARY KEY CHECK(id = 1), next_order INTEGER NOT NULL)",
};

// The facts are optional: where errno alone explains the failure they stay empty, and otherwise
// they say more than the number can.
history_problem history_system_problem(const std::string& shown, int error,
                                       history_facts facts = {}) {
    return {history_trouble::system_error, error, std::move(facts), shown};
}

// The error number is 0 here because no system call failed; the facts carry the reason.
history_problem damaged_problem(const std::string& shown, history_facts facts) {
    return {history_trouble::damaged, 0, std::move(facts), shown};
}

history_facts fact_of(history_fact fact) {
    history_facts facts;
    facts.fact = fact;
    return facts;
}

history_facts library_words(std::string words) {
    history_facts facts = fact_of(history_fact::library_words);
    facts.detail = std::move(words);
    return facts;
}

history_problem not_regular_problem(const file_facts& there, const std::string& shown) {
    history_facts facts;
    facts.entry = there.kind;
    return {history_trouble::not_regular, 0, std::move(facts), shown};
}

// The owner goes into the facts as text, so whoever words the message needs no further lookup.
history_problem foreign_owner_problem(const file_facts& there, const std::string& shown) {
    history_facts facts;
    facts.detail = owner_name(there.owner);
    return {history_trouble::foreign_owner, 0, std::move(facts), shown};
}

// Used with ENOENT by state_bytes and remove_state, so that asking for a number that is gone names
// both the file and the number.
history_facts version_not_kept(const std::string& file, std::int64_t number) {
    history_facts facts = fact_of(history_fact::version_not_kept);
    facts.number = number;
    facts.name = file;
    return facts;
}

// A prepared statement that finalizes itself.
class statement {
public:
    // A failed prepare is not reported here: stmt_ stays null, rc_ keeps the error and step()
    // returns it. Callers can therefore bind without checking and look only at the result of
    // step().
    statement(sqlite3* db, const char* sql) : db_(db) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~statement() { sqlite3_finalize(stmt_); }
    statement(const statement&) = delete;
    statement& operator=(const statement&) = delete;

    int prepared() const { return rc_; }
    // Parameters count from 1, as in ?1, while the columns read further down count from 0.
    void bind(int at, std::int64_t value) { sqlite3_bind_int64(stmt_, at, value); }
    void bind(int at, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy at once. Callers bind temporaries such
        // as to_upper_ascii(file), which are gone before step() runs.
        sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // The data pointer of an empty span may be null, which SQLite would bind as NULL, and the NOT
    // NULL on states.bytes would then refuse the row.
    void bind(int at, std::span<const std::uint8_t> bytes) {
        // A zero-length blob, not NULL, for an empty state.
        if (bytes.empty())
            sqlite3_bind_zeroblob(stmt_, at, 0);
        else
            sqlite3_bind_blob64(stmt_, at, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
    void bind_null(int at) { sqlite3_bind_null(stmt_, at); }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return rc_ != SQLITE_OK ? rc_ : sqlite3_step(stmt_); }

    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool is_null(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string text(int column) const {
        // The text is asked for before its size: sqlite3_column_text may convert the value, and
        // sqlite3_column_bytes then gives the length of the converted form. Taking the length from
        // there also keeps text with a NUL inside it whole.
        const auto* chars = sqlite3_column_text(stmt_, column);
        const int size = sqlite3_column_bytes(stmt_, column);
        return chars == nullptr ? std::string()
                                : std::string(reinterpret_cast<const char*>(chars),
                                              static_cast<std::size_t>(size));
    }
    // Copies the bytes out, since SQLite's pointer lasts only until the next step or the end of
    // the statement. SQLite gives a null pointer for a zero-length blob, so an empty state comes
    // back as an empty vector.
    std::vector<std::uint8_t> blob(int column) const {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
        const int size = sqlite3_column_bytes(stmt_, column);
        if (data == nullptr) return {};
        return {data, data + size};
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

bool is_damage(int rc) {
    // Extended result codes keep the primary code in their low byte. SQLITE_CORRUPT_INDEX is 779,
    // or 11 + 3 * 256, and 779 & 0xff gives 11, which is SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Turns a SQLite result into a problem of one of two kinds: damage, when the content is not a
// sound database, or a system error for the rest. It reads the connection's last error, so the
// handle must still be open when it is called. A null db, as when opening could not even allocate
// a handle, falls back to the fixed text for rc.
history_problem sqlite_problem(sqlite3* db, const std::string& shown, int rc) {
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (is_damage(rc)) return damaged_problem(shown, library_words(std::move(message)));
    // The system's own words where the system failed; SQLite's else (a
    // lock another process holds, ...).
    const int primary = rc & 0xff;
    // SQLite remembers the errno of its last failed system call. It is used only with the primary
    // codes tested below, because for something like SQLITE_BUSY an old errno could say something
    // unrelated.
    const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (error != 0 && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
                       primary == SQLITE_FULL || primary == SQLITE_PERM))
        return history_system_problem(shown, error);
    // EIO stands in where there is no errno to give; the library's message in the facts is what
    // tells such cases apart.
    return history_system_problem(shown, EIO, library_words(std::move(message)));
}

// Applies what SQLite advises for a database that may come from anyone:
// nothing in it runs code or reaches outside it.
void defend(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    // Waits up to 5000 milliseconds for a lock held by another process before a statement gives up
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db, 5000);
}

// What sqlite_schema holds, in a comparable form.
using schema_rows = std::vector<std::array<std::string, 4>>;

int read_schema(sqlite3* db, schema_rows& rows) {
    // The indexes SQLite makes by itself for UNIQUE and PRIMARY KEY have NULL in the sql column;
    // coalesce turns that into an empty string, so they take part in the comparison too.
    statement query(db, "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_schema");
    int rc = SQLITE_OK;
    while ((rc = query.step()) == SQLITE_ROW) {
        rows.push_back({query.text(0), query.text(1), query.text(2), query.text(3)});
    }
    // A query without ORDER BY promises no row order, so both sides of the comparison in
    // check_schema are sorted here.
    std::sort(rows.begin(), rows.end());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Makes the tables, the counter row and the two header numbers in one transaction. The header
// numbers are part of the transaction as well, so a kill midway leaves a database that still
// counts as empty, not a half-made one. After the first failure the remaining steps are skipped,
// everything is rolled back and the first error is returned.
int make_schema(sqlite3* db) {
    int rc = run(db, "BEGIN IMMEDIATE");
    for (const char* sql : schema_statements) {
        if (rc == SQLITE_OK) rc = run(db, sql);
    }
    // The counter starts at 1, so the first state or move of a new history gets order 1.
    if (rc == SQLITE_OK) rc = run(db, "INSERT INTO meta(id, next_order) VALUES (1, 1)");
    if (rc == SQLITE_OK)
        rc = run(db, ("PRAGMA application_id = " + std::to_string(store_application_id)).c_str());
    if (rc == SQLITE_OK)
        rc = run(db, ("PRAGMA user_version = " + std::to_string(store_schema_version)).c_str());
    if (rc == SQLITE_OK) return run(db, "COMMIT");
    run(db, "ROLLBACK");
    return rc;
}

// The schema as this version makes it, taken from a database made for the
// purpose, so that the check does not depend on how SQLite words it.
const schema_rows& expected_schema() {
    // Built on the first call and kept for the rest of the process, so later opens only compare.
    static const schema_rows rows = [] {
        schema_rows made;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                SQLITE_OK &&
            make_schema(db) == SQLITE_OK)
            read_schema(db, made);
        // sqlite3_open_v2 can leave a handle behind even when it fails, so the close is not tied
        // to success; closing a null handle does nothing.
        sqlite3_close_v2(db);
        return made;
    }();
    return rows;
}

int pragma_integer(sqlite3* db, const char* name, std::int64_t& value) {
    statement query(db, (std::string("PRAGMA ") + name).c_str());
    const int rc = query.step();
    if (rc == SQLITE_ROW) {
        value = query.integer(0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
}

// A database is empty when it has no application id, no version and no tables, as a file of zero
// length reads. What happens to it is up to open().
enum class found_schema { ours, empty };

// Checks that the database is ours before anything else reads it.
result<found_schema, history_problem> check_schema(sqlite3* db, const std::string& shown) {
    std::int64_t application = 0;
    std::int64_t version = 0;
    int rc = pragma_integer(db, "application_id", application);
    if (rc == SQLITE_OK) rc = pragma_integer(db, "user_version", version);
    schema_rows rows;
    if (rc == SQLITE_OK) rc = read_schema(db, rows);
    if (rc != SQLITE_OK) return failure{sqlite_problem(db, shown, rc)};
    // All three must be missing. A database without an application id that already has tables
    // belongs to something else, and falls through to not_ours with the number 0.
    if (application == 0 && version == 0 && rows.empty()) return found_schema::empty;
    if (application != store_application_id) {
        history_facts facts = fact_of(history_fact::not_ours);
        facts.number = application;
        return failure{damaged_problem(shown, std::move(facts))};
    }
    // Tested before the tables, so a history with another layout number is reported with both
    // version numbers instead of as one with unexpected tables.
    if (version != store_schema_version) {
        history_facts facts = fact_of(history_fact::other_layout);
        facts.number = version;
        facts.reads = store_schema_version;
        return failure{damaged_problem(shown, std::move(facts))};
    }
    if (rows != expected_schema())
        return failure{damaged_problem(shown, fact_of(history_fact::other_tables))};
    return found_schema::ours;
}

// The DELETE journal mode keeps its rollback journal in a file with the suffix -journal, which is
// the name open() examines. With synchronous at FULL, SQLite syncs its writes to disk at the
// critical moments of a commit.
int set_up_for_writing(sqlite3* db) {
    int rc = run(db, "PRAGMA journal_mode = DELETE");
    if (rc == SQLITE_OK) rc = run(db, "PRAGMA synchronous = FULL");
    return rc;
}

int set_up_for_reading(sqlite3* db) {
    // Values are checked as they are read, and the file is never mapped.
    int rc = run(db, "PRAGMA cell_size_check = ON");
    if (rc == SQLITE_OK) rc = run(db, "PRAGMA mmap_size = 0");
    return rc;
}

// Closes the handle on every way out of a scope, also after a failed open, which can leave one
// behind. release() hands it on and leaves null, so the destructor then does nothing.
struct open_database {
    sqlite3* db = nullptr;
    ~open_database() {
        if (db != nullptr) sqlite3_close_v2(db);
    }
    sqlite3* release() { return std::exchange(db, nullptr); }
};

// Compares only as many bytes as there are, so a file cut off inside the header still counts as
// the earlier format: one holding just the first 3 header bytes matches. An empty file does not
// match and is left to SQLite, which reads it as an empty database.
bool starts_like_old_history(std::span<const std::uint8_t> start) {
    if (start.empty()) return false;
    const std::size_t n = std::min(start.size(), history_header.size());
    return std::equal(start.begin(), start.begin() + static_cast<std::ptrdiff_t>(n),
                      history_header.begin());
}

// The whole of a file, opened without following a link or waiting on a
// FIFO; 0 or the error number.
int read_whole(const std::string& path, std::vector<std::uint8_t>& content) {
    opened_file file;
    if (const int error = open_entry(path, open_for::reading, file)) return error;
    return read_whole_file(file.file.get(), content);
}

// The first bytes of a file, to tell the earlier record format from SQLite;
// 0 or the error number.
int read_start(const std::string& path, std::vector<std::uint8_t>& start) {
    opened_file file;
    if (const int error = open_entry(path, open_for::reading, file)) return error;
    // The buffer sets how much is asked for. It is then cut to what was read, so a short file
    // leaves no padding zeros to be compared with the header.
    start.resize(history_header.size());
    const result<std::size_t, int> got = read_at(file.file.get(), 0, start);
    if (!got) return got.error();
    start.resize(*got);
    return 0;
}

}  // namespace

// A problem without a name of its own is told under the standard history name.
std::string history_name_of(const history_problem& problem) {
    return problem.shown.empty() ? std::string(history_file_name) : problem.shown;
}

// Restates a history problem as one about the file at path: the history is named inside that
// file's folder, and the kind, errno and facts are carried over unchanged.
problem unusable_history_problem(const history_problem& trouble, const std::string& path) {
    problem p = file_problem(problem_kind::history_unusable, path);
    p.history = in_folder(folder_of(path), history_name_of(trouble));
    p.trouble = trouble.kind;
    p.error_number = trouble.error;
    p.trouble_facts = trouble.facts;
    return p;
}

// The result is stored with each state and find_state searches by it. With another hash function,
// states already kept would no longer be found by their bytes.
std::uint64_t hash_of_state(std::span<const std::uint8_t> bytes) { return fnv1a_64(bytes); }

// Owns the handle behind a history_store and holds the steps that several of its methods share.
// The methods are const because they change the database, not these two fields.
struct history_store::connection {
    sqlite3* db = nullptr;
    // The history's file name as problems show it, without its folder.
    std::string shown;

    ~connection() {
        if (db == nullptr) return;
        // Autocommit is off while a transaction is open. A store dropped between begin() and
        // commit() therefore loses that work instead of keeping part of it.
        if (sqlite3_get_autocommit(db) == 0) run(db, "ROLLBACK");
        sqlite3_close_v2(db);
    }

    history_problem problem(int rc) const { return sqlite_problem(db, shown, rc); }

    // The file's row id, made when `make` and it has none; 0 when it has
    // none.
    result<std::int64_t, history_problem> file_id(const std::string& file, bool make) const {
        // The key is the name in ASCII upper case, so "notes.txt" and "NOTES.TXT" share one row
        // and one run of version numbers.
        statement query(db, "SELECT id FROM files WHERE key = ?1");
        query.bind(1, to_upper_ascii(file));
        const int rc = query.step();
        if (rc == SQLITE_ROW) return query.integer(0);
        if (rc != SQLITE_DONE) return failure{problem(rc)};
        // 0 can mean "none" because the row ids SQLite picks for this table start at 1.
        if (!make) return std::int64_t{0};
        // last_number starts at 0 and add_state raises it before using it, so a file's first state
        // is number 1.
        statement insert(db, "INSERT INTO files(key, name, last_number) VALUES (?1, ?2, 0)");
        insert.bind(1, to_upper_ascii(file));
        insert.bind(2, file);
        const int made = insert.step();
        if (made != SQLITE_DONE) return failure{problem(made)};
        return sqlite3_last_insert_rowid(db);
    }

    // Takes the next value of the shared counter and raises it in a single statement. RETURNING
    // sees the row after the update: with 7 stored, the row becomes 8 and 8 - 1 = 7 is handed out.
    // Callers run it inside in_savepoint, so a failed insert gives the value back.
    result<std::int64_t, history_problem> take_order() const {
        statement query(db,
                        "UPDATE meta SET next_order = next_order + 1 WHERE id = 1 "
                        "RETURNING next_order - 1");
        const int rc = query.step();
        if (rc == SQLITE_ROW) return query.integer(0);
        if (rc == SQLITE_DONE)
            return failure{damaged_problem(shown, fact_of(history_fact::counter_missing))};
        return failure{problem(rc)};
    }

    // Runs `steps`, several statements that stand or fall together, inside a
    // transaction of begin() or on their own.
    template <typename Steps>
    history_result<void> in_savepoint(Steps steps) const {
        // Outside a transaction SAVEPOINT opens one, and the RELEASE below commits it. Inside
        // begin() it only marks a place to return to, and the outer commit() decides.
        if (const int rc = run(db, "SAVEPOINT step"); rc != SQLITE_OK) return failure{problem(rc)};
        // The statements inside steps are finalized when it returns, so none is still running when
        // the savepoint is undone or released.
        history_result<void> done = steps();
        // ROLLBACK TO undoes the work but leaves the savepoint in place, so the RELEASE below is
        // needed after a failure too.
        if (!done) run(db, "ROLLBACK TO step");
        run(db, "RELEASE step");
        return done;
    }
};

namespace {

// Makes a store from a database that passed its checks, or the empty one a
// folder without a history reads as.
history_result<sqlite3*> open_memory_store(const std::string& shown) {
    open_database memory;
    int rc = sqlite3_open_v2(":memory:", &memory.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        defend(memory.db);
        rc = make_schema(memory.db);
    }
    if (rc != SQLITE_OK) return failure{sqlite_problem(memory.db, shown, rc)};
    // On success the caller owns the handle; on the failure above, memory closes it.
    return memory.release();
}

}  // namespace

history_store::history_store(std::unique_ptr<connection> db) : db_(std::move(db)) {}
// The moves and the destructor are defined here because the unique_ptr member has to see the whole
// of connection to delete it.
history_store::history_store(history_store&&) noexcept = default;
history_store& history_store::operator=(history_store&&) noexcept = default;
history_store::~history_store() = default;

const std::string& history_store::shown() const { return db_->shown; }

namespace {

// Imports a history of the earlier record format into an empty store: each
// record holds the state a write replaced, so each becomes a state, in the
// order they were kept.
history_result<void> import_old_history(history_store& store,
                                        std::span<const std::uint8_t> content) {
    const history_contents old = decode_history(content);
    // The number last given to each file, by upper-case name. Each imported state is taken to be
    // made from the one before it of the same file: records for A, A, B become A 1 from 0, A 2
    // from 1 and B 1 from 0, where 0 means no earlier state.
    std::map<std::string, std::int64_t> last_of;
    // One transaction for the whole import, so a record that cannot be added leaves none of the
    // earlier ones behind.
    if (auto began = store.begin(); !began) return began;
    for (const history_record& record : old.records) {
        const std::string key = to_upper_ascii(record.file);
        const std::int64_t made_from = last_of.contains(key) ? last_of[key] : 0;
        std::optional<std::int64_t> changed;
        if (record.changed) changed = *record.changed;
        auto added = store.add_state(record.file, "before " + record.writer, made_from, changed,
                                     record.bytes, record.time);
        if (!added) {
            store.rollback();
            return failure{added.error()};
        }
        last_of[key] = added->number;
    }
    return store.commit();
}

}  // namespace

namespace {

// An entry whose facts cannot be read counts as not this user's own.
bool is_own_regular_file(const std::string& path) {
    file_facts info;
    return facts_of_entry(path, info) == 0 && info.kind == entry_kind::file && is_mine(info);
}

// The folder's history: its name in any case, found as any file is; but
// when what stands under that name is not this user's own file and just
// one name in another case is, that one. So another user who may write in
// the folder cannot turn a history off by putting a file of theirs under
// the name zoredit looks for first (ZOREDIT.HIS beside zoredit.his).
named_file find_history(const std::string& in_folder) {
    const std::string typed = in_folder + "/" + history_file_name;
    named_file found = find_named_file(typed);
    if (found.exists && is_own_regular_file(found.path)) return found;
    std::vector<std::string> own = names_in_any_case(typed);
    std::erase_if(own, [](const std::string& path) { return !is_own_regular_file(path); });
    // With no candidate, or with several, there is nothing to prefer, so the first lookup's answer
    // stands and open() reports what is wrong with it.
    if (own.size() != 1) return found;
    named_file mine;
    mine.path = own.front();
    mine.exists = true;
    return mine;
}

}  // namespace

// Works in stages: find the name, check what stands under it, carry over the earlier format,
// create a missing file, check the journal, open with SQLite, and compare the schema. For
// access::read a missing or empty history becomes a store in memory, and no file is made. For
// access::write a missing one is created with create_mode.
history_result<history_store> history_store::open(const std::string& folder, access how,
                                                  std::uint32_t create_mode) {
    const std::string in_folder = folder.empty() ? std::string(".") : folder;
    const named_file found = find_history(in_folder);
    // When the lookup refuses to pick between names that differ in case, no history is opened, and
    // the names go into the facts for the message.
    if (found.refused()) {
        history_facts facts = fact_of(history_fact::names_in_other_cases);
        facts.names = found.case_matches;
        return failure{
            history_system_problem(base_of(found.case_matches.front()), EEXIST, std::move(facts))};
    }
    const std::string& path = found.path;
    const std::string shown = base_of(path);
    // Gives the handle to a new store, which closes it from then on. The pointer must not be
    // closed or wrapped a second time by the caller.
    auto make_store = [&](sqlite3* db) {
        auto made = std::make_unique<connection>();
        made->db = db;
        made->shown = shown;
        return history_store(std::move(made));
    };

    file_facts before;
    const int looked = facts_of_entry(path, before);
    bool exists = looked == 0;
    // Only ENOENT means there is no history. Any other error says nothing about whether one
    // exists, and going on could start a second history in place of one that is there.
    if (!exists && looked != ENOENT) return failure{history_system_problem(shown, looked)};
    if (exists) {
        if (before.kind != entry_kind::file) return failure{not_regular_problem(before, shown)};
        if (!is_mine(before)) return failure{foreign_owner_problem(before, shown)};
        if (how == access::write && before.read_only)
            return failure{history_problem{history_trouble::read_only, 0, {}, shown}};
    }

    // Reading where nothing was kept gives an empty store and leaves the folder untouched.
    if (!exists && how == access::read) {
        auto memory = open_memory_store(shown);
        if (!memory) return failure{memory.error()};
        return make_store(*memory);
    }

    if (exists) {
        std::vector<std::uint8_t> start;
        if (const int error = read_start(path, start))
            return failure{history_system_problem(shown, error)};
        if (starts_like_old_history(start)) {
            std::vector<std::uint8_t> content;
            if (const int error = read_whole(path, content))
                return failure{history_system_problem(shown, error)};
            auto memory = open_memory_store(shown);
            if (!memory) return failure{memory.error()};
            // The store now owns the handle in memory, which the backup further down still copies
            // from, so store has to stay alive until then.
            history_store store = make_store(*memory);
            if (auto imported = import_old_history(store, content); !imported)
                return failure{imported.error()};
            // A reader gets the imported copy in memory and the file keeps its earlier format.
            // Only a writer carries it over on disk.
            if (how == access::read) return store;

            // Carried over so that a kill at any step leaves either the old
            // history under its name or the new one: the database is made
            // whole under a temporary name, the old file gets its second
            // name by a link, and the new one takes its place by a rename.
            const std::string old_typed = folder_of(path) + "/" + old_history_file_name;
            const named_file old_found = find_named_file(old_typed);
            file_facts old_there;
            // A carry-over killed after its link left the old name's second
            // name in place: it is the same file, and the work goes on.
            const bool linked_before = old_found.exists &&
                                       facts_of_entry(old_found.path, old_there) == 0 &&
                                       old_there.identity == before.identity;
            // A different file under the second name is not overwritten. The carry-over stops with
            // EEXIST and names the file in the way.
            if ((old_found.exists && !linked_before) || old_found.refused()) {
                const std::string taken =
                    old_found.exists ? old_found.path : old_found.case_matches.front();
                history_facts facts = fact_of(history_fact::earlier_format_kept);
                facts.name = base_of(taken);
                return failure{history_system_problem(shown, EEXIST, std::move(facts))};
            }
            // Made in the same folder, so that the move over the old file can be a rename within
            // one file system.
            result<unique_file, int> made = create_temp_file_beside(path);
            if (!made) return failure{history_system_problem(shown, made.error())};
            const std::string temp = made->path;
            // The access is set from the old file's facts while the new file is still empty,
            // before any kept bytes are written to it.
            const int mode_error = hand_on_read_write_access(made->file.get(), before);
            // Closed before SQLite opens the same file: under POSIX locking, closing any
            // descriptor of a file drops all locks the process holds on it, SQLite's included.
            made->file.close();
            // Each later failure goes through here, so no temporary file stays in the folder. A
            // failed removal is ignored in favour of the problem that led here.
            const auto give_up = [&temp](history_problem problem) {
                (void)remove_file(temp);
                return failure{std::move(problem)};
            };
            if (mode_error != 0) return give_up(history_system_problem(shown, mode_error));
            {
                // The scope ends before the rename, so the database is closed by the time it gets
                // its final name.
                open_database target;
                int rc = sqlite3_open_v2(temp.c_str(), &target.db,
                                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
                if (rc == SQLITE_OK) {
                    defend(target.db);
                    rc = set_up_for_writing(target.db);
                }
                if (rc == SQLITE_OK) {
                    // Copies the pages of the store in memory, with the application id and version
                    // that sit in the header, so the new file passes check_schema as it is.
                    sqlite3_backup* copy = sqlite3_backup_init(target.db, "main", *memory, "main");
                    if (copy == nullptr) {
                        rc = sqlite3_errcode(target.db);
                    } else {
                        // A page count of -1 copies all remaining pages in one step.
                        sqlite3_backup_step(copy, -1);
                        rc = sqlite3_backup_finish(copy);
                    }
                }
                if (rc != SQLITE_OK) return give_up(sqlite_problem(target.db, shown, rc));
            }
            // After the link the old content has two names, and the rename below takes only the
            // first away. With linked_before the second name is there already, and making it again
            // would fail.
            if (!linked_before && link_new_name(path, old_found.path) != 0) {
                // File systems without hard links: the old file moves to its
                // new name first, and a kill before the rename below leaves
                // it there and no history under the old name.
                if (const int error = move_to_free_name(path, old_found.path))
                    return give_up(history_system_problem(shown, error));
            }
            // From here path names a database that no longer starts like the earlier format, so
            // the open() below does not come into this branch again.
            if (const int error = move_over(temp, path))
                return give_up(history_system_problem(shown, error));
            sync_folder(folder_of(path));
            // Opened again as any history is, with every check.
            return open(folder, how, create_mode);
        }
    }

    if (!exists) {
        // SQLite takes a file of zero length as an empty database, so the schema is made further
        // down by the same path as for any empty one. The mask leaves only read and write bits:
        // 0755 & 0666 is 0644.
        result<file_descriptor, int> made = create_new_file(path, create_mode & 0666);
        if (!made) return failure{history_system_problem(shown, made.error())};
        made->close();
        sync_folder(folder_of(path));
        // The facts are read again because before is still unset for a new file, and its identity
        // is compared after SQLite has opened the path.
        if (const int error = facts_of_entry(path, before))
            return failure{history_system_problem(shown, error)};
    }

    // SQLite's own rollback journal beside it is read and written back into
    // the history at the next open: only one of this user's own is let be.
    bool hot_journal = false;
    {
        const std::string journal = path + "-journal";
        file_facts there;
        if (facts_of_entry(journal, there) == 0) {
            const std::string journal_shown = base_of(journal);
            if (there.kind != entry_kind::file)
                return failure{not_regular_problem(there, journal_shown)};
            if (!is_mine(there)) return failure{foreign_owner_problem(there, journal_shown)};
            // An empty journal holds nothing to roll back, so only one with content may turn a
            // reading open into a writing one below.
            hot_journal = there.size > 0;
        }
    }
    // A transaction cut off by a kill is rolled back by the first open that
    // may write, also when it only reads.
    const bool may_write = how == access::write || (hot_journal && !before.read_only);
    open_database file;
    // Without SQLITE_OPEN_CREATE, a file that vanished since the look makes the open fail instead
    // of coming back empty. NOFOLLOW makes SQLite refuse a path with a symbolic link in it.
    const int flags =
        SQLITE_OPEN_NOFOLLOW | (may_write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    int rc = sqlite3_open_v2(path.c_str(), &file.db, flags, nullptr);
    if (rc != SQLITE_OK) return failure{sqlite_problem(file.db, shown, rc)};
    defend(file.db);
    rc = set_up_for_reading(file.db);
    if (rc != SQLITE_OK) return failure{sqlite_problem(file.db, shown, rc)};

    // Whatever replaced the file between the look and the open is not used.
    file_facts after;
    if (const int error = facts_of_entry(path, after))
        return failure{history_system_problem(shown, error)};
    // EAGAIN marks this as passing: the path now names another file than the one whose kind and
    // owner were checked above, and a new attempt starts from fresh facts.
    if (after.identity != before.identity)
        return failure{
            history_system_problem(shown, EAGAIN, fact_of(history_fact::replaced_while_opened))};

    auto checked = check_schema(file.db, shown);
    if (!checked) return failure{checked.error()};
    // This is the file just created above, or one left empty by a kill before its schema was
    // committed. A reader gets a store in memory and the file stays as it is; a writer makes the
    // tables in it.
    if (*checked == found_schema::empty) {
        if (how == access::read) {
            auto memory = open_memory_store(shown);
            if (!memory) return failure{memory.error()};
            return make_store(*memory);
        }
        rc = set_up_for_writing(file.db);
        if (rc == SQLITE_OK) rc = make_schema(file.db);
        if (rc != SQLITE_OK) return failure{sqlite_problem(file.db, shown, rc)};
        return make_store(file.release());
    }
    if (how == access::write) {
        rc = set_up_for_writing(file.db);
        if (rc != SQLITE_OK) return failure{sqlite_problem(file.db, shown, rc)};
    }
    return make_store(file.release());
}

history_result<void> history_store::begin() {
    // IMMEDIATE takes the write lock at the start. Another writer is then met here, after the busy
    // timeout, and not at the first change inside the transaction.
    const int rc = run(db_->db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return failure{db_->problem(rc)};
    return {};
}

history_result<void> history_store::commit() {
    const int rc = run(db_->db, "COMMIT");
    if (rc != SQLITE_OK) {
        // A COMMIT that fails, for example because a reader holds a lock, can leave the
        // transaction open. Ending it here lets the next begin() start a new one.
        rollback();
        return failure{db_->problem(rc)};
    }
    return {};
}

void history_store::rollback() {
    // Does nothing without an open transaction, which is also the case after SQLite has rolled
    // back by itself following a serious error.
    if (sqlite3_get_autocommit(db_->db) == 0) run(db_->db, "ROLLBACK");
}

// Gives the states by rising number, without their bytes, which state_bytes fetches one at a time.
// A file the history does not know gives an empty list, not an error.
history_result<std::vector<history_state>> history_store::list_states(
    const std::string& file) const {
    statement query(db_->db,
                    "SELECT s.number, s.time, s.label, s.made_from, s.changed, s.hash, s.ord "
                    "FROM states s JOIN files f ON f.id = s.file WHERE f.key = ?1 "
                    "ORDER BY s.number");
    query.bind(1, to_upper_ascii(file));
    std::vector<history_state> states;
    int rc = SQLITE_OK;
    while ((rc = query.step()) == SQLITE_ROW) {
        history_state state;
        state.number = query.integer(0);
        state.time = query.integer(1);
        state.label = query.text(2);
        state.made_from = query.integer(3);
        // A NULL here means no change time was recorded, which stays distinct from a recorded time
        // of 0.
        if (!query.is_null(4)) state.changed = query.integer(4);
        state.hash = static_cast<std::uint64_t>(query.integer(5));
        state.order = query.integer(6);
        states.push_back(std::move(state));
    }
    if (rc != SQLITE_DONE) return failure{db_->problem(rc)};
    return states;
}

history_result<std::vector<history_move>> history_store::list_moves(const std::string& file) const {
    statement query(db_->db,
                    "SELECT m.ord, m.time, m.kind, m.from_state, m.to_state "
                    "FROM moves m JOIN files f ON f.id = m.file WHERE f.key = ?1 ORDER BY m.ord");
    query.bind(1, to_upper_ascii(file));
    std::vector<history_move> moves;
    int rc = SQLITE_OK;
    while ((rc = query.step()) == SQLITE_ROW) {
        const std::int64_t kind = query.integer(2);
        // The number comes from the file, so its range is checked before the cast. Values outside
        // 1 to 3 make the whole list fail as damaged, without the moves read so far.
        if (kind < 1 || kind > 3)
            return failure{damaged_problem(db_->shown, fact_of(history_fact::unknown_move))};
        moves.push_back({query.integer(0), query.integer(1), static_cast<history_move_kind>(kind),
                         query.integer(3), query.integer(4)});
    }
    if (rc != SQLITE_DONE) return failure{db_->problem(rc)};
    return moves;
}

// Looks for a kept state with exactly these bytes. The hash, through its index, narrows the rows
// down and the byte comparison decides, so two contents with one hash are not mixed up. If several
// states match, the one with the highest number is returned; if none does, the result is an empty
// optional, not a failure.
history_result<std::optional<history_state>> history_store::find_state(
    const std::string& file, std::span<const std::uint8_t> bytes) const {
    statement query(db_->db,
                    "SELECT s.number, s.time, s.label, s.made_from, s.changed, s.hash, s.ord, "
                    "s.bytes FROM states s JOIN files f ON f.id = s.file "
                    "WHERE f.key = ?1 AND s.hash = ?2 ORDER BY s.number DESC");
    const std::uint64_t hash = hash_of_state(bytes);
    query.bind(1, to_upper_ascii(file));
    // SQLite integers are signed, so the same 64 bits are stored as a signed value, a hash of all
    // one bits as -1. add_state casts the same way, which is what makes the two compare equal.
    query.bind(2, static_cast<std::int64_t>(hash));
    int rc = SQLITE_OK;
    while ((rc = query.step()) == SQLITE_ROW) {
        const std::vector<std::uint8_t> kept = query.blob(7);
        if (!std::equal(kept.begin(), kept.end(), bytes.begin(), bytes.end())) continue;
        history_state state;
        state.number = query.integer(0);
        state.time = query.integer(1);
        state.label = query.text(2);
        state.made_from = query.integer(3);
        if (!query.is_null(4)) state.changed = query.integer(4);
        state.hash = hash;
        state.order = query.integer(6);
        return std::optional<history_state>(std::move(state));
    }
    if (rc != SQLITE_DONE) return failure{db_->problem(rc)};
    return std::optional<history_state>();
}

// A missing file and a missing number both end as ENOENT with version_not_kept, since the join
// gives no row in either case.
history_result<std::vector<std::uint8_t>> history_store::state_bytes(const std::string& file,
                                                                     std::int64_t number) const {
    statement query(db_->db,
                    "SELECT s.bytes FROM states s JOIN files f ON f.id = s.file "
                    "WHERE f.key = ?1 AND s.number = ?2");
    query.bind(1, to_upper_ascii(file));
    query.bind(2, number);
    const int rc = query.step();
    if (rc == SQLITE_ROW) return query.blob(0);
    if (rc != SQLITE_DONE) return failure{db_->problem(rc)};
    return failure{history_system_problem(db_->shown, ENOENT, version_not_kept(file, number))};
}

// Gives the state the file's next number and the next shared order, then inserts it, all in one
// savepoint. If a step fails, the raised number, the taken order and a files row made for it are
// undone together. No check is made for a state with equal bytes; find_state answers that
// question.
history_result<history_state> history_store::add_state(
    const std::string& file, const std::string& label, std::int64_t made_from,
    std::optional<std::int64_t> changed, std::span<const std::uint8_t> bytes, std::int64_t time) {
    history_state state;
    const auto added = db_->in_savepoint([&]() -> history_result<void> {
        auto id = db_->file_id(file, true);
        if (!id) return failure{id.error()};
        // The counter lives in the files row and not in the states, so removed numbers are not
        // given out again: after 1, 2 and 3 with 3 removed, the next is 4. The name is rewritten
        // too, so the row keeps the spelling used last.
        statement number(db_->db,
                         "UPDATE files SET last_number = last_number + 1, name = ?2 WHERE id = ?1 "
                         "RETURNING last_number");
        number.bind(1, *id);
        number.bind(2, file);
        int rc = number.step();
        if (rc != SQLITE_ROW) return failure{db_->problem(rc)};
        state.number = number.integer(0);
        auto order = db_->take_order();
        if (!order) return failure{order.error()};
        state.time = time;
        state.label = label;
        state.made_from = made_from;
        state.changed = changed;
        state.hash = hash_of_state(bytes);
        state.order = *order;
        statement insert(db_->db,
                         "INSERT INTO states(file, number, time, label, made_from, changed, hash, "
                         "bytes, ord) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        insert.bind(1, *id);
        insert.bind(2, state.number);
        insert.bind(3, time);
        insert.bind(4, label);
        insert.bind(5, made_from);
        if (changed)
            insert.bind(6, *changed);
        else
            insert.bind_null(6);
        insert.bind(7, static_cast<std::int64_t>(state.hash));
        insert.bind(8, bytes);
        insert.bind(9, state.order);
        rc = insert.step();
        if (rc != SQLITE_DONE) return failure{db_->problem(rc)};
        return {};
    });
    if (!added) return failure{added.error()};
    return state;
}

// Removes the one row only. Moves that mention the number stay, and the file's last_number is not
// lowered.
history_result<void> history_store::remove_state(const std::string& file, std::int64_t number) {
    statement remove(db_->db,
                     "DELETE FROM states WHERE number = ?2 AND file = "
                     "(SELECT id FROM files WHERE key = ?1)");
    remove.bind(1, to_upper_ascii(file));
    remove.bind(2, number);
    const int rc = remove.step();
    if (rc != SQLITE_DONE) return failure{db_->problem(rc)};
    // Deleting nothing is a success to SQLite, so the count of changed rows is what tells that the
    // state was not there.
    if (sqlite3_changes(db_->db) == 0)
        return failure{history_system_problem(db_->shown, ENOENT, version_not_kept(file, number))};
    return {};
}

// Records a move under the next shared order. The two state numbers are stored as given, without
// checking that such states are kept, and the file gets a row if it had none.
history_result<history_move> history_store::add_move(const std::string& file,
                                                     history_move_kind kind, std::int64_t from,
                                                     std::int64_t to, std::int64_t time) {
    history_move move{0, time, kind, from, to};
    const auto added = db_->in_savepoint([&]() -> history_result<void> {
        auto id = db_->file_id(file, true);
        if (!id) return failure{id.error()};
        auto order = db_->take_order();
        if (!order) return failure{order.error()};
        move.order = *order;
        statement insert(db_->db,
                         "INSERT INTO moves(file, ord, time, kind, from_state, to_state) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        insert.bind(1, *id);
        insert.bind(2, move.order);
        insert.bind(3, time);
        insert.bind(4, static_cast<std::int64_t>(kind));
        insert.bind(5, from);
        insert.bind(6, to);
        const int rc = insert.step();
        if (rc != SQLITE_DONE) return failure{db_->problem(rc)};
        return {};
    });
    if (!added) return failure{added.error()};
    return move;
}

// Keeps the newest states of a file by number, then drops the moves that have lost both ends. With
// states 1, 2, 4, 5 and kept at 2, states 4 and 5 stay; a move from 1 to 2 goes, while one from 2
// to 4 stays because 4 is still there. With kept at 0 all its states go, and all its moves with
// them.
history_result<void> history_store::trim(const std::string& file, std::size_t kept) {
    return db_->in_savepoint([&]() -> history_result<void> {
        auto id = db_->file_id(file, false);
        if (!id) return failure{id.error()};
        // A file without a row has nothing to trim, and looking it up with make set to false does
        // not create one.
        if (*id == 0) return {};
        statement states(db_->db,
                         "DELETE FROM states WHERE file = ?1 AND number NOT IN "
                         "(SELECT number FROM states WHERE file = ?1 ORDER BY number DESC "
                         "LIMIT ?2)");
        states.bind(1, *id);
        states.bind(2, static_cast<std::int64_t>(kept));
        int rc = states.step();
        if (rc != SQLITE_DONE) return failure{db_->problem(rc)};
        // Must run after the states are deleted, because its subqueries read which numbers are
        // left.
        statement moves(db_->db,
                        "DELETE FROM moves WHERE file = ?1 "
                        "AND from_state NOT IN (SELECT number FROM states WHERE file = ?1) "
                        "AND to_state NOT IN (SELECT number FROM states WHERE file = ?1)");
        moves.bind(1, *id);
        rc = moves.step();
        if (rc != SQLITE_DONE) return failure{db_->problem(rc)};
        return {};
    });
}

}  // namespace zor
