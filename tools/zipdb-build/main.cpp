// zipdb-build: builds the address engine's ZipDB files from the public postcode source files.
#include <iostream>
#include <string>
#include <vector>

#include "ZipDbBuild.h"

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        std::cout << zipdb::kUsage;
        return args.empty() ? 2 : 0;
    }
    zipdb::BuildOptions options;
    std::string error;
    if (!zipdb::parseArguments(args, options, error)) {
        std::cerr << "오류: " << error << "\n" << zipdb::kUsage;
        return 2;
    }
    return zipdb::runBuild(options, std::cout, std::cerr);
}
