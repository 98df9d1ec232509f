// The resource manager's cache hit.
#include <benchmark/benchmark.h>

#include "resource/res.h"
#include "resource/resmgr.h"

namespace {

class CBenchRes : public CResOf<CBenchRes> {
public:
    bool Load(const char* path) override { return true; }
};

void BM_ResMgrGetHit(benchmark::State& state) {
    CResMgr::CreateInstance();
    CResMgr* mgr = InstanceCResMgr();
    mgr->RegisterType("spr", "sprite\\", std::make_unique<CBenchRes>());
    for (int i = 0; i < 5000; ++i) mgr->Get(("monster" + std::to_string(i) + ".spr").c_str());
    for (auto _ : state) benchmark::DoNotOptimize(mgr->Get("Monster777.SPR"));
    CResMgr::DestroyInstance();
}
BENCHMARK(BM_ResMgrGetHit);

}  // namespace
