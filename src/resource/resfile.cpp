#include "resource/resfile.h"
// TEMPORARY: plain disk read until the file layer lands on main.
#include <fstream>
#include <iterator>
#include <string>
bool ReadResourceFile(const char* path, std::vector<uint8_t>& out) {
    std::string p = std::string("data/") + path;
    for (auto& c : p) if (c == '\\') c = '/';
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), {});
    return true;
}
