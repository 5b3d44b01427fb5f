// kestrane-cli: the library store from a terminal.
#include "shell/CommandLine.h"

#include <iostream>

int main(int argc, char **argv)
{
    std::ios::sync_with_stdio(false);
    return kestrane::runCommandLine({ argv + 1, argv + argc }, std::cin, std::cout, std::cerr);
}
