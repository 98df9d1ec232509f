// A player character's nine layers: each an action file and a sprite file
// held by reference count, loaded by name (operator accounts wear the
// operator's body and sword instead).
#include <string>

#include "actor/gameactor.h"
#include "base/clientinfo.h"
#include "base/msgstringtable.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/uigage.h"
#include "ui/uiwindowmgr.h"

namespace {

// Operator looks by layer (0 body, 5 weapon), kind (0 action, 1 sprite),
// list (0 operator, 1 special operator) and sex (0 female, 1 male).
// "인간족\몸통\{남,여}\운영자{,2}_{남,여}" and "인간족\운영자\운영자{,2}_{남,여}_검"
constexpr const char* kOperatorBody[2][2][2] = {
    {{"\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBF\xEE\xBF\xB5\xC0\xDA_\xBF\xA9.Act",
      "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2.Act"},
     {"\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBF\xEE\xBF\xB5\xC0\xDA"
      "2_\xBF\xA9.Act",
      "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBF\xEE\xBF\xB5\xC0\xDA"
      "2_\xB3\xB2.Act"}},
    {{"\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBF\xEE\xBF\xB5\xC0\xDA_\xBF\xA9.Spr",
      "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2.Spr"},
     {"\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBF\xEE\xBF\xB5\xC0\xDA"
      "2_\xBF\xA9.Spr",
      "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xB3\xB2\\\xBF\xEE\xBF\xB5\xC0\xDA"
      "2_\xB3\xB2.Spr"}},
};
// Indexed in the same order as the body table, kind, then list, then sex, so one set of indices
// serves both: [1][0][1] is the sprite, first list, sex 1.
constexpr const char* kOperatorSword[2][2][2] = {
    {{"\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA_\xBF\xA9_\xB0\xCB.Act",
      "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2_\xB0\xCB.Act"},
     {"\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA"
      "2_\xBF\xA9_\xB0\xCB.Act",
      "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA"
      "2_\xB3\xB2_\xB0\xCB.Act"}},
    {{"\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA_\xBF\xA9_\xB0\xCB.Spr",
      "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA_\xB3\xB2_\xB0\xCB.Spr"},
     {"\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA"
      "2_\xBF\xA9_\xB0\xCB.Spr",
      "\xC0\xCE\xB0\xA3\xC1\xB7\\\xBF\xEE\xBF\xB5\xC0\xDA\\\xBF\xEE\xBF\xB5\xC0\xDA"
      "2_\xB3\xB2_\xB0\xCB.Spr"}},
};

// The resource of a name as the layer's type; a file of another type counts
// as none.
template <class T>
T* LayerResource(const std::string& name) {
    CResMgr* mgr = InstanceCResMgr();
    return mgr ? dynamic_cast<T*>(mgr->Get(name)) : nullptr;
}

// The name must not be null, as a std::string cannot be built from a null pointer; callers test
// the operator file first.
template <class T>
T* LayerResource(const char* name) {
    return LayerResource<T>(std::string(name));
}

// A filled slot owns one reference: the old resource gives its back and the new one gains one. A
// null resource just empties the slot, so a failed lookup clears the layer and does not keep the
// former look.
template <class T>
void ReplaceLayer(T*& slot, T* resource) {
    if (slot) slot->Release();
    slot = resource;
    if (slot) slot->AddRef();
}

// Guards the casts to size_t, where a negative index would become a huge one.
bool ValidLayer(int32_t index) { return index >= 0 && index < CPc::kLayerCount; }

}  // namespace

CPc::CPc() = default;

// Gives back the reference of each filled layer, then lets go of the gauge.
CPc::~CPc() {
    for (int32_t i = 0; i < kLayerCount; ++i) {
        // The type is spelled out because it cannot be deduced from nullptr.
        ReplaceLayer<CSprRes>(m_layerSprs[static_cast<size_t>(i)], nullptr);
        ReplaceLayer<CActRes>(m_layerActs[static_cast<size_t>(i)], nullptr);
    }
    if (m_pcGauge) {
        // The gauge is handed to the window manager for deletion and not deleted here. Without a
        // manager the pointer is merely dropped.
        if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->PostDelete(m_pcGauge);
        m_pcGauge = nullptr;
    }
}

// Returns null for a layer with no operator look, which tells the setters to use the name they
// were given.
const char* CPc::OperatorLayerFile(int32_t index, bool action) const {
    const int32_t kind = action ? 0 : 1;
    const int32_t list = IsSpecialAid(GetAID()) ? 1 : 0;
    // Any value other than 1 falls to index 0, so an unexpected sex cannot reach past the table.
    const int32_t sex = GetSex() == 1 ? 1 : 0;
    if (index == 0) return kOperatorBody[kind][list][sex];
    if (index == 5) return kOperatorSword[kind][list][sex];
    return nullptr;
}

