/*
 * Runs a command and turns anything it throws into one error prompt: the fixed line, plus the
 * exception's text in stored form when there is any.
 */
#include "shell/CommandGuard.h"

#include "formats/StoredText.h"

#include <exception>
#include <string>

namespace kestrane {
namespace {

constexpr const char *kNotFinished = "Kestrane could not finish this command.";

void tellNotFinished(Prompter &prompter, const std::string &why)
{
    prompter.ask(why.empty() ? kNotFinished : std::string(kNotFinished) + "\n" + why, "Error",
                 Buttons::Ok);
}

} // namespace

void runCommand(Prompter &prompter, const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        tellNotFinished(prompter, utf8ToStored(error.what()));
    } catch (...) {
        tellNotFinished(prompter, {});
    }
}

} // namespace kestrane
