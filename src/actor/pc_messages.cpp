// A player character's states. Until its own state rules are in, it
// answers as every actor does.
#include "actor/gameactor.h"

bool CPc::ProcessState() { return CGameActor::ProcessState(); }

void CPc::SetState(int32_t kind, int32_t flag) { CGameActor::SetState(kind, flag); }
