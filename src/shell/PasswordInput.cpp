#include "shell/PasswordInput.h"

#include "formats/Cp1252.h"
#include "shell/CommandLine.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace kestrane {
namespace {

// The terminal whose echo is off, for a signal that ends the program meanwhile.
int g_quietTerminal = -1;
termios g_savedTerminal {};
constexpr int kEndingSignals[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };

extern "C" void restoreEchoAndEnd(int signal)
{
    ::tcsetattr(g_quietTerminal, TCSANOW, &g_savedTerminal);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void writeAll(int fd, const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0)
            return;
        done += size_t(n);
    }
}

// Reads up to a line end; nothing when the input ends before any line.
std::optional<std::string> readLine(int fd)
{
    std::string line;
    char c = 0;
    for (;;) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return line.empty() ? std::nullopt : std::optional(line);
        if (c == '\n')
            return line;
        line += c;
    }
}

// Turns echo off on a terminal while it lives, and back on when it ends or a signal ends
// the program.
class QuietTerminal
{
public:
    explicit QuietTerminal(int fd)
        : fd_(fd)
    {
        if (::tcgetattr(fd, &saved_) != 0)
            return;
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL; // the line end still shows, so the next output starts afresh
        g_quietTerminal = fd;
        g_savedTerminal = saved_;
        struct sigaction restore
        {
        };
        restore.sa_handler = restoreEchoAndEnd;
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &restore, &previous_[i]);
        quiet_ = ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
    }
    ~QuietTerminal()
    {
        if (g_quietTerminal != fd_)
            return;
        ::tcsetattr(fd_, TCSAFLUSH, &saved_);
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
        g_quietTerminal = -1;
    }
    QuietTerminal(const QuietTerminal &) = delete;
    QuietTerminal &operator=(const QuietTerminal &) = delete;
    bool quiet() const { return quiet_; }

private:
    int fd_;
    termios saved_ {};
    struct sigaction previous_[std::size(kEndingSignals)] {};
    bool quiet_ = false;
};

} // namespace

std::optional<std::string> StreamPasswordInput::read(const std::string &)
{
    std::string line;
    if (!std::getline(in_, line))
        return std::nullopt;
    ++lines_;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // A password that is not UTF-8 would be checked as another one than was meant.
    if (!isValidUtf8(line))
        throw UsageError("the password on line " + std::to_string(lines_)
                         + " of standard input is not valid UTF-8");
    return line;
}

std::optional<std::string> TerminalPasswordInput::read(const std::string &prompt)
{
    const bool own = terminal_ < 0;
    const int fd = own ? ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC) : terminal_;
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> answer;
    {
        QuietTerminal quiet(fd);
        // A password is never read where it would show as it is typed.
        if (quiet.quiet()) {
            writeAll(fd, prompt);
            answer = readLine(fd);
        }
    }
    if (own)
        ::close(fd);
    return answer;
}

} // namespace kestrane
