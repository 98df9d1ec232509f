// The program's entry: the command line as one text, then the client. Started
// by its own crash handler with the report switch, it only shows that report.
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/client.h"
#include "app/exhaustion.h"
#include "base/crashhandler.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], CUnhandledExceptionHandler::kShowReportSwitch) == 0)
        return CUnhandledExceptionHandler::ShowReportFile(argv[2]);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    const RunEnd end = RunReportingExhaustion([&commandLine] { return RunClient(commandLine); });
    // A run cut short leaves threads waiting and objects half made: the
    // program's static objects are not taken down after it.
    if (end.cutShort) std::_Exit(end.exitCode);
    return end.exitCode;
}
