#pragma once
// Version 1 models (".rsm"): fixed 40-byte names, one root node, vertices
// stored already placed by their node matrix.
#include "resource/modelres.h"

class C3dModelResV1 : public C3dModelRes {
public:
    static constexpr uint8_t kMaxMinorVersion = 5;

    int32_t animLength = 0;  // frames

    std::unique_ptr<CRes> Clone() override { return std::make_unique<C3dModelResV1>(); }

    // Reads a version 1 model. A wrong magic, an unsupported version and a
    // node whose indices point past its lists fail the load; a file that ends
    // early loads what it holds.
    bool Parse(std::span<const uint8_t> data) override;
};
