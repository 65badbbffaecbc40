#pragma once
// A fresh folder per test, removed afterwards, with helpers for the files
// in it; and a way to run a program in it and capture what it prints.

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zor::testing {

// A whole file; a file that cannot be read reads as no bytes, so a test
// can compare a file it expects to be gone.
inline std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

// A file of that size that takes no disk and no time to make: one hole.
inline void make_sparse(const std::filesystem::path& path, std::int64_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string());
    const int made = ::ftruncate(fd, static_cast<off_t>(size));
    ::close(fd);
    if (made != 0) throw std::runtime_error("cannot size " + path.string());
}

class temp_folder {
public:
    // The prefix names the folder, so one a test left behind says whose it is.
    explicit temp_folder(std::string_view prefix = "zoredit") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~temp_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        write_bytes(*this / name, bytes);
    }
    void write_text(const std::string& name, const std::string& text) const {
        write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    std::vector<std::uint8_t> read(const std::string& name) const {
        if (!std::ifstream(*this / name, std::ios::binary))
            throw std::runtime_error("cannot read " + name);
        return read_bytes(*this / name);
    }
    std::string read_text(const std::string& name) const {
        const auto bytes = read(name);
        return {bytes.begin(), bytes.end()};
    }
    bool exists(const std::string& name) const {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(*this / name, ignored));
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

// Makes a folder the current one for the life of the object.
class current_folder {
public:
    explicit current_folder(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~current_folder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    current_folder(const current_folder&) = delete;
    current_folder& operator=(const current_folder&) = delete;

private:
    std::filesystem::path previous_;
};

struct program_result {
    bool in_time = false;  // false: still running at the deadline, and killed
    int exit_status = -1;  // 128 + n after signal n
    std::string output;    // standard output (and standard error when collected, in order)
};

// What becomes of standard error: thrown away, collected with standard
// output in order, or collected alone (standard output thrown away), for a
// test that a message went to standard error.
enum class error_output { discarded, collected, alone };

// Runs argv (no shell; the program looked up on PATH) in dir (the current
// folder when empty) with standard input from /dev/null (not a terminal),
// collecting its output. A program still running at the deadline is
// killed: the caller sees in_time false instead of a test that hangs.
inline program_result run_with_deadline(
    const std::filesystem::path& dir, const std::vector<std::string>& argv,
    std::chrono::milliseconds deadline = std::chrono::seconds(10),
    error_output errors = error_output::discarded) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int null_fd = ::open("/dev/null", O_RDWR);
        ::dup2(errors == error_output::alone ? null_fd : pipe_fds[1], STDOUT_FILENO);
        ::dup2(null_fd, STDIN_FILENO);
        ::dup2(errors == error_output::discarded ? null_fd : pipe_fds[1], STDERR_FILENO);
        ::close(pipe_fds[0]);
        ::close(pipe_fds[1]);
        if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(126);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipe_fds[1]);
    program_result result;
    const auto end = std::chrono::steady_clock::now() + deadline;
    bool open_pipe = true;
    while (open_pipe) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wanted{pipe_fds[0], POLLIN, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[4096];
        const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            open_pipe = false;
        else
            result.output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.in_time = std::chrono::steady_clock::now() <= end;
            break;
        }
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.in_time = false;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Runs program with args in folder and collects all it prints; the
// deadline is only there to end a hang.
inline program_result run_in_folder(const std::string& folder, const std::string& program,
                                    const std::vector<std::string>& args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_with_deadline(folder, argv, std::chrono::minutes(5), error_output::collected);
}

}  // namespace zor::testing
