#pragma once
// A volume box of a model: a box in model space that blocks or marks the
// model. The model files give its size, position, rotation and flag; the
// instances fill the rest when they place the model.
#include <cstdint>

#include "3dlib/matrix.h"

struct C3dVolumeBox {
    float halfSize[3] = {0, 0, 0};
    C3dVector position;   // model space
    float rotation[3] = {0, 0, 0};  // degrees about x, y, z
    C3dVector worldCorners[8];
    C3dMatrix boxMatrix;
    C3dMatrix inverseBoxMatrix;
    int32_t flag = 0;
};
