/*
 * Callers get a usable reference in either case, since a null pointer selects g_noLinks.
 */
#include "base/scriptlinks.h"

namespace {
constinit CScriptLinks g_noLinks;
constinit CScriptLinks* g_links = nullptr;
}  // namespace

void SetScriptLinks(CScriptLinks* links) { g_links = links; }

CScriptLinks& ScriptLinks() { return g_links ? *g_links : g_noLinks; }
