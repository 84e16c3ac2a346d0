#include "cli_commands.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char **argv)
{
    try {
        const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return versanto::cli::runCli(arguments, std::cout, std::cerr);
    } catch (const std::exception &error) {
        std::cerr << "versanto-cli: " << error.what() << '\n';
        return 1;
    }
}
