// What the real program does to the files it writes when things go wrong
// around it: killed at any step of a write, a full disk, a file changed by
// someone else since zoredit read it, a FIFO or a folder where a file was
// expected, a name that leads to ZOR.EXE, a name with control characters.
// Every check reads the files back byte by byte.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.h"
#include "editors/saved_game_editor.h"
#include "fixture/fixture.h"
#include "rules/rules_model.h"
#include "screen/form_messages.h"
#include "screen/message_boxes.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {
namespace {

namespace fs = std::filesystem;
using screen::message_box_geometry;
using screen::message_box_layout;
using screen::press_escape_text;
using byte_vector = std::vector<std::uint8_t>;
using testing::error_output;
using testing::padded;

constexpr const char* strace_path = "/usr/bin/strace";
constexpr int killed_status = 128 + SIGKILL;

// What another program does when it saves a file: a new file under a
// passing name, renamed over the old one (a new inode).
void replace_from_outside(const fs::path& path, const byte_vector& content) {
    const fs::path passing = path.parent_path() / "outside.tmp";
    write_bytes(passing, content);
    fs::rename(passing, path);
}

// Which file a name leads to, and when it was last written: a file
// replaced by a rename is another inode.
struct identity {
    ino_t inode = 0;
    std::int64_t modified = 0;
    bool operator==(const identity&) const = default;
};

identity identity_of(const fs::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return {};
    return {info.st_ino,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

std::string as_text(const byte_vector& content) { return {content.begin(), content.end()}; }

// The names a killed write may leave behind: its temporary files.
std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".zoredit-") != std::string::npos) names.push_back(name);
    }
    return names;
}

void remove_leftovers(const fs::path& dir) {
    for (const auto& name : leftovers(dir)) fs::remove(dir / name);
}

// The rules region as it stands in a game program.
byte_vector region_of(const byte_vector& exe) {
    return testing::region_of(exe, fixture::fixture_options{}.rules_offset);
}

// The game program with another rules region in place of its own.
byte_vector with_region(byte_vector exe, const byte_vector& region) {
    const auto at = static_cast<std::size_t>(fixture::fixture_options{}.rules_offset);
    std::copy(region.begin(), region.end(), exe.begin() + static_cast<std::ptrdiff_t>(at));
    return exe;
}

std::size_t differing_bytes(const byte_vector& a, const byte_vector& b) {
    std::size_t count = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) count += a[i] != b[i] ? 1 : 0;
    return count;
}

// Why strace cannot make the kills here, or nothing when it can.
std::optional<std::string> strace_unusable() {
    if (!fs::exists(strace_path)) return std::string(strace_path) + " is not installed";
    const program_result probe =
        run_with_deadline(fs::temp_directory_path(), {strace_path, "-o", "/dev/null", "true"});
    if (!probe.in_time || probe.exit_status != 0)
        return std::string("strace cannot trace a program here (ptrace refused?)");
    return std::nullopt;
}

// The strace command that kills the program on entering the nth call of
// one system call. (The call has to be traced for the injection to take:
// with trace=none strace injects nothing.)
std::vector<std::string> kill_at(const std::string& syscall, int nth) {
    return {strace_path, "-f",
            "-o",        "/dev/null",
            "-e",        "trace=" + syscall,
            "-e",        "inject=" + syscall + ":signal=KILL:when=" + std::to_string(nth)};
}

// strace attached to a program that is already running (the one in a tmux
// pane), killing it at the nth call of a system call.
class attached_killer {
public:
    attached_killer(int target, const std::string& syscall, int nth) : target_(target) {
        std::vector<std::string> argv = kill_at(syscall, nth);
        argv.insert(argv.begin() + 1, {"-p", std::to_string(target)});
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            const int null_fd = open("/dev/null", O_RDWR);
            dup2(null_fd, STDIN_FILENO);
            dup2(null_fd, STDOUT_FILENO);
            dup2(null_fd, STDERR_FILENO);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
    }
    ~attached_killer() {
        if (pid_ <= 0) return;
        // strace ends with the program; should the program outlive a failed
        // test, strace is told to let go of it, and only then forced.
        for (int sig : {0, SIGTERM, SIGKILL}) {
            if (sig != 0) kill(pid_, sig);
            const auto end = std::chrono::steady_clock::now() + 5s;
            while (std::chrono::steady_clock::now() < end) {
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
                std::this_thread::sleep_for(20ms);
            }
        }
    }
    attached_killer(const attached_killer&) = delete;
    attached_killer& operator=(const attached_killer&) = delete;

