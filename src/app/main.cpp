// The program's entry: start-up, the mode loop and shutdown.
#include "app/errormsg.h"
#include "base/filemgr.h"
#include "resource/resmgr.h"
#include "resource/resourcetypes.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    CFileMgr& files = CFileMgr::Instance();
    // The archive added last is searched first.
    files.AddPak("data.vrf");
    files.AddPak("rdata.vrf");
    CResMgr::CreateInstance();
    RegisterResourceTypes();

    // Without the data archives the client cannot draw anything.
    const bool haveData = files.IsExist("data.vrf", true);
    if (!haveData) ErrorMsg("Cannot init d3d OR vrf file has problem.");

    InstanceCResMgr()->UnloadAll();
    CResMgr::DestroyInstance();
    files.RemoveAllPaks();
    return haveData ? 0 : 1;
}
