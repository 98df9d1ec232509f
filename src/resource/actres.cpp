#include "resource/actres.h"

#include <cmath>

#include "base/bytereader.h"
#include "base/errormsg.h"
#include "resource/resfile.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

namespace {
// The accessors' fallbacks, made on first use.
const CAction& EmptyAction() {
    static const CAction empty;
    return empty;
}
const CMotion& EmptyMotion() {
    static const CMotion empty;
    return empty;
}
const CSprClip& EmptyClip() {
    static const CSprClip empty;
    return empty;
}
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}

size_t ClipRecordSize(uint16_t version) {
    if (version < 0x200) return 16;
    if (version < 0x204) return 32;
    if (version == 0x204) return 36;
    return 44;
}

// x and y in the file give the picture's centre; the layer keeps its top-left
// corner. A zoom of 0 (or a result no int can hold) leaves the value as read.
int32_t CorrectOrigin(int32_t v, int32_t size, float zoom) {
    if (zoom == 0.0f || !std::isfinite(zoom)) return v;
    const float half = static_cast<float>(size / 2 + size % 2);
    const float result = (static_cast<float>(v) - half * zoom) / zoom;
    if (!std::isfinite(result) || result >= 2147483648.0f || result < -2147483648.0f) return v;
    return static_cast<int32_t>(result);
}

std::string FileNamePart(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::unique_ptr<CRes> CActRes::Clone() { return std::make_unique<CActRes>(); }

void CActRes::Reset() {
    m_actions.clear();
    m_sounds.clear();
}

bool CActRes::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) {
        LoadErrorMsg(std::string("Cannot find File : ") + path);
        return false;
    }
    return LoadFromMemory(path, bytes);
}

