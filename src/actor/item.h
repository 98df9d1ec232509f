#pragma once
// An item lying on the ground; the world finds it by the server's object id
// (m_serverId).
#include "actor/renderobject.h"

class CItem : public CAbleToMakeEffect {};
