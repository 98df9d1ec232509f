/*
 * Tells the one resource manager which class loads which file extension and which folder prefix
 * goes with it. Each call passes a freshly made object by unique_ptr, so ownership moves to the
 * manager and nothing is kept here. A type's number is not passed in; it follows from the order of
 * the calls, which run straight through without any condition.
 */
#include "resource/resourcetypes.h"

#include <memory>

#include "resource/actres.h"
#include "resource/animmodelres.h"
#include "resource/attr.h"
#include "resource/bitmapres.h"
#include "resource/emblemres.h"
#include "resource/ezeffectres.h"
#include "resource/gifres.h"
#include "resource/gndres.h"
#include "resource/grannymodelres.h"
#include "resource/imfres.h"
#include "resource/modelresv1.h"
#include "resource/modelresv2.h"
#include "resource/placeholderres.h"
#include "resource/resmgr.h"
#include "resource/rmares.h"
#include "resource/sprres.h"
#include "resource/wave.h"
#include "resource/worldres.h"

void RegisterResourceTypes() {
    CResMgr* mgr = InstanceCResMgr();
    // The index of each type is its place in this list: keep the order.
    mgr->RegisterType("act", "sprite\\", std::make_unique<CActRes>());                   // 0  CActRes
    mgr->RegisterType("rma", "model\\", std::make_unique<CRmaRes>());                    // 1  CRmaRes
    mgr->RegisterType("gat", "", std::make_unique<C3dAttr>());                           // 2  C3dAttr
    // Four extensions share CBitmapRes, yet each call makes its own object and takes its own
    // index, so the class alone does not tell which of 3 to 6 is meant.
    mgr->RegisterType("tga", "texture\\", std::make_unique<CBitmapRes>());               // 3  CBitmapRes
    mgr->RegisterType("jpg", "texture\\", std::make_unique<CBitmapRes>());               // 4  CBitmapRes
    mgr->RegisterType("png", "texture\\", std::make_unique<CBitmapRes>());               // 5  CBitmapRes
    mgr->RegisterType("bmp", "texture\\", std::make_unique<CBitmapRes>());               // 6  CBitmapRes
    mgr->RegisterType("gif", "texture\\", std::make_unique<CGifRes>());                  // 7  CGifRes
    mgr->RegisterType("ebm", "..\\_tmpEmblem\\", std::make_unique<CEmblemRes>());        // 8  CEmblemRes
    mgr->RegisterType("str", "texture\\effect\\", std::make_unique<CEZeffectRes>());     // 9  CEZeffectRes
    mgr->RegisterType("gnd", "", std::make_unique<CGndRes>());                           // 10 CGndRes
    mgr->RegisterType("imf", "imf\\", std::make_unique<CImfRes>());                      // 11 CImfRes
    mgr->RegisterType("rsx", "model\\", std::make_unique<C3dAnimModelRes>());            // 12 C3dAnimModelRes
    mgr->RegisterType("gr2", "model\\3dmob\\", std::make_unique<C3dGrannyModelRes>());   // 13 C3dGrannyModelRes
    mgr->RegisterType("rsm", "model\\", std::make_unique<C3dModelResV1>());              // 14 C3dModelResV1
    mgr->RegisterType("rsm2", "model\\", std::make_unique<C3dModelResV2>());             // 15 C3dModelResV2
    // CPaletteRes comes from sprres.h, which is why it has no include of its own.
    mgr->RegisterType("pal", "palette\\", std::make_unique<CPaletteRes>());              // 16 CPaletteRes
    mgr->RegisterType("spr", "sprite\\", std::make_unique<CSprRes>());                   // 17 CSprRes
    mgr->RegisterType("wav", "wav\\", std::make_unique<CWave>());                        // 18 CWave
    // A new type belongs after this line: put before "gif", for example, it would move CGifRes
    // from 7 to 8 and every later type along with it.
    mgr->RegisterType("rsw", "", std::make_unique<C3dWorldRes>());                       // 19 C3dWorldRes
}
