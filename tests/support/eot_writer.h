#pragma once
// A synthetic embedded font (EOT) around a font file's bytes: the version
// 0x00020001 header with a family name, then the font (XOR-obscured when
// the obscured flag is given).
#include <cstdint>
#include <string>

std::string MakeEot(const std::string& font, uint32_t flags = 0, const std::string& family = "Test");
