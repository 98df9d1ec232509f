#include "app/webserviceshutdown.h"

#include "contents/webservice/accountlinkeduserdatamgr.h"
#include "contents/webservice/asyncworkmgr.h"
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

// The workers stop after the work in their hands: a transfer under way (a
// settings save sent at exit) runs to its end or its time-out; a worker that
// outlives its stop wait is waited for before its queues go.
void StopWebServiceWork() {
    if (CAsyncWorkMgr* work = InstanceCAsyncWorkMgr()) work->Stop();
}
