#include "effect/effect.h"

void CEffect::SetParam(int32_t value) {
    if (value == m_param) return;
    m_param = value;
    Init();
}