    // Whether strace has taken hold of the program.
    bool attached() {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            std::ifstream status("/proc/" + std::to_string(target_) + "/status");
            for (std::string line; std::getline(status, line);)
                if (line.rfind("TracerPid:", 0) == 0 && std::atoi(line.c_str() + 10) == pid_)
                    return true;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

private:
    int target_;
    pid_t pid_ = -1;
};

// A 1 MiB tmpfs on a temporary folder, mounted in a mount namespace of
// this test process's own: nothing else on the machine sees it, and it
// goes with the process should the test die. Terminal sessions started
// afterwards are children of this process and see it too.
class small_disk {
public:
    small_disk() : dir_("zoredit-disk") {
        if (geteuid() != 0) {
            why_ = "mounting a tmpfs needs root";
        } else if (unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace of its own: ") + std::strerror(errno);
        } else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why_ = std::string("mounts cannot be made private: ") + std::strerror(errno);
        } else if (mount("zoredit-disk", dir_.path().c_str(), "tmpfs", 0, "size=1m") != 0) {
            why_ = std::string("no tmpfs can be mounted: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    // Unmounted before the folder under it is removed.
    ~small_disk() {
        if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
    }
    small_disk(const small_disk&) = delete;
    small_disk& operator=(const small_disk&) = delete;

    std::optional<std::string> unusable() const {
        if (mounted_) return std::nullopt;
        return why_;
    }
    fs::path path() const { return dir_.path(); }
    fs::path file(const std::string& name) const { return path() / name; }

    // Writes zeros into the file until the disk takes no more.
    bool fill(const std::string& name) const {
        const int fd = open(file(name).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0) return false;
        const std::vector<char> zeros(65536, 0);
        int error = 0;
        for (;;) {
            const ssize_t put = write(fd, zeros.data(), zeros.size());
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                error = errno;
                break;
            }
        }
        close(fd);
        return error == ENOSPC;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : fs::directory_iterator(dir_.path()))
            all.push_back(entry.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }

private:
    temp_folder dir_;
    bool mounted_ = false;
    std::string why_;
};

// A whole screen row holding the text.
std::string full_row(std::string_view text) { return padded(text, 80); }

std::string description_of(std::size_t item) {
    return full_row(main_menu_items()[item].description);
}

constexpr std::size_t update_item = 4;
constexpr std::size_t saved_game_item = 5;
constexpr std::size_t quit_item = 6;

const std::string backup_note_text = "ZOR.EXE updated. Backup of ZOR.EXE written to ZOR.BAK";
const std::string updated_note_text = "ZOR.EXE updated";
const std::string exe_changed_text =
    "ZOR.EXE changed on disk since zoredit read it; nothing was written. "
    "Quit and start zoredit again to edit the new file.";

// Whether the message box shows the text, every wrapped line in its place.
bool shows_message(const screen_rows& s, const std::string& text) {
    const message_box_layout layout = message_box_geometry(text + "\n");
    if (s.text(layout.box.row, layout.box.col, 1) != "╔") return false;
    const int col = layout.box.col + 1 + layout.text_col;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        if (s.text(layout.box.row + 1 + static_cast<int>(i), col, static_cast<int>(line.size())) !=
            line)
            return false;
    }
    return s.contains(std::string(press_escape_text));
}

// The saved game's attack value of a unit, as the file keeps it.
std::size_t attack_byte(std::size_t unit) { return fixture::saved_units_offset + unit * 34 + 20; }

class FileSafety : public ::testing::Test {
protected:
    game_folder game;
    fs::path exe = game.file("ZOR.EXE");
    fs::path save = game.file("ZORIL0.SVE");
    fs::path backup = game.file("ZOR.BAK");
    byte_vector exe_bytes;
    byte_vector save_bytes;

    void SetUp() override {
        exe_bytes = backdate(exe);
        save_bytes = backdate(save);
    }

    // The rules of another seed, SAVEd into the game folder under `name`:
    // LOAD of it makes every block differ, so Update has something to
    // write without a key pressed in an editor. Returns its bytes.
    byte_vector other_rules(const std::string& name, int seed) {
        game_folder other({"--seed", std::to_string(seed)});
        EXPECT_EQ(run_program(other.path(), {ZOREDIT_BINARY, "SAVE", name}), 0);
        const byte_vector content = region_of(read_bytes(other.file("ZOR.EXE")));
        EXPECT_EQ(read_bytes(other.path() / name), content);
        write_bytes(game.file(name), content);
        return content;
    }

    std::unique_ptr<tmux_session> start(const std::vector<std::string>& args = {}) const {
        return std::make_unique<tmux_session>(game.path(), args);
    }

    static void expect_menu_ready(const tmux_session& session) {
        ASSERT_TRUE(session.wait_for([](const screen_rows& s) {
            return s.contains(std::string(title_text)) && s.text(24, 0, 80) == description_of(0);
        })) << session.screen().dump();
    }

    static void wait_for_menu(const tmux_session& session) {
        ASSERT_TRUE(session.wait_for([](const screen_rows& s) {
            return s.text(8, 32, 16) == "╔══════════════╗" && !s.contains("EDITOR") &&
                   !s.contains(std::string(saved_game_prompt)) &&
                   !s.contains(std::string(press_escape_text)) &&
                   !s.contains(std::string(update_question)) &&
                   !s.contains(std::string(update_progress));
        })) << session.screen().dump();
    }

    // Update answered yes; returns once the menu is back and the file has
    // been replaced. (Between the question and the progress box the menu
    // shows alone for a moment, before anything is written.)
    static void update(tmux_session& session, const fs::path& file) {
        const identity before = identity_of(file);
        session.send_keys({"u"});
        ASSERT_TRUE(session.wait_for_text(std::string(update_question))) << session.screen().dump();
        session.send_keys({"y"});
        ASSERT_TRUE(session.wait_for([&](const screen_rows&) {
            return identity_of(file) != before;
        })) << session.screen().dump();
        wait_for_menu(session);
    }

