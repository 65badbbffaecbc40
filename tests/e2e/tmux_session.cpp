/*
 * Runs the editor inside a detached tmux server and reads back what it draws. The constructor
 * writes a configuration, builds the shell command and starts the server; later calls are separate
 * tmux commands sent to the same socket. Input goes in through send-keys, and captures come back
 * as rows of decoded characters, so columns count characters, not bytes. A command can return
 * before the program has reacted, so tests poll with wait_for before they judge a screen. The
 * wrapping shell leaves two settings files and an exit line, so terminal_settings_restored has its
 * answer only after wait_for_exit has succeeded.
 */
#include "e2e/tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "base/utf8_encode.h"

namespace zor::e2e {
namespace {

// The lead byte gives the length n, and the mask keeps its payload bits; each further byte adds
// six. For C3 A9, n is 2, C3 & 1F is 3, and 3 shifted by six with 29 added gives E9. Input is
// expected to be well-formed; a character cut off at the end stops the inner loop without reading
// past the text.
std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : b & (0xFFu >> (n + 1));
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out += c;
        i += n;
    }
    return out;
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) append_utf8(out, c);
    return out;
}

// Within single quotes the shell treats only the quote itself as special, so each one closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. The result can be quoted
// again, as the constructor does when it passes the whole command to sh -c.
std::string shell_quote(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// The process id separates test programs running at the same time, the counter the sessions within
// one. With a shared name two sessions would talk to one server, and the first destructor would
// kill it for both.
std::string unique_socket_name() {
    static std::atomic<int> counter{0};
    return "zoredit-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

namespace {

// tmux answers at once; the deadline only keeps a stuck server from
// hanging the whole run.
program_result run_tmux(const std::vector<std::string>& argv) {
    return run_with_deadline({}, argv, 30s);
}

}  // namespace

int run_program(const std::filesystem::path& dir, const std::vector<std::string>& argv) {
    return run_with_deadline(dir, argv).exit_status;
}

std::string screen_rows::text(int row, int col, int len) const {
    std::u32string line = row >= 0 && static_cast<std::size_t>(row) < rows_.size()
                              ? rows_[static_cast<std::size_t>(row)]
                              : U"";
    // The resize both pads a short line and cuts a long one to col + len, so substr cannot start
    // past the end. With "ab", col 1 and len 3 the line becomes four cells and the result is "b"
    // and two blanks. Neither col nor len may be negative.
    line.resize(static_cast<std::size_t>(col + len), U' ');
    return encode_utf8(std::u32string_view(line).substr(static_cast<std::size_t>(col),
                                                        static_cast<std::size_t>(len)));
}

std::string screen_rows::row(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size()
               ? encode_utf8(rows_[static_cast<std::size_t>(row)])
               : "";
}

char32_t screen_rows::at(int row, int col) const {
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return U' ';
    const auto& line = rows_[static_cast<std::size_t>(row)];
    return col >= 0 && static_cast<std::size_t>(col) < line.size()
               ? line[static_cast<std::size_t>(col)]
               : U' ';
}

// The search stays within one row, so a message that wraps onto the next row is not found whole.
bool screen_rows::contains(std::string_view text) const {
    const std::u32string wanted = decode_utf8(text);
    for (const auto& line : rows_)
        if (line.find(wanted) != std::u32string::npos) return true;
    return false;
}

std::string screen_rows::dump() const {
    std::ostringstream out;
    // The extra blank before numbers under 10 keeps the bars aligned, and the closing bar makes
    // trailing blanks visible.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        out << (i < 10 ? " " : "") << i << "|" << encode_utf8(rows_[i]) << "|\n";
    return out.str();
}

tmux_session::tmux_session(const std::filesystem::path& dir, const std::vector<std::string>& args,
                           const session_options& options)
    : socket_(unique_socket_name()), work_("zoredit-tmux") {
    const std::string conf = work_ / "tmux.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // tmux reads it. With the status line off every row belongs to the program, and remain-on-exit
    // keeps a pane readable after its process has ended.
    std::ofstream(conf) << "set -g status off\n"
                           "set -g remain-on-exit on\n"
                           "set -g default-terminal tmux-256color\n"
                           "set -g history-limit 0\n";
    // The shell notes the terminal settings around the program, so a test
    // can tell whether the program gave the terminal back as it found it.
    const std::string before = shell_quote(work_ / "stty-before");
    const std::string after = shell_quote(work_ / "stty-after");
    // A trap (not an ignore, which the program would inherit) keeps Ctrl-C
    // from ending the shell along with the program.
    // The entries are given to the program itself too: tmux sets TERM in
    // the pane from its own default-terminal.
    std::string program = "env";
    for (const auto& entry : options.environment) program += " " + shell_quote(entry);
    program += " " + shell_quote(ZOREDIT_BINARY);
    for (const auto& arg : args) program += " " + shell_quote(arg);
    // The order matters: the status is saved before the second stty overwrites $?, and the exit
    // line is printed after that stty, so whoever sees the line can read the finished file. The
    // size limit of 0 keeps a crash from leaving a core file.
    std::string command = "trap : INT; ulimit -c 0; stty -g > " + before + "; " + program;
    // The shell stays, so the terminal can be examined after the program.
    command += "; status=$?; stty -g > " + after +
               "; printf 'zoredit-exit %s\\n' \"$status\"; exec sleep 600";

    // A detached session has no client to take its size from, so -x and -y set it; -f puts the
    // configuration above in place of the user's own.
    std::vector<std::string> argv{"tmux",
                                  "-L",
                                  socket_,
                                  "-f",
                                  conf,
                                  "new-session",
                                  "-d",
                                  "-s",
                                  "main",
                                  "-x",
                                  std::to_string(options.cols),
                                  "-y",
                                  std::to_string(options.rows),
                                  "-c",
                                  dir.string(),
                                  "-e",
                                  "LANG=C.UTF-8",
                                  "-e",
                                  "LC_ALL=C.UTF-8",
                                  "-e",
                                  "NO_COLOR="};
    for (const auto& entry : options.environment) {
        argv.push_back("-e");
        argv.push_back(entry);
    }
    if (options.interactive_shell) {
        // Without its startup files bash behaves the same whatever the user has configured.
        argv.push_back("bash --norc --noprofile -i");
    } else {
        argv.push_back("sh -c " + shell_quote(command));
    }
    if (run_tmux(argv).exit_status != 0) throw std::runtime_error("tmux new-session failed");
    if (options.interactive_shell) {
        type(program);
        // Enter is sent as a key because type() is literal and would write out the word.
        send_keys({"Enter"});
    }
}

// This calls run_tmux and ignores its status, because tmux() throws on failure and an exception
// leaving a destructor would end the test program. The server is killed before work_ is destroyed.
tmux_session::~tmux_session() { run_tmux({"tmux", "-L", socket_, "kill-server"}); }

std::vector<std::string> tmux_session::tmux_args(
    std::initializer_list<std::string_view> args) const {
    std::vector<std::string> argv{"tmux", "-L", socket_};
    for (auto a : args) argv.emplace_back(a);
    return argv;
}

std::string tmux_session::tmux(std::initializer_list<std::string_view> args) const {
    const program_result result = run_tmux(tmux_args(args));
    if (result.exit_status != 0) throw std::runtime_error("tmux command failed");
    return result.output;
}

// Each key is a command of its own, so time can pass between two of them. Bytes that must arrive
// together, such as ESC and y for Alt-y, belong in send_bytes, which passes them in one command.
void tmux_session::send_keys(std::initializer_list<std::string_view> keys) {
    for (auto key : keys) tmux({"send-keys", "-t", "main", key});
}

void tmux_session::send_mouse(mouse what, int row, int col) {
    auto hex = [](int byte) {
        char text[3];
        std::snprintf(text, sizeof text, "%02x", byte & 0xFF);
        return std::string(text);
    };
    // A report is ESC [ M and three bytes: 32 plus the button, then column and row counted from 1
    // with 32 added, hence 33. A press at row 2, column 14 sends 20 2f 23. One byte per coordinate
    // reaches only to 222.
    auto report = [&](int button) {
        tmux({"send-keys", "-t", "main", "-H", "1b", "5b", "4d", hex(32 + button), hex(33 + col),
              hex(33 + row)});
    };
    switch (what) {
        case mouse::click:
            report(0);
            report(3);  // released
            break;
        case mouse::wheel_up:
            report(64);
            break;
        case mouse::wheel_down:
            report(65);
            break;
    }
}

void tmux_session::send_bytes(std::string_view bytes) {
    std::vector<std::string> argv = tmux_args({"send-keys", "-t", "main", "-H"});
    for (const char c : bytes) {
        char hex[3];
        // Without the cast a negative char would be sign-extended: C3 would print as ffffffc3 and
        // be cut to ff by the buffer.
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        argv.emplace_back(hex);
    }
    if (run_tmux(argv).exit_status != 0) throw std::runtime_error("tmux command failed");
}

// With -l tmux does not look up key names, so "Tab" arrives as three letters.
void tmux_session::type(std::string_view text) { tmux({"send-keys", "-t", "main", "-l", text}); }

void tmux_session::resize(int cols, int rows) {
    tmux({"resize-window", "-t", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

screen_rows tmux_session::screen() const {
    // -N keeps the blanks at the ends of rows, so captures can be compared cell for cell.
    const std::string text = tmux({"capture-pane", "-p", "-N", "-t", "main"});
    std::vector<std::u32string> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) rows.push_back(decode_utf8(line));
    return screen_rows(std::move(rows));
}

std::string tmux_session::screen_with_colours() const {
    return tmux({"capture-pane", "-p", "-e", "-N", "-t", "main"});
}

bool tmux_session::wait_for(const std::function<bool(const screen_rows&)>& ready,
                            std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The screen is looked at before the clock, so even a zero timeout gets one look, and a
        // change during the last sleep still counts. The predicate runs once per poll and must
        // bear being repeated.
        if (ready(screen())) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

bool tmux_session::wait_for_text(std::string_view text, std::chrono::milliseconds timeout) const {
    return wait_for([text](const screen_rows& s) { return s.contains(text); }, timeout);
}

::testing::AssertionResult tmux_session::wait_for_text_at(int row, int col,
                                                          std::string_view text) const {
    int cells = 0;  // UTF-8: one cell per character
    // Continuation bytes have the form 10xxxxxx and are not counted. By bytes, a two-byte
    // character would ask for two cells, and the extra one would make the comparison fail.
    for (char c : text) cells += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    if (wait_for([&](const screen_rows& s) { return s.text(row, col, cells) == text; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "row " << row << " col " << col << " should read \"" << text << "\"\n"
           << screen().dump();
}

std::optional<int> tmux_session::wait_for_exit(std::chrono::milliseconds timeout) const {
    std::optional<int> status;
    wait_for(
        [&status](const screen_rows& s) {
            // All rows are searched, as the line lands wherever the program left the cursor.
            for (std::size_t r = 0; r < s.size(); ++r) {
                const std::string line = s.row(static_cast<int>(r));
                const auto at = line.find("zoredit-exit ");
                if (at != std::string::npos) {
                    // 13 is the length of "zoredit-exit "; atoi stops at the blanks after the
                    // number. On timeout status stays empty.
                    status = std::atoi(line.c_str() + at + 13);
                    return true;
                }
            }
            return false;
        },
        timeout);
    return status;
}

bool tmux_session::terminal_settings_restored() const {
    auto read_all = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string before = read_all(work_ / "stty-before");
    // Two missing files would both read as empty and compare equal, so an empty first record
    // counts as not restored.
    return !before.empty() && before == read_all(work_ / "stty-after");
}

std::string tmux_session::pane_format(std::string_view format) const {
    // The line end tmux adds is removed below, so callers can compare the value directly, as with
    // "60 2".
    std::string value = tmux({"display-message", "-p", "-t", "main", format});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

int tmux_session::program_pid() const {
    const std::string shell = pane_format("#{pane_pid}");
    // Linux lists a thread's children here, and the main thread's id equals the process id. If the
    // file cannot be read or is empty, pid stays 0, as it does once the shell has turned into
    // sleep.
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    int pid = 0;
    children >> pid;
    return pid;
}

std::string colour_signature(const std::string& coloured_screen, int row) {
    std::size_t start = 0;
    // Each pass steps past one line end, so row counts from 0 and must lie within the capture.
    for (int r = 0; r < row; ++r) start = coloured_screen.find('\n', start) + 1;
    const std::string line =
        coloured_screen.substr(start, coloured_screen.find('\n', start) - start);
    std::string signature;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\x1b') continue;
        // The sequences are taken to be colour settings, which end in m; the text between them is
        // skipped, so rows with different words can still match.
        const std::size_t end = line.find('m', i);
        signature += line.substr(i, end - i + 1);
        i = end;
    }
    return signature;
}

}  // namespace zor::e2e
