#pragma once
// The chat lines the game's schedules write: a text in a colour given as
// red, green and blue (the window manager's colour value).
#include <cstdint>
#include <string>

constexpr uint32_t ScheduleRgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

// Adds the line to the chat window (kept until the window exists).
void ScheduleChatLine(const std::string& text, uint32_t colour);
