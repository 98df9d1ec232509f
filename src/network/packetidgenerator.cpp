/*
 * Holds two single instances, the generator and the manager that creates and destroys it, each
 * behind a file-level pointer that is null while none exists. Creating the manager also creates
 * the generator, and a failure there leaves neither behind.
 */
#include "network/packetidgenerator.h"

#include <new>

namespace {
CPacketIdGenerator* g_packetIdGenerator = nullptr;
CReassemblyPacketMgr* g_reassemblyPacketMgr = nullptr;
}  // namespace

bool CPacketIdGenerator::CreateInstance() {
    if (g_packetIdGenerator != nullptr) return false;
    g_packetIdGenerator = new (std::nothrow) CPacketIdGenerator();
    if (g_packetIdGenerator == nullptr) return false;
    // DestroyInstance deletes the object and nulls the pointer, so a later call can try again.
    if (!g_packetIdGenerator->created_) {
        DestroyInstance();
        return false;
    }
    return true;
}

void CPacketIdGenerator::DestroyInstance() {
    delete g_packetIdGenerator;
    g_packetIdGenerator = nullptr;
}

CPacketIdGenerator* CPacketIdGenerator::Instance() { return g_packetIdGenerator; }

int CPacketIdGenerator::Next(int32_t reset) {
    CPacketIdGenerator* g = g_packetIdGenerator;
    if (g == nullptr) return 0;
    if (reset != 0) {
        g->state_ = g->multiplier_ = g->addend_ = 0;
        return 0;
    }
    // A linear congruential step, wrapping modulo 2^32. With multiplier and addend at 0 the state
    // becomes 0 whatever it was.
    g->state_ = g->state_ * g->multiplier_ + g->addend_;
    return static_cast<int>((g->state_ >> 16) & 0x7FFF);
}

bool CReassemblyPacketMgr::CreateInstance() {
    if (g_reassemblyPacketMgr != nullptr) return false;
    g_reassemblyPacketMgr = new (std::nothrow) CReassemblyPacketMgr();
    if (g_reassemblyPacketMgr == nullptr) return false;
    g_reassemblyPacketMgr->generatorCreated_ = CPacketIdGenerator::CreateInstance();
    if (g_reassemblyPacketMgr->generatorCreated_) return true;
    CPacketIdGenerator::DestroyInstance();
    delete g_reassemblyPacketMgr;
    g_reassemblyPacketMgr = nullptr;
    return false;
}

void CReassemblyPacketMgr::DestroyInstance() {
    // Without a manager nothing happens, so a generator created on its own stays.
    if (g_reassemblyPacketMgr == nullptr) return;
    CPacketIdGenerator::DestroyInstance();
    delete g_reassemblyPacketMgr;
    g_reassemblyPacketMgr = nullptr;
}

CReassemblyPacketMgr* CReassemblyPacketMgr::Instance() { return g_reassemblyPacketMgr; }
