#pragma once
// A map node of the navigation graph: one map the route finder knows, with
// its size in cells and its code (5001 a plain map).
#include <cstdint>
#include <string>
#include <utility>

class CNavi_Map {
public:
    CNavi_Map(int32_t index, std::string name, std::string displayName, int32_t width, int32_t height,
              int32_t code)
        : m_index(index),
          m_code(code),
          m_name(std::move(name)),
          m_displayName(std::move(displayName)),
          m_width(width),
          m_height(height) {}

    // Byte for byte: map names are the world file names without extension.
    bool HasName(const std::string& name) const { return m_name == name; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetDisplayName() const { return m_displayName; }

    int32_t m_index = 0;  // position in the manager's map list
    int32_t m_code = 5001;
    std::string m_name;
    std::string m_displayName;
    int32_t m_width = 0;
    int32_t m_height = 0;
};