    static void expect_message_then_close(tmux_session& session, const std::string& text) {
        ASSERT_TRUE(session.wait_for([&](const screen_rows& s) { return shows_message(s, text); }))
            << text << "\n"
            << session.screen().dump();
        session.send_keys({"Escape"});
        wait_for_menu(session);
    }

    static void quit(tmux_session& session, bool asked) {
        session.send_keys({"q"});
        if (asked) {
            ASSERT_TRUE(session.wait_for_text(std::string(quit_question)))
                << session.screen().dump();
            session.send_keys({"y"});
        }
        const auto status = session.wait_for_exit();
        ASSERT_TRUE(status.has_value()) << session.screen().dump();
        EXPECT_EQ(*status, 0);
    }

    static void open_saved_game(tmux_session& session, std::string_view name) {
        session.send_keys({"s"});
        ASSERT_TRUE(session.wait_for_text(std::string(saved_game_prompt)))
            << session.screen().dump();
        for (std::size_t i = 0; i < saved_game_name_width; ++i) session.send_keys({"DC"});
        session.type(name);
        session.send_keys({"Enter"});
    }

    // In the saved game's unit editor: the unit's attack set to a
    // three-digit value, then F10 answered yes.
    static void save_attack(tmux_session& session, std::size_t unit, int value) {
        ASSERT_TRUE(session.wait_for_text("UNIT EDITOR")) << session.screen().dump();
        for (std::size_t k = 0; k < unit; ++k) session.send_keys({"Down"});
        session.send_keys({"Tab", "Tab", "Tab", "Tab"});  // rpl -> atk
        session.type(std::to_string(value));
        session.send_keys({"F10"});
        ASSERT_TRUE(session.wait_for_text(std::string(screen::form_exit_question)))
            << session.screen().dump();
        session.send_keys({"y"});
    }

