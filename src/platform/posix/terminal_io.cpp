/*
 * Sizes, reads, writes and waits on the terminal through the standard descriptors, keeping no
 * state between calls. An input loop waits first, looks at which flags came back, then reads.
 * Bytes typed and signal wake-ups reach that loop through the same poll.
 */
#include "platform/terminal_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace zor {

std::optional<terminal_dimensions> ask_terminal_size() {
    winsize ws{};
    for (int fd : {STDOUT_FILENO, STDIN_FILENO, STDERR_FILENO}) {
        // A terminal that does not know its size may answer 0 by 0, so the next descriptor is
        // asked.
        if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
            return terminal_dimensions{ws.ws_row, ws.ws_col};
    }
    return std::nullopt;
}

bool input_and_output_are_terminal() {
    return ::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0;
}

void discard_terminal_input() { ::tcflush(STDIN_FILENO, TCIFLUSH); }

long read_terminal_bytes(char* buffer, std::size_t size) {
    const ssize_t count = read(STDIN_FILENO, buffer, size);
    if (count > 0) return static_cast<long>(count);
    // A count of 0 is end of input; EAGAIN and EINTR only mean nothing yet.
    if (count == 0 || (errno != EAGAIN && errno != EINTR)) return -1;
    return 0;
}

bool write_terminal_bytes(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t count = write(STDOUT_FILENO, bytes, size);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        // After a short write, say 4 of 10 bytes, the loop goes on with the other 6.
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

terminal_wait wait_for_terminal(int wake_handle, int timeout_ms) {
    // poll skips a negative descriptor, so a wake_handle of -1 leaves only the terminal watched.
    std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {wake_handle, POLLIN, 0}}};
    terminal_wait wait;
    for (;;) {
        const int ready = poll(fds.data(), fds.size(), timeout_ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            wait.timed_out = true;
            return wait;
        }
        wait.woken = (fds[1].revents & POLLIN) != 0;
        // A hung-up terminal also reports input, which never comes.
        wait.hung_up = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
        wait.input = (fds[0].revents & POLLIN) != 0;
        return wait;
    }
}

}  // namespace zor
