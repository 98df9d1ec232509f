/*
 * Makes three successive reads, whose order decides which float is x, y or z.
 */
#include "resource/vectorread.h"

#include "3dlib/matrix.h"
#include "base/bytereader.h"

C3dVector ReadVector(ByteReader& r) {
    C3dVector v;
    v.x = r.F32();
    v.y = r.F32();
    v.z = r.F32();
    return v;
}