    void expect_game_program_untouched() const {
        EXPECT_EQ(read_bytes(exe), exe_bytes);
        EXPECT_EQ(fs::last_write_time(exe), long_ago);
        EXPECT_FALSE(fs::exists(backup));
    }
};

// SAVE and DUMP over a file that holds something else, killed on entering
// each pwrite, fsync and rename in turn until a run gets through: the file
// is every time all old or all new.
TEST_F(FileSafety, BatchWriteKilledAtEveryStepLeavesTheOldFileOrTheNewOne) {
    if (const auto why = strace_unusable()) GTEST_SKIP() << *why;

    // What a clean run writes, as the reference for "all new".
    ASSERT_EQ(run_program(game.path(), {ZOREDIT_BINARY, "SAVE", "clean.dat"}), 0);
    ASSERT_EQ(run_program(game.path(), {ZOREDIT_BINARY, "DUMP", "clean.txt"}), 0);
    const byte_vector saved = read_bytes(game.file("clean.dat"));
    ASSERT_EQ(saved, region_of(exe_bytes));
    const byte_vector dumped = read_bytes(game.file("clean.txt"));
    ASSERT_FALSE(dumped.empty());

    struct batch_write {
        const char* command;
        const char* target;
        byte_vector old_content;
        const byte_vector& new_content;
    };
    const std::vector<batch_write> writes = {
        {"SAVE", "NOTES.DAT", other_rules("OTHER.DAT", 2), saved},
        {"DUMP", "RULES.TXT", byte_vector{'o', 'l', 'd', '\n'}, dumped},
    };
    for (const auto& write : writes) {
        ASSERT_NE(write.old_content, write.new_content);
        bool saw_old = false;
        bool saw_new = false;
        for (const std::string syscall : {"pwrite64", "fsync", "rename"}) {
            int nth = 1;
            for (;; ++nth) {
                SCOPED_TRACE(std::string(write.command) + " killed at " + syscall + " #" +
                             std::to_string(nth));
                ASSERT_LE(nth, 20) << "the program is still killed after 20 calls";
                const fs::path target = game.file(write.target);
                write_bytes(target, write.old_content);
                std::vector<std::string> argv = kill_at(syscall, nth);
                argv.insert(argv.end(), {ZOREDIT_BINARY, write.command, write.target});
                const program_result run = run_with_deadline(game.path(), argv);
                ASSERT_TRUE(run.in_time);
                const byte_vector now = read_bytes(target);
                if (run.exit_status != killed_status) {
                    EXPECT_EQ(run.exit_status, 0) << run.output;
                    EXPECT_EQ(now, write.new_content);
                    break;
                }
                EXPECT_TRUE(now == write.old_content || now == write.new_content)
                    << "neither old nor new: " << now.size() << " bytes";
                (now == write.new_content ? saw_new : saw_old) = true;
                // A killed run can leave its temporary file and nothing else.
                for (const auto& name : leftovers(game.path()))
                    EXPECT_EQ(name.rfind("." + std::string(write.target) + ".zoredit-", 0), 0u)
                        << name;
                remove_leftovers(game.path());
            }
            EXPECT_GT(nth, 1) << write.command << ": no " << syscall << " call was killed";
            EXPECT_TRUE(leftovers(game.path()).empty());
        }
        // Killed before the rename: old; killed while flushing the folder
        // after it: new. Both sides of the switch were reached.
        EXPECT_TRUE(saw_old) << write.command;
        EXPECT_TRUE(saw_new) << write.command;
    }
    EXPECT_EQ(read_bytes(exe), exe_bytes);
}

// Update killed on entering each of its pwrite, fsync, rename and link
// calls in turn (strace attached to the program in the terminal): ZOR.EXE
// is all old or all new, ZOR.BAK absent or the old ZOR.EXE.
TEST_F(FileSafety, UpdateKilledAtEveryStepLeavesTheGameProgramOldOrNew) {
    if (const auto why = strace_unusable()) GTEST_SKIP() << *why;
    const byte_vector new_exe = with_region(exe_bytes, other_rules("OTHER.DAT", 2));
    ASSERT_NE(new_exe, exe_bytes);

    bool saw_old = false;
    bool saw_new = false;
    for (const std::string syscall : {"pwrite64", "fsync", "rename", "link"}) {
        int nth = 1;
        for (;; ++nth) {
            SCOPED_TRACE("Update killed at " + syscall + " #" + std::to_string(nth));
            ASSERT_LE(nth, 80) << "the program is still killed after 80 calls";
            write_bytes(exe, exe_bytes);
            fs::remove(backup);
            remove_leftovers(game.path());

            auto session = start({"LOAD", "other.dat"});
            expect_menu_ready(*session);
            const int pid = session->program_pid();
            ASSERT_GT(pid, 0);
            attached_killer killer(pid, syscall, nth);
            if (!killer.attached())
                GTEST_SKIP() << "strace could not attach to the running program";

            session->send_keys({"u"});
            ASSERT_TRUE(session->wait_for_text(std::string(update_question)))
                << session->screen().dump();
            session->send_keys({"y"});
            ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
                return s.contains("zoredit-exit ") ||
                       s.text(24, 0, 80) == full_row(backup_note_text);
            })) << session->screen().dump();
            const byte_vector now = read_bytes(exe);
            const std::optional<int> status = session->wait_for_exit(100ms);
            if (!status) {
                // Got through: the whole change, and the backup of the old.
                EXPECT_EQ(now, new_exe);
                EXPECT_EQ(read_bytes(backup), exe_bytes);
                quit(*session, false);
                break;
            }
            EXPECT_EQ(*status, killed_status) << session->screen().dump();
            EXPECT_TRUE(now == exe_bytes || now == new_exe) << "ZOR.EXE is neither old nor new";
            (now == new_exe ? saw_new : saw_old) = true;
            if (fs::exists(backup)) {
                EXPECT_EQ(read_bytes(backup), exe_bytes);
            }
            for (const auto& name : leftovers(game.path()))
                EXPECT_TRUE(name.rfind(".ZOR.EXE.zoredit-", 0) == 0 ||
                            name.rfind(".ZOR.BAK.zoredit-", 0) == 0)
                    << name;
        }
        EXPECT_GT(nth, 1) << "no " << syscall << " call was killed";
    }
    EXPECT_TRUE(saw_old);
    EXPECT_TRUE(saw_new);
}

