#include "effect/weathermgr.h"

CWeatherMgr* g_weatherMgr = nullptr;

bool CWeatherMgr::CreateInstance() {
    if (g_weatherMgr) return false;
    g_weatherMgr = new CWeatherMgr;
    return true;
}

void CWeatherMgr::DestroyInstance() {
    CWeatherMgr* mgr = g_weatherMgr;
    g_weatherMgr = nullptr;
    delete mgr;
}
