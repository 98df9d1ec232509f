#pragma once
// The works of the merchant-store, social-post and party-finder
// services. Their pools exist from start-up; what each work sends and reads
// comes with its feature.
#include "base/nasyncwork.h"

#define TERVALON_DECLARE_WEB_WORK(ClassName, TypeName)          \
    class ClassName : public NAsyncWork {                       \
    public:                                                     \
        static constexpr const char* kTypeName = TypeName;      \
        ClassName() : NAsyncWork(kTypeName) {}                  \
        void OnAlloc() override {}                              \
    };

TERVALON_DECLARE_WEB_WORK(CTwitterDataSendAsyncWork, "TwitterData_Send")
TERVALON_DECLARE_WEB_WORK(CMCStoreInfoBackupLoadAsyncWork, "MerchantStoreInformation_Load")
TERVALON_DECLARE_WEB_WORK(CMCStoreInfoBackupSaveAsyncWork, "MerchantStoreInformation_Save")
TERVALON_DECLARE_WEB_WORK(CLoadPartyListAsyncWork, "PartyList_Load")
TERVALON_DECLARE_WEB_WORK(CLoadMyPartyAsyncWork, "MyParty_Load")
TERVALON_DECLARE_WEB_WORK(CRegisterPartyAsyncWork, "Register_Party")
TERVALON_DECLARE_WEB_WORK(CStopRecruitingAsyncWork, "Stop_Recruiting")
TERVALON_DECLARE_WEB_WORK(CChangePartyMasterAsyncWork, "Change_PartyMaster")

#undef TERVALON_DECLARE_WEB_WORK
