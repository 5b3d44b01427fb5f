// Writes the table of kestrane-cli's commands again into the documents that show it (the
// help page, the README), from the table the command line runs:
//   command-docs FILE...
// A file ending in .htm or .html gets the web page's table, any other the Markdown one.
#include "shell/CommandDocs.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace kestrane;

namespace {

DocFlavour flavourOf(const std::string &path)
{
    return path.ends_with(".htm") || path.ends_with(".html") ? DocFlavour::Html
                                                             : DocFlavour::Markdown;
}

bool rewrite(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "command-docs: cannot read " << path << "\n";
        return false;
    }
    const std::string document = withCommandTable(text.str(), flavourOf(path));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << document;
    if (!out.flush()) {
        std::cerr << "command-docs: cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        for (int i = 1; i < argc; ++i)
            if (!rewrite(argv[i]))
                return 1;
    } catch (const std::exception &error) {
        std::cerr << "command-docs: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
