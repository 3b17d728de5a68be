/*
 * Asks on a terminal for one or more access codes of an admin or program kind, each typed twice
 * with echo off, and stores the distinct ones through AccessCodes. ask prints a prompt, turns echo
 * off with EchoOff for the read and reads one line with readLine. runSetCodeCommand loops until an
 * empty line or end of input and returns 0 when stored, 1 when nothing is stored and 2 for an
 * unknown kind.
 */
#include "platform/set_code_command.h"

#include "platform/access_codes.h"
#include "platform/machine_paths.h"

#include <QDir>
#include <QStringList>

#include <exception>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Turns terminal echo off for its lifetime.
class EchoOff {
public:
    explicit EchoOff(std::FILE* in) : fd_(fileno(in))
    {
        // Only a terminal whose settings can be read is changed; otherwise active_ stays false and
        // nothing is restored.
        if (isatty(fd_) && tcgetattr(fd_, &saved_) == 0) {
            termios quiet = saved_;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // ECHONL still echoes the newline, so the next prompt starts on a fresh line while the
            // code stays hidden.
            quiet.c_lflag |= ECHONL;
            active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
        }
    }
    ~EchoOff()
    {
        if (active_)
            tcsetattr(fd_, TCSAFLUSH, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

// One line without its line end; nothing at the end of the input.
std::optional<QString> readLine(std::FILE* in)
{
    std::string line;
    int c;
    bool any = false;
    while ((c = std::fgetc(in)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line.push_back(static_cast<char>(c));
    }
    // An empty line returns an empty string, since its newline sets any; only end of input with no
    // bytes gives nullopt.
    if (!any)
        return std::nullopt;
    // A carriage return before the newline is dropped, so "abc\r\n" gives "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
}

std::optional<QString> ask(const char* prompt, std::FILE* in, std::FILE* out)
{
    std::fputs(prompt, out);
    // The prompt is flushed before echo goes off, so it is visible before the read blocks.
    std::fflush(out);
    EchoOff quiet(in);
    return readLine(in);
}

}  // namespace

int runSetCodeCommand(const QString& kind, const MachinePaths& paths, std::FILE* answers, std::FILE* prompts)
{
    if (!AccessCodes::isKind(kind)) {
        std::fputs("Unknown kind of code: admin or program.\n", prompts);
        return 2;
    }
    QStringList codes;
    for (;;) {
        const char* prompt = codes.isEmpty() ? "New code: " : "Another code (Enter to finish): ";
        const std::optional<QString> code = ask(prompt, answers, prompts);
        // With no code collected yet this exits with 1 and stores nothing.
        if (!code || code->isEmpty()) {
            if (codes.isEmpty()) {
                std::fputs("No code given; nothing changed.\n", prompts);
                return 1;
            }
            break;
        }
        // For example " ab" or "ab " is refused and the code is asked for again.
        if (code->trimmed().isEmpty() || *code != code->trimmed()) {
            std::fputs("A code may not be blank or begin or end with a blank; try again.\n", prompts);
            continue;
        }
        const std::optional<QString> again = ask("Repeat the code: ", answers, prompts);
        if (!again || *again != *code) {
            std::fputs("The two entries differ; try again.\n", prompts);
            // End of input at the repeat prompt ends the command instead of asking again on a
            // closed input.
            if (!again)
                return 1;
            continue;
        }
        // A code entered twice is stored once.
        if (!codes.contains(*code))
            codes.append(*code);
    }
    try {
        // A fresh home is made only now, for its settings file.
        QDir().mkpath(paths.home());
        // Any exception from storing is reported below and gives exit code 1.
        AccessCodes(paths.settingsFile()).setCodes(kind, codes);
    } catch (const std::exception& e) {
        std::fprintf(prompts, "The codes were not stored: %s\n", e.what());
        return 1;
    }
    std::fprintf(prompts, "%d code(s) stored.\n", static_cast<int>(codes.size()));
    return 0;
}
