#pragma once
// Where kestrane-cli takes passwords from: the terminal, typed without echo, or standard
// input, one a line. Never the command line, where other users could read them.
#include <istream>
#include <optional>
#include <string>
#include <utility>

namespace kestrane {

class PasswordInput
{
public:
    virtual ~PasswordInput() = default;
    // The next password (UTF-8, without its line end), asked for with the prompt; nothing
    // when none can be read.
    virtual std::optional<std::string> read(const std::string &prompt) = 0;
    // True when a person types the passwords, so a new one is asked for twice.
    virtual bool typedByPerson() const = 0;
};

// One password a line from a stream (standard input with --password-stdin).
class StreamPasswordInput : public PasswordInput
{
public:
    explicit StreamPasswordInput(std::istream &in)
        : in_(in)
    { }
    // Throws UsageError for a line that is not UTF-8.
    std::optional<std::string> read(const std::string &prompt) override;
    bool typedByPerson() const override { return false; }

private:
    std::istream &in_;
    int lines_ = 0;
};

// A password read and checked before, handed over again when a command opens the library.
class KnownPasswordInput : public PasswordInput
{
public:
    explicit KnownPasswordInput(std::optional<std::string> password)
        : password_(std::move(password))
    { }
    std::optional<std::string> read(const std::string &) override { return password_; }
    bool typedByPerson() const override { return false; }

private:
    std::optional<std::string> password_;
};

// The controlling terminal, or the terminal open on a descriptor: the prompt is written to
// it and the answer read with echo off. Echo comes back when the line is read, and also
// when the program is interrupted while it waits.
class TerminalPasswordInput : public PasswordInput
{
public:
    TerminalPasswordInput() = default;
    explicit TerminalPasswordInput(int terminal)
        : terminal_(terminal)
    { }
    std::optional<std::string> read(const std::string &prompt) override;
    bool typedByPerson() const override { return true; }

private:
    int terminal_ = -1;
};

} // namespace kestrane
