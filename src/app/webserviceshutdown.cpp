#include "app/webserviceshutdown.h"

#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/asyncworkmgr.h"
#include "contents/webservice/curlmgr.h"
#include "platform/clock.h"

namespace {
constexpr int32_t kSaveWaits = 30;
constexpr uint32_t kSaveWaitMs = 100;
}  // namespace

int32_t WaitForPendingAccountSaves() {
    int32_t waits = 0;
    for (; waits < kSaveWaits; ++waits) {
        if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->ProcessResponses(1000);
        CAccountLinkedUserDataMgr* account = InstanceCAccountLinkedUserDataMgr();
        if (!account || !account->IsSaving()) break;
        platform::Sleep(kSaveWaitMs);
    }
    return waits;
}

void StopWebServiceWork() {
    // Each worker gets its stop wait to finish the post it is in, so a save
    // under way still reaches the service. Only a worker that outlasted its
    // wait has its transfer cut, so that it ends before the manager goes.
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->Stop();
    if (CCURLMgr* curl = InstanceCCURLMgr()) curl->AbortTransfers();
}
