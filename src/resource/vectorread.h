#pragma once
// A vector as the model and world files store it: three floats x, y, z.
struct C3dVector;
class ByteReader;

C3dVector ReadVector(ByteReader& r);
