#pragma once
// Compiled Lua 5.1 chunks. The data archives carry chunks compiled for the
// 32-bit original, whose header gives size_t as 4 bytes; this 64-bit build's
// Lua reads only chunks with its own 8-byte size_t. The layouts differ only in
// the width of every string length, so a chunk is rewritten from one to the
// other before it is loaded. Any other layout (another int, number or
// instruction size, big-endian, integral numbers) is refused.
#include <cstddef>
#include <string>
#include <string_view>

// The first byte of a compiled chunk ("\x1bLua").
bool IsCompiledLuaChunk(std::string_view bytes);

// Rewrites a compiled chunk so its string lengths are `toSizeT` bytes wide
// (4 or 8). On success `out` holds the chunk (a copy even when nothing had to
// change) and the answer is true; otherwise `error` says why.
bool ConvertLuaChunk(std::string_view chunk, size_t toSizeT, std::string& out, std::string& error);

// Makes a buffer loadable by this build: text and sound native chunks come
// back as they are (`out` untouched, answer true, `converted` false); a chunk
// of the 32-bit layout is translated into `out` (`converted` true). Every
// chunk is walked first: a count or length that the bytes cannot hold
// refuses it.
bool PrepareLuaChunk(std::string_view bytes, std::string& out, bool& converted, std::string& error);