// A disk with no room left: SAVE and DUMP over an existing file keep the
// old content, SAVE of a new file leaves none, no temporary file stays,
// and the message names the file.
TEST_F(FileSafety, FullDiskKeepsTheOldFileAndSaysSo) {
    small_disk disk;
    if (const auto why = disk.unusable()) GTEST_SKIP() << *why;
    const byte_vector notes = other_rules("OTHER.DAT", 2);
    const byte_vector rules_text{'o', 'l', 'd', '\n'};
    fs::copy_file(exe, disk.file("ZOR.EXE"));
    write_bytes(disk.file("NOTES.DAT"), notes);
    write_bytes(disk.file("RULES.TXT"), rules_text);
    ASSERT_TRUE(disk.fill("FILLER"));

    struct full_disk_case {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<full_disk_case> cases = {
        {{"SAVE", "notes.dat"}, "NOTES.DAT: No space left on device\n\n"},
        {{"DUMP", "rules.txt"}, "RULES.TXT: No space left on device\n\n"},
        {{"SAVE", "fresh.dat"}, "fresh.dat: No space left on device\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        std::vector<std::string> argv{ZOREDIT_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // The message on standard error, standard output left out.
        const program_result run =
            run_with_deadline(disk.path(), argv, std::chrono::minutes(5), error_output::alone);
        ASSERT_TRUE(run.in_time);
        EXPECT_EQ(run.output, c.message);
        EXPECT_EQ(run.exit_status, 1);
    }
    EXPECT_EQ(read_bytes(disk.file("NOTES.DAT")), notes);
    EXPECT_EQ(read_bytes(disk.file("RULES.TXT")), rules_text);
    // No temporary file and no fresh.dat: only what was there.
    EXPECT_EQ(disk.names(),
              (std::vector<std::string>{"FILLER", "NOTES.DAT", "RULES.TXT", "ZOR.EXE"}));
}

// Update on a full disk: first no room for the backup, then (a backup
// being there) no room for the new ZOR.EXE; each time nothing is written
// and the message says why. With room again the same changes go in.
TEST_F(FileSafety, FullDiskDuringUpdateWritesNothingAndSaysWhy) {
    small_disk disk;
    if (const auto why = disk.unusable()) GTEST_SKIP() << *why;
    const byte_vector loaded = with_region(exe_bytes, other_rules("OTHER.DAT", 2));
    const fs::path disk_exe = disk.file("ZOR.EXE");
    const fs::path disk_backup = disk.file("ZOR.BAK");
    fs::copy_file(exe, disk_exe);
    fs::copy_file(game.file("OTHER.DAT"), disk.file("OTHER.DAT"));
    ASSERT_TRUE(disk.fill("FILLER"));

    auto session =
        std::make_unique<tmux_session>(disk.path(), std::vector<std::string>{"LOAD", "other.dat"});
    expect_menu_ready(*session);
    const auto refused_update = [&](const std::string& message) {
        session->send_keys({"u"});
        ASSERT_TRUE(session->wait_for_text(std::string(update_question)))
            << session->screen().dump();
        session->send_keys({"y"});
        expect_message_then_close(*session, message);
        EXPECT_EQ(read_bytes(disk_exe), exe_bytes);
        EXPECT_TRUE(leftovers(disk.path()).empty());
    };

    refused_update(
        "ZOR.EXE: no backup could be written to ZOR.BAK (No space left on device); nothing was "
        "written");
    EXPECT_FALSE(fs::exists(disk_backup));

    // Room for a backup made earlier, and then none again.
    fs::remove(disk.file("FILLER"));
    write_bytes(disk_backup, exe_bytes);
    ASSERT_TRUE(disk.fill("FILLER"));
    refused_update("ZOR.EXE: No space left on device");
    EXPECT_EQ(read_bytes(disk_backup), exe_bytes);

    fs::remove(disk.file("FILLER"));
    update(*session, disk_exe);
    EXPECT_EQ(session->screen().text(24, 0, 80), full_row(updated_note_text))
        << session->screen().dump();
    EXPECT_EQ(read_bytes(disk_exe), loaded);
    EXPECT_EQ(read_bytes(disk_backup), exe_bytes);
    quit(*session, false);
    EXPECT_TRUE(leftovers(disk.path()).empty());
}

// The first Update that changes ZOR.EXE copies it to ZOR.BAK and says so
// on the description line until the next key; a later Update leaves the
// backup as it is and says nothing.
TEST_F(FileSafety, FirstUpdateBacksUpTheGameProgramOnceAndSaysSo) {
    const byte_vector loaded = with_region(exe_bytes, other_rules("OTHER.DAT", 2));
    auto session = start({"LOAD", "other.dat"});
    expect_menu_ready(*session);

    update(*session, exe);
    EXPECT_EQ(session->screen().text(24, 0, 80), full_row(backup_note_text))
        << session->screen().dump();
    EXPECT_EQ(read_bytes(backup), exe_bytes);
    EXPECT_EQ(read_bytes(exe), loaded);
    // The note goes with the next key, which moves on as keys do.
    session->send_keys({"Down"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return s.text(24, 0, 80) == description_of(saved_game_item);
    })) << session->screen().dump();

    // Another change: unit 0's first value, in the unit editor.
    session->send_keys({"e"});
    ASSERT_TRUE(session->wait_for_text("UNIT EDITOR")) << session->screen().dump();
    const std::string old_value = session->screen().text(2, 14, 3);
    const std::string new_value = old_value == "7  " ? "8" : "7";
    for (int i = 0; i < 3; ++i) session->send_keys({"DC"});
    session->type(new_value);
    session->send_keys({"Tab"});
    ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
        return s.text(2, 14, 3) == padded(new_value, 3);
    })) << session->screen().dump();
    session->send_keys({"F10"});
    ASSERT_TRUE(session->wait_for_text(std::string(screen::form_exit_question)))
        << session->screen().dump();
    session->send_keys({"y"});
    wait_for_menu(*session);

    const auto backup_time = fs::last_write_time(backup);
    update(*session, exe);
    EXPECT_EQ(session->screen().text(24, 0, 80), full_row(updated_note_text))
        << session->screen().dump();
    const byte_vector now = read_bytes(exe);
    EXPECT_EQ(differing_bytes(now, loaded), 1u);
    ASSERT_EQ(now.size(), loaded.size());
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != loaded[i]) {
            EXPECT_EQ(now[i], std::stoi(new_value)) << "byte " << i;
        }
    EXPECT_EQ(read_bytes(backup), exe_bytes);
    EXPECT_EQ(fs::last_write_time(backup), backup_time);
    quit(*session, false);
    EXPECT_TRUE(leftovers(game.path()).empty());
}