// Ordinary accounts get the file as named. For the others layer 6 is emptied, layers 0 and 5
// ignore the name, and the remaining layers use it.
void CPc::SetLayerAct(int32_t index, const std::string& fileName) {
    if (!ValidLayer(index)) return;
    CActRes*& slot = m_layerActs[static_cast<size_t>(index)];
    if (!IsYellowAid(GetAID())) {
        ReplaceLayer(slot, LayerResource<CActRes>(fileName));
        return;
    }
    if (index == 6) {
        ReplaceLayer<CActRes>(slot, nullptr);
        return;
    }
    const char* operatorFile = OperatorLayerFile(index, true);
    ReplaceLayer(slot, operatorFile ? LayerResource<CActRes>(operatorFile) : LayerResource<CActRes>(fileName));
}

// Follows the same choices as SetLayerAct. The two must change together, or a layer would pair the
// action of one look with the sprite of another.
void CPc::SetLayerSpr(int32_t index, const std::string& fileName) {
    if (!ValidLayer(index)) return;
    CSprRes*& slot = m_layerSprs[static_cast<size_t>(index)];
    if (!IsYellowAid(GetAID())) {
        ReplaceLayer(slot, LayerResource<CSprRes>(fileName));
        return;
    }
    if (index == 6) {
        ReplaceLayer<CSprRes>(slot, nullptr);
        return;
    }
    const char* operatorFile = OperatorLayerFile(index, false);
    ReplaceLayer(slot, operatorFile ? LayerResource<CSprRes>(operatorFile) : LayerResource<CSprRes>(fileName));
}

// The halves load independently: if one file is missing, its slot ends up empty while the other is
// still filled.
void CPc::LoadLayerPair(int32_t index, const std::string& actName, const std::string& sprName) {
    SetLayerAct(index, actName);
    SetLayerSpr(index, sprName);
}

// Every layer is replaced, including those whose name is empty, so a caller must pass the full set
// and not only the changes.
void CPc::SetLayerActs(const LayerNames& names) {
    for (int32_t i = 0; i < kLayerCount; ++i) SetLayerAct(i, names[static_cast<size_t>(i)]);
}

void CPc::SetLayerSprs(const LayerNames& names) {
    for (int32_t i = 0; i < kLayerCount; ++i) SetLayerSpr(i, names[static_cast<size_t>(i)]);
}

// Names come from the resources held, not from those asked for: after an operator override layer 0
// reports the operator's file. An empty layer gives an empty string.
void CPc::GetLayerActNames(LayerNames& out) const {
    for (int32_t i = 0; i < kLayerCount; ++i) {
        const CActRes* act = m_layerActs[static_cast<size_t>(i)];
        out[static_cast<size_t>(i)] = act ? act->GetName() : "";
    }
}

void CPc::GetLayerSprNames(LayerNames& out) const {
    for (int32_t i = 0; i < kLayerCount; ++i) {
        const CSprRes* spr = m_layerSprs[static_cast<size_t>(i)];
        out[static_cast<size_t>(i)] = spr ? spr->GetName() : "";
    }
}

// The pointer is lent without an added reference. Setting this layer again gives back the
// reference that kept it, so don't store the pointer beyond that. An index out of range gives
// null.
CActRes* CPc::GetLayerAct(int32_t index) const {
    return ValidLayer(index) ? m_layerActs[static_cast<size_t>(index)] : nullptr;
}

CSprRes* CPc::GetLayerSpr(int32_t index) const {
    return ValidLayer(index) ? m_layerSprs[static_cast<size_t>(index)] : nullptr;
}

// Plays a waiting sound once: text and flag are both cleared, so further calls do nothing until
// SetEventText is called again.
void CPc::PlayPendingMotionSound() {
    if (!m_eventFlag) return;
    if (!m_eventText.empty()) PlayActorSound(m_eventText.c_str());
    m_eventText.clear();
    m_eventFlag = 0;
}

void CPc::SetEventText(const std::string& text) {
    // The flag is raised even for empty text, and the return below then leaves any earlier text in
    // place, so that one is played.
    m_eventFlag = 1;
    if (text.empty()) return;
    // Longer text is cut to at most kEventTextSize - 1 bytes; new text replaces text not yet
    // played.
    m_eventText = text.substr(0, kEventTextSize - 1);
}
