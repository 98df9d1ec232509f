#pragma once
// Version 2 models (".rsm2"): length-prefixed names, several root nodes,
// node matrices kept apart from the vertices, scale, rotation and position
// tracks at a stored frame rate, faces with several smoothing groups and,
// from 2.3, texture names per node and texture animations.
#include "resource/modelres.h"

class C3dModelResV2 : public C3dModelRes {
public:
    float framesPerSecond = 0.0f;
    int32_t animLength = 0;  // frames

    std::unique_ptr<CRes> Clone() override { return std::make_unique<C3dModelResV2>(); }

    // Reads a version 2 model. A wrong magic and malformed records fail the
    // load; a minor version other than 1 to 3 loads a model without nodes; a
    // file that ends early loads what it holds.
    bool Parse(std::span<const uint8_t> data) override;
};