// The saved game's backup: made by the first F10 that changes the file,
// kept as it was by the next one.
TEST_F(FileSafety, SavedGameIsBackedUpByItsFirstChangeOnly) {
    const fs::path save_backup = game.file("ZORIL0.SVE.BAK");
    auto session = start();
    expect_menu_ready(*session);

    struct change {
        std::size_t unit;
        int attack;
    };
    byte_vector expected = save_bytes;
    for (const change c : {change{0, 200}, change{1, 201}}) {
        SCOPED_TRACE("unit " + std::to_string(c.unit));
        ASSERT_NE(save_bytes[attack_byte(c.unit)], c.attack);
        open_saved_game(*session, "zoril0.sve");
        save_attack(*session, c.unit, c.attack);
        wait_for_menu(*session);
        expected[attack_byte(c.unit)] = static_cast<std::uint8_t>(c.attack);
        EXPECT_EQ(read_bytes(save), expected);
        EXPECT_EQ(read_bytes(save_backup), save_bytes);
    }
    quit(*session, false);
    expect_game_program_untouched();
    EXPECT_TRUE(leftovers(game.path()).empty());
}

// A backup already there is never written over, and no second one is made
// beside it: ZOR.BAK in any mix of cases, a saved game's backup as spelled.
TEST_F(FileSafety, BackupAlreadyThereIsKept) {
    const byte_vector kept{'k', 'e', 'e', 'p', '\n'};
    write_bytes(game.file("zor.bak"), kept);
    write_bytes(game.file("ZORIL0.SVE.BAK"), kept);
    const byte_vector loaded = with_region(exe_bytes, other_rules("OTHER.DAT", 2));
    auto session = start({"LOAD", "other.dat"});
    expect_menu_ready(*session);

    update(*session, exe);
    EXPECT_EQ(session->screen().text(24, 0, 80), full_row(updated_note_text))
        << session->screen().dump();
    EXPECT_EQ(read_bytes(exe), loaded);

    open_saved_game(*session, "zoril0.sve");
    save_attack(*session, 0, 200);
    wait_for_menu(*session);
    byte_vector expected = save_bytes;
    expected[attack_byte(0)] = 200;
    EXPECT_EQ(read_bytes(save), expected);
    quit(*session, false);

    EXPECT_EQ(read_bytes(game.file("zor.bak")), kept);
    EXPECT_EQ(read_bytes(game.file("ZORIL0.SVE.BAK")), kept);
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_TRUE(leftovers(game.path()).empty());
}

