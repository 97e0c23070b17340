// Writes the minimal data set into the folder named on the command line (for the C host test).
#include <cstdio>

#include "TestFixtures.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    testfx::writeDataSet(argv[1], testfx::buildMinimalData);
    return 0;
}
