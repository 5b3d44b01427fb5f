// Writes the table of kestrane-cli's commands again into the documents that show it (the
// help page, the README), from the table the command line runs:
//   command-docs FILE...
// A file ending in .htm or .html gets the web page's table, any other the Markdown one.
// At build time it writes the manual pages kestrane.1 and kestrane-cli.1 into a folder:
//   command-docs --manual-pages FOLDER
#include "BuildInfo.h"
#include "shell/CommandDocs.h"
#include "shell/ManualPages.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

using namespace kestrane;

namespace {

bool writeFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
        std::cerr << "command-docs: cannot write " << path << "\n";
        return false;
    }
    return true;
}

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
    return writeFile(path, withCommandTable(text.str(), flavourOf(path)));
}

bool writeManualPages(const std::string &folder)
{
    return writeFile(folder + "/kestrane.1", programManualPage(build::VERSION))
        && writeFile(folder + "/kestrane-cli.1", commandLineManualPage(build::VERSION));
}

} // namespace

int main(int argc, char **argv)
{
    try {
        if (argc == 3 && std::string(argv[1]) == "--manual-pages")
            return writeManualPages(argv[2]) ? 0 : 1;
        for (int i = 1; i < argc; ++i)
            if (!rewrite(argv[i]))
                return 1;
    } catch (const std::exception &error) {
        std::cerr << "command-docs: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