// ZOR.EXE changed behind zoredit's back after start-up: replaced by
// another program's save, or rewritten in place with its time put back
// but no rules region where zoredit found one. Update writes nothing,
// says why, and Quit still knows the changes are unsaved.
TEST_F(FileSafety, UpdateRefusesAGameProgramChangedFromOutside) {
    other_rules("OTHER.DAT", 2);
    struct outside_change {
        const char* what;
        void (*apply)(const fs::path& exe, const byte_vector& original);
    };
    const std::vector<outside_change> changes = {
        {"replaced by a copy with one byte changed",
         [](const fs::path& path, const byte_vector& original) {
             byte_vector copy = original;
             copy[100] = static_cast<std::uint8_t>(copy[100] ^ 0xFF);
             replace_from_outside(path, copy);
         }},
        {"rewritten in place, its time kept, without the rules region",
         [](const fs::path& path, const byte_vector& original) {
             struct stat before {};
             ASSERT_EQ(stat(path.c_str(), &before), 0);
             byte_vector copy = original;
             const auto at = static_cast<std::size_t>(fixture::fixture_options{}.rules_offset);
             ASSERT_EQ(as_text(byte_vector(copy.begin() + static_cast<std::ptrdiff_t>(at),
                                           copy.begin() + static_cast<std::ptrdiff_t>(at + 6))),
                       "Desert");
             copy[at] = 'X';
             const int fd = open(path.c_str(), O_WRONLY);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(pwrite(fd, copy.data(), copy.size(), 0), static_cast<ssize_t>(copy.size()));
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(futimens(fd, times), 0);
             close(fd);
         }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        write_bytes(exe, exe_bytes);
        auto session = start({"LOAD", "other.dat"});
        expect_menu_ready(*session);
        change.apply(exe, exe_bytes);
        const byte_vector outside = read_bytes(exe);
        ASSERT_NE(outside, exe_bytes);

        session->send_keys({"u"});
        ASSERT_TRUE(session->wait_for_text(std::string(update_question)))
            << session->screen().dump();
        session->send_keys({"y"});
        expect_message_then_close(*session, exe_changed_text);
        EXPECT_EQ(session->screen().text(24, 0, 80), description_of(update_item));
        quit(*session, true);
        EXPECT_EQ(read_bytes(exe), outside);
        EXPECT_FALSE(fs::exists(backup));
        EXPECT_TRUE(leftovers(game.path()).empty());
    }
}

// Two copies of zoredit on one folder: the first Update wins, the second
// is refused, and ZOR.EXE holds the first one's change.
TEST_F(FileSafety, SecondCopyOfZoreditCannotOverwriteTheFirstOnesUpdate) {
    const byte_vector first_exe = with_region(exe_bytes, other_rules("FIRST.DAT", 2));
    other_rules("SECOND.DAT", 3);
    auto first = start({"LOAD", "first.dat"});
    auto second = start({"LOAD", "second.dat"});
    expect_menu_ready(*first);
    expect_menu_ready(*second);

    update(*first, exe);
    EXPECT_EQ(first->screen().text(24, 0, 80), full_row(backup_note_text))
        << first->screen().dump();
    EXPECT_EQ(read_bytes(exe), first_exe);

    second->send_keys({"u"});
    ASSERT_TRUE(second->wait_for_text(std::string(update_question))) << second->screen().dump();
    second->send_keys({"y"});
    expect_message_then_close(*second, exe_changed_text);
    EXPECT_NE(second->screen().text(24, 0, 80), full_row(backup_note_text));
    quit(*second, true);
    quit(*first, false);

    EXPECT_EQ(read_bytes(exe), first_exe);
    EXPECT_EQ(read_bytes(backup), exe_bytes);
    EXPECT_TRUE(leftovers(game.path()).empty());
}

// The saved game replaced while its units are in the editor: F10 writes
// nothing and says so; opened again, the new file is edited and backed up.
TEST_F(FileSafety, SavedGameChangedWhileInTheEditorIsNotOverwritten) {
    const fs::path save_backup = game.file("ZORIL0.SVE.BAK");
    auto session = start();
    expect_menu_ready(*session);
    open_saved_game(*session, "zoril0.sve");
    ASSERT_TRUE(session->wait_for_text("UNIT EDITOR")) << session->screen().dump();

    byte_vector outside = save_bytes;
    outside[0] = static_cast<std::uint8_t>(outside[0] ^ 0xFF);
    replace_from_outside(save, outside);
    save_attack(*session, 0, 200);
    expect_message_then_close(
        *session,
        "ZORIL0.SVE changed on disk since zoredit read it; nothing was written. "
        "Open it again to edit the new file.");
    EXPECT_EQ(read_bytes(save), outside);
    EXPECT_FALSE(fs::exists(save_backup));

    open_saved_game(*session, "zoril0.sve");
    save_attack(*session, 0, 200);
    wait_for_menu(*session);
    byte_vector expected = outside;
    expected[attack_byte(0)] = 200;
    EXPECT_EQ(read_bytes(save), expected);
    EXPECT_EQ(read_bytes(save_backup), outside);
    quit(*session, false);
    expect_game_program_untouched();
}

// LOAD, SAVE and DUMP given a FIFO, a device or a folder, and a FIFO or a
// folder named ZOR.EXE: refused at once with the reason, exit status 1,
// nothing opened for writing or created.
TEST_F(FileSafety, BatchCommandsRefuseWhatIsNoRegularFile) {
    ASSERT_EQ(mkfifo(game.file("fifo").c_str(), 0600), 0);
    fs::create_directory(game.file("somedir"));

    enum class game_program { regular, fifo, folder };
    struct refusal {
        game_program exe;
        std::vector<std::string> args;
        const char* output;
    };
    const std::vector<refusal> refusals = {
        {game_program::regular, {"LOAD", "fifo"}, "fifo: not a regular file\n\n"},
        {game_program::regular, {"SAVE", "fifo"}, "fifo: not a regular file\n\n"},
        {game_program::regular, {"DUMP", "fifo"}, "fifo: not a regular file\n\n"},
        {game_program::regular, {"LOAD", "/dev/null"}, "/dev/null: not a regular file\n\n"},
        {game_program::regular, {"SAVE", "/dev/null"}, "/dev/null: not a regular file\n\n"},
        {game_program::regular, {"LOAD", "somedir"}, "somedir: Is a directory\n\n"},
        {game_program::regular, {"DUMP", "somedir"}, "somedir: Is a directory\n\n"},
        {game_program::regular,
         {"LOAD", "zoril0.sve"},
         "ZORIL0.SVE: not a rules data file (it does not begin with the rules region)\n\n"},
        {game_program::fifo, {"DUMP", "x"}, "ZOR.EXE: not a regular file\n\n"},
        {game_program::fifo, {}, "ZOR.EXE: not a regular file\n\n"},
        {game_program::folder, {"DUMP", "x"}, "ZOR.EXE: Is a directory\n\n"},
    };
    for (const auto& refusal : refusals) {
        std::vector<std::string> argv{ZOREDIT_BINARY};
        argv.insert(argv.end(), refusal.args.begin(), refusal.args.end());
        std::string trace = refusal.exe == game_program::fifo     ? "ZOR.EXE a FIFO:"
                            : refusal.exe == game_program::folder ? "ZOR.EXE a folder:"
                                                                  : "";
        for (const auto& a : refusal.args) trace += " " + a;
        SCOPED_TRACE(trace);

        temp_folder odd("zoredit-odd");
        const fs::path dir =
            refusal.exe == game_program::regular ? game.path() : fs::path(odd.path());
        if (refusal.exe == game_program::fifo) {
            ASSERT_EQ(mkfifo((dir / "ZOR.EXE").c_str(), 0600), 0);
        }
        if (refusal.exe == game_program::folder) fs::create_directory(dir / "ZOR.EXE");

        // The reason on standard error, standard output left out.
        const program_result run =
            run_with_deadline(dir, argv, std::chrono::seconds(5), error_output::alone);
        ASSERT_TRUE(run.in_time) << "still running after 5 seconds";
        EXPECT_EQ(run.output, refusal.output);
        EXPECT_EQ(run.exit_status, 1);
        // Nothing created beside what was there.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        const std::vector<std::string> were_there =
            refusal.exe == game_program::regular
                ? std::vector<std::string>{"ZOR.EXE", "ZORIL0.SVE", "fifo", "somedir"}
                : std::vector<std::string>{"ZOR.EXE"};
        EXPECT_EQ(names, were_there);
    }
    EXPECT_TRUE(fs::is_fifo(game.file("fifo")));
    EXPECT_TRUE(fs::is_empty(game.file("somedir")));
    expect_game_program_untouched();
    EXPECT_EQ(read_bytes(save), save_bytes);
}

// A FIFO or a folder typed as the saved game: a message box with the
// reason at once, and the menu goes on working.
TEST_F(FileSafety, SavedGameThatIsNoRegularFileIsRefusedAndTheMenuGoesOn) {
    ASSERT_EQ(mkfifo(game.file("fifo.sve").c_str(), 0600), 0);
    fs::create_directory(game.file("slots"));
    auto session = start();
    expect_menu_ready(*session);

    struct refusal {
        const char* name;
        const char* message;
    };
    for (const auto& refusal : std::vector<refusal>{{"fifo.sve", "fifo.sve: not a regular file"},
                                                    {"slots", "slots: Is a directory"}}) {
        SCOPED_TRACE(refusal.name);
        open_saved_game(*session, refusal.name);
        expect_message_then_close(*session, refusal.message);
        EXPECT_FALSE(session->screen().contains("UNIT EDITOR"));
        EXPECT_EQ(session->screen().text(24, 0, 80), description_of(saved_game_item));
    }
    session->send_keys({"Down"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return s.text(24, 0, 80) == description_of(quit_item);
    })) << session->screen().dump();
    quit(*session, false);
    EXPECT_TRUE(fs::is_fifo(game.file("fifo.sve")));
    EXPECT_EQ(read_bytes(save), save_bytes);
    expect_game_program_untouched();
}

