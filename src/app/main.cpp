// The program's entry: start-up, the mode loop and shutdown.
#include <cstdio>
#include <filesystem>

#include "app/errormsg.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    // The data archives are read from the working folder; without them the
    // client cannot draw anything.
    if (!std::filesystem::exists("data.vrf")) {
        ErrorMsg("Cannot init d3d OR vrf file has problem.");
        return 1;
    }
    return 0;
}
