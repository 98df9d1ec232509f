// The program's entry: the command line as one text, then the client.
#include <string>

#include "app/client.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return RunClient(commandLine);
}