// Every way of naming ZOR.EXE as the saved game is refused before
// anything is read or written.
TEST_F(FileSafety, SavedGameNamingTheGameProgramIsRefused) {
    fs::create_symlink("ZOR.EXE", game.file("link.sve"));
    fs::create_hard_link(exe, game.file("hard.sve"));
    auto session = start();
    expect_menu_ready(*session);
    // Named as found on disk: zor.exe is the file ZOR.EXE.
    for (const char* name : {"ZOR.EXE", "./ZOR.EXE", "link.sve", "hard.sve"}) {
        SCOPED_TRACE(name);
        open_saved_game(*session, std::string(name) == "ZOR.EXE" ? "zor.exe" : name);
        expect_message_then_close(*session,
                                  std::string(name) + ": the game program, not a saved game");
        EXPECT_FALSE(session->screen().contains("UNIT EDITOR"));
    }
    quit(*session, false);
    expect_game_program_untouched();
    EXPECT_FALSE(fs::exists(game.file("hard.sve.BAK")));
    EXPECT_FALSE(fs::exists(game.file("link.sve.BAK")));
    EXPECT_TRUE(leftovers(game.path()).empty());
}

// A file name with control characters reaches the terminal escaped: the
// bytes of standard output hold no control character but the line ends.
TEST_F(FileSafety, ControlCharactersInFileNamesArePrintedEscaped) {
    const std::string typed = "x\x1b[2Jy";
    const std::string stored = typed;  // a new file takes its name as typed
    struct run_case {
        std::vector<std::string> args;
        std::string output;
        error_output stream;  // discarded: the output is standard output's
    };
    const std::vector<run_case> cases = {
        {{"SAVE", typed}, "Data written to x\\x1b[2Jy\n", error_output::discarded},
        {{"DUMP", "a\tb\x7f"}, "Dumped to a\\x09b\\x7f\n", error_output::discarded},
        {{"LOAD", "q\x1b[2Jz"}, "q\\x1b[2Jz: No such file or directory\n\n", error_output::alone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> argv{ZOREDIT_BINARY};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const program_result run =
            run_with_deadline(game.path(), argv, std::chrono::minutes(5), c.stream);
        ASSERT_TRUE(run.in_time);
        EXPECT_EQ(run.output, c.output);
        for (char ch : run.output)
            EXPECT_TRUE(ch == '\n' || (static_cast<unsigned char>(ch) >= 32 && ch != 127))
                << "control byte " << static_cast<int>(static_cast<unsigned char>(ch));
    }
    // The files themselves carry the names as given.
    EXPECT_EQ(read_bytes(game.file(stored)), region_of(exe_bytes));
    EXPECT_FALSE(read_bytes(game.file("a\tb\x7f")).empty());
    expect_game_program_untouched();
}

}  // namespace
}  // namespace zor::e2e
