#pragma once
// Runs a program with a deadline and collects what it prints: fork and
// exec on POSIX systems, CreateProcessW on Windows.

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zor::testing {

struct program_result {
    bool in_time = false;  // false: still running at the deadline, and killed
    int exit_status = -1;  // 128 + n after signal n
    std::string output;    // standard output (and standard error when collected, in order)
};

// What becomes of standard error: thrown away, collected with standard
// output in order, or collected alone (standard output thrown away), for a
// test that a message went to standard error.
enum class error_output { discarded, collected, alone };

#if defined(_WIN32)
// The command line Windows programs split back into argv (the rules of
// CommandLineToArgvW): quotes around each argument, backslashes before a
// quote doubled.
inline std::wstring quoted_argument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// As below: the program is looked up on PATH (".exe" added), standard
// input is NUL, and one still running at the deadline is ended.
inline program_result run_with_deadline(
    const std::filesystem::path& dir, const std::vector<std::string>& argv,
    std::chrono::milliseconds deadline = std::chrono::seconds(10),
    error_output errors = error_output::discarded) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!::CreatePipe(&read_end, &write_end, &inherited, 0))
        throw std::runtime_error("CreatePipe failed");
    ::SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    const HANDLE null_device =
        ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = null_device;
    start.hStdOutput = errors == error_output::alone ? null_device : write_end;
    start.hStdError = errors == error_output::discarded ? null_device : write_end;
    std::wstring command;
    for (const std::string& argument : argv) {
        if (!command.empty()) command += L' ';
        command += quoted_argument(std::filesystem::path(argument).wstring());
    }
    const std::wstring folder = dir.wstring();
    PROCESS_INFORMATION process{};
    const BOOL started =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         folder.empty() ? nullptr : folder.c_str(), &start, &process);
    ::CloseHandle(write_end);
    ::CloseHandle(null_device);
    program_result result;
    if (!started) {
        ::CloseHandle(read_end);
        result.in_time = true;
        result.exit_status = 127;
        return result;
    }
    ::CloseHandle(process.hThread);
    const auto end = std::chrono::steady_clock::now() + deadline;
    // A pipe cannot be waited on with a deadline: it is looked at until its
    // writers have all gone.
    for (;;) {
        DWORD waiting = 0;
        if (!::PeekNamedPipe(read_end, nullptr, 0, nullptr, &waiting, nullptr)) break;
        if (waiting > 0) {
            char buffer[4096];
            DWORD got = 0;
            if (!::ReadFile(read_end, buffer, sizeof buffer, &got, nullptr)) break;
            result.output.append(buffer, got);
            continue;
        }
        if (std::chrono::steady_clock::now() > end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::CloseHandle(read_end);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (::WaitForSingleObject(process.hProcess, static_cast<DWORD>(std::max<long long>(
                                                    left.count(), 0))) == WAIT_OBJECT_0) {
        result.in_time = true;
    } else {
        ::TerminateProcess(process.hProcess, 137);
        ::WaitForSingleObject(process.hProcess, INFINITE);
    }
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hProcess);
    result.exit_status = static_cast<int>(status);
    return result;
}
#else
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

#endif

// Runs program with args in folder and collects all it prints; the
// deadline is only there to end a hang.
inline program_result run_in_folder(const std::string& folder, const std::string& program,
                                    const std::vector<std::string>& args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_with_deadline(folder, argv, std::chrono::minutes(5), error_output::collected);
}

}  // namespace zor::testing
