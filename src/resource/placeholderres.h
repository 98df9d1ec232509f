#pragma once
// Stands in for a resource class that is not written yet: it keeps its type's
// index in the registry, and every load of it fails.
#include "resource/res.h"

class CPlaceholderRes : public CResOf<CPlaceholderRes> {
public:
    bool Load(const char* path) override { return false; }
};
