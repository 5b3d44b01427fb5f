#include "formats/Text.h"

namespace kestrane {
namespace {

std::string trimBy(std::string_view text, std::string_view set)
{
    const auto first = text.find_first_not_of(set);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(set);
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

std::string_view blanksTrimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string trimBlanks(std::string_view text)
{
    return std::string(blanksTrimmed(text));
}

std::string trimWhite(std::string_view text)
{
    return trimBy(text, " \t\r\n");
}

std::string removeAll(std::string_view text, std::string_view what)
{
    if (what.empty())
        return std::string(text);
    std::string out;
    size_t pos = 0;
    for (auto hit = text.find(what); hit != std::string_view::npos; hit = text.find(what, pos)) {
        out.append(text.substr(pos, hit - pos));
        pos = hit + what.size();
    }
    out.append(text.substr(pos));
    return out;
}

} // namespace kestrane