bool CActRes::LoadFromMemory(const char* path, std::span<const uint8_t> bytes) {
    const std::string fullPath(path);
    m_fileName = FileNamePart(fullPath);
    ByteReader in(bytes);
    char magic[2];
    in.Bytes(magic, 2);
    const uint16_t version = in.U16();
    const uint16_t actionCount = in.U16();
    in.Skip(10);
    // A header cut short reads as 0 past the end: only the magic decides.
    if (magic[0] != 'A' || magic[1] != 'C') {
        LoadErrorMsg("Illegal file format");
        LoadErrorMsg(fullPath);
        return false;
    }
    const std::string sprPath = fullPath.size() >= 4 ? fullPath.substr(0, fullPath.size() - 4) + ".spr" : ".spr";
    if (version > kMaxVersion) {
        LoadErrorMsg("Unsupported Version. Content may be corrupted");
        return false;
    }
    Reset();
    m_actions.resize(actionCount);
    m_delays.assign(actionCount, kDefaultDelay);

    const size_t clipSize = ClipRecordSize(version);
    CSprRes* spr = nullptr;
    bool sprFetched = false;
    for (CAction& action : m_actions) {
        const int32_t frames = in.I32();
        // A file that ends early is read as far as it goes (what lies past
        // the end reads as 0), but a count the rest of the file cannot hold
        // (every frame takes at least 36 bytes) would have memory taken for
        // records that are not there: the file is refused.
        if (frames < 0 || (frames > 0 && !in.HasRoomFor(static_cast<uint64_t>(frames), 36))) return false;
        action.resize(static_cast<size_t>(frames));
        for (CMotion& motion : action) {
            for (int32_t& v : motion.range1) v = in.I32();
            for (int32_t& v : motion.range2) v = in.I32();
            const int32_t clips = in.I32();
            if (clips < 0 || (clips > 0 && !in.HasRoomFor(static_cast<uint64_t>(clips), clipSize))) return false;
            motion.m_eventId = -1;
            motion.m_numClips = clips;
            motion.m_sprClips.resize(static_cast<size_t>(clips < CMotion::kMaxClips ? clips : CMotion::kMaxClips));
            motion.m_attachInfo.clear();
            for (int32_t c = 0; c < clips; ++c) {
                // Layers past the list's limit are read over and dropped.
                CSprClip scratch;
                CSprClip& clip = static_cast<size_t>(c) < motion.m_sprClips.size() ? motion.m_sprClips[c] : scratch;
                clip.x = in.I32();
                clip.y = in.I32();
                clip.sprIndex = in.I32();
                clip.mirror = in.I32();
                if (version < 0x200) continue;  // the defaults stand; no origin correction
                clip.r = in.U8();
                clip.g = in.U8();
                clip.b = in.U8();
                clip.a = in.U8();
                clip.zoomX = in.F32();
                clip.zoomY = version >= 0x204 ? in.F32() : clip.zoomX;
                clip.angle = in.I32();
                clip.sprType = in.I32();
                int32_t w = 0, h = 0;
                bool haveSize = false;
                if (version >= 0x205) {
                    w = in.I32();
                    h = in.I32();
                    haveSize = true;
                } else if (clip.sprIndex != -1) {
                    if (!sprFetched) {
                        spr = dynamic_cast<CSprRes*>(InstanceCResMgr()->Get(sprPath.c_str()));
                        sprFetched = true;
                    }
                    // A picture the sprite lacks (or a sprite that cannot be
                    // loaded) leaves the layer where the file put it.
                    if (const CSprImage* image = spr ? spr->GetImage(clip.sprType, clip.sprIndex) : nullptr) {
                        w = image->m_halvedWidth ? image->m_width * 2 : image->m_width;
                        h = image->m_halvedHeight ? image->m_height * 2 : image->m_height;
                        haveSize = true;
                    }
                }
                if (haveSize && clip.sprIndex != -1) {
                    clip.x = CorrectOrigin(clip.x, w, clip.zoomX);
                    clip.y = CorrectOrigin(clip.y, h, clip.zoomY);
                }
            }
            if (version >= 0x200) {
                motion.m_eventId = in.I32();
                if (version == 0x200) motion.m_eventId = -1;
            }
            if (version >= 0x203) {
                const int32_t points = in.I32();
                if (points < 0 || (points > 0 && !in.HasRoomFor(static_cast<uint64_t>(points), 16))) return false;
                motion.m_attachCnt = points;
                motion.m_attachInfo.resize(static_cast<size_t>(points));
                for (CAttachPoint& p : motion.m_attachInfo) {
                    in.I32();
                    p.x = in.I32();
                    p.y = in.I32();
                    p.attribute = in.I32();
                }
            }
        }
    }
    if (version >= 0x201) {
        const int32_t sounds = in.I32();
        if (sounds < 0 || (sounds > 0 && !in.HasRoomFor(static_cast<uint64_t>(sounds), 40))) return false;
        m_sounds.resize(static_cast<size_t>(sounds));
        for (std::string& name : m_sounds) name = in.FixedString(40);
    }
    if (version >= 0x202) {
        // A delay past the end of the file is not read: it stays 4.0.
        for (float& delay : m_delays)
            if (in.CanRead(sizeof(float))) delay = in.F32();
    }
    return true;
}

const CAction& CActRes::GetAction(uint32_t action) const {
    return action < m_actions.size() ? m_actions[action] : EmptyAction();
}

const CMotion& CActRes::GetMotion(uint32_t action, uint32_t motion) const {
    if (action >= m_actions.size()) return EmptyMotion();
    const CAction& a = m_actions[action];
    if (motion < a.size()) return a[motion];
    return a.empty() ? EmptyMotion() : a.front();
}

int CActRes::GetMotionCount(uint32_t action) const {
    if (action >= m_actions.size() || m_actions[action].empty()) return 1;
    return static_cast<int>(m_actions[action].size());
}

float CActRes::GetDelay(uint32_t action) const {
    return action < m_delays.size() ? m_delays[action] : kDefaultDelay;
}

const std::string& CActRes::GetSoundName(uint32_t index) const {
    return index < m_sounds.size() ? m_sounds[index] : EmptyName();
}

const CSprClip& CMotion::GetClip(uint32_t index) const {
    return index < m_sprClips.size() ? m_sprClips[index] : EmptyClip();
}
