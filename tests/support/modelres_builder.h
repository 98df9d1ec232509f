#pragma once
// Model resources built in memory, node by node, for the tests and
// benchmarks of model instances: the shapes a test needs without going
// through the file formats.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/modelresv1.h"
#include "resource/modelresv2.h"

// A face of points a, b, c whose texture vertices carry the same indices.
C3dFace MakeModelFace(uint16_t a, uint16_t b, uint16_t c, uint16_t textureIndex = 0, int32_t twoSided = 0);

// A mesh with normals computed.
std::unique_ptr<C3dMesh> MakeModelMesh(std::vector<C3dVector> points, std::vector<C3dFace> faces,
                                       std::vector<C3dTVert> tverts = {});

// Appends a node to the model and links it below `parent` (null: a root;
// version 2 roots are also named in the root list).
C3dNodeResV1& AddModelNodeV1(C3dModelResV1& model, const std::string& name, C3dNodeRes* parent,
                             std::unique_ptr<C3dMesh> mesh);
C3dNodeResV2& AddModelNodeV2(C3dModelResV2& model, const std::string& name, C3dNodeRes* parent,
                             std::unique_ptr<C3dMesh> mesh);

// Models of version 1 or 2 with their format fields set.
std::unique_ptr<C3dModelResV1> MakeModelResV1(int32_t shadeType = 0, int32_t animLength = 0);
std::unique_ptr<C3dModelResV2> MakeModelResV2(int32_t shadeType = 0, int32_t frameCount = 0, float fps = 30.0f);
