/*
 * Writes the source to a temporary directory, runs the Lua compiler on it in a child process and
 * returns the bytes of the output file. A failed fork or compile throws std::runtime_error.
 */
#include "support/lua_compile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/temp_dir.h"

#ifndef LUAC_PROGRAM
#define LUAC_PROGRAM "luac5.1"
#endif

std::string CompileLua(const std::string& source) {
    TempDir dir;
    std::filesystem::path in = dir.Write("in.lua", source);
    std::filesystem::path out = dir.Path() / "out.luac";
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        execlp(LUAC_PROGRAM, LUAC_PROGRAM, "-o", out.c_str(), in.c_str(), static_cast<char*>(nullptr));
        // Reached only when exec fails; the status 127 then makes the parent throw.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("luac failed");
    std::ifstream file(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}
