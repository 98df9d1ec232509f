#pragma once
// Registers the client's twenty resource types, in their fixed index order,
// with the one resource manager. Start-up calls it once, after
// CResMgr::CreateInstance.
void RegisterResourceTypes();
