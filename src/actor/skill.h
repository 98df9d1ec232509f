#pragma once
// Ground skill objects: a skill placed on map cells for a time (traps, fire
// walls, song areas, portals), the text written on the ground, and the
// rotating target marker over the cells an area skill will hit. The packet
// handlers make them; the world owns them. While busy a ground skill must not
// be deleted; the world then keeps its id and deletes it once it is free.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actor/gameactor.h"

class C3dActor;
class CTexture;

// What the unit-appear packets hand a ground skill with message 45.
struct SkillUnitRecord {
    uint32_t unitId = 0;
    uint32_t ownerId = 0;
    int32_t unitJob = 0;
    int32_t cellX = 0, cellY = 0;
    uint8_t visible = 0;
    int32_t range = 0;
    int32_t parameter = 0;
};

// The hits a unit deals (message 37).
struct SkillUnitHitRecord {
    int32_t skillId = 0;
    int32_t totalDamage = 0;
    int32_t targetId = 0;
    int32_t value1 = 0, value2 = 0;  // passed on with each hit
    int32_t hitCount = 0;            // 0 counts as 1
    int32_t timeValue = 0;           // / 288 into each hit
};

class CSkill : public CGameActor {
public:
    enum : int64_t {
        MSG_BALLOON = 7,
        MSG_HITS = 37,
        MSG_SET_UP = 45,
        MSG_CHANGE_JOB = 47,
        MSG_REVEAL = 119,
    };
    static constexpr int32_t kFirstUnitJob = 126;
    static constexpr uint32_t kCounterStart = 36000;
    // At most this many hits per message 37 and this scatter range (the
    // server sends both).
    static constexpr int32_t kMaxHits = 36;
    static constexpr int32_t kMaxScatterRange = 10;

    CSkill();
    ~CSkill() override;
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // A trap draws its model; every other look is made of effects. On
    // screen, a small box around the unit's point is its pick box.
    void Render(const C3dMatrix& viewMatrix) override;
    // The pick record of a ground skill object (kind 2), while pickable.
    void UpdatePickRect(const PickBox& box, float screenX, float screenY) override;
    // The trap model file of a unit job (empty for none).
    static const char* TrapModelName(int32_t unitJob);

    uint8_t m_busy = 0;
    uint32_t m_counter = kCounterStart;
    int32_t m_range = 0;
    int32_t m_storedEffect = -1;
    int32_t m_parameter = 0;
    uint32_t m_creatorId = 0;  // who placed the unit
    CTevEffect* m_keptEffect = nullptr;
    uint8_t m_managerEffectMade = 0;
    uint8_t m_onceDone = 0;
    uint8_t m_hasModel = 0;  // the trap model was asked for while visible
    // The trap model, placed at the unit; the unit owns and draws it (the
    // world's model list belongs to the map loader).
    std::unique_ptr<C3dActor> m_model;
    int32_t m_modelTrigger = 0;
    // Effects ended with the unit: effect id and the world's object id.
    std::vector<std::pair<int32_t, uint64_t>> m_linkedEffects;
    int32_t m_unknownJobs = 0;  // unit jobs without rules seen (counted only)

private:
    void SetUp(const SkillUnitRecord& record);
    void ChangeJob(int32_t job);
    void ShowHits(const SkillUnitHitRecord& record);
    void Reveal();
    void MakeTrapModel();
    // "every period of E minus k": launches E when the counter reaches
    // duration(E) - k.
    void Periodic(int32_t effectId, int32_t minus, const char* wave = nullptr, bool viaManager = false,
                  int32_t launchedEffect = -1);
    void KeepEffect(int32_t effectId);
    void Scatter(int32_t effectId);
    void PlayWaveHere(const char* name) const;
    // Message 7: the text's '#'-separated lines in the balloon over the unit.
    void ShowUnitBalloon(const char* text);
};

// A text written on the ground. Message 117 (text, cell x, cell y) lays the
// text out in glyph cells of "effect\alpabet.bmp" on a 384 x 384 texture.
class CGraffiSkill : public CSkill {
public:
    enum : int64_t { MSG_UNIT_ID = 22, MSG_VALUE = 115, MSG_WRITE = 117 };
    static constexpr size_t kMaxText = 256;
    static constexpr int32_t kTextureSize = 384;
    static constexpr int32_t kLineEnd = 352;
    static constexpr int32_t kLineHeight = 36;
    // One glyph placed on the texture: glyph number (-1: nothing drawn), pen
    // position and width.
    struct PlacedGlyph {
        int32_t glyph;
        int32_t x, y, width;
    };
    // The tiles' texture side in cells; the text is centred on its cell.
    static constexpr int32_t kTileSpan = 18;
    CGraffiSkill();
    ~CGraffiSkill() override;
    bool OnProcess() override { return true; }
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    // The texture laid on the ground cells around the centre, turned by the
    // angle.
    void Render(const C3dMatrix& viewMatrix) override;
    // The glyph and width of a character (-1: nothing drawn).
    static std::pair<int32_t, int32_t> GlyphOf(char c);
    // Lays the text out (the first pen line and every glyph) and copies the
    // glyphs of "effect\alpabet.bmp" into the texture.
    virtual void BuildTexture();
    virtual void DeleteTexture();

    std::string m_text;
    int32_t m_centreX = 0, m_centreY = 0;
    int32_t m_value = 0;
    int32_t m_penX = 0, m_penY = 0;
    float m_angle = 0.0f;
    std::vector<PlacedGlyph> m_glyphs;
    std::unique_ptr<CTexture> m_texture;
};

// The rotating target marker of an area skill.
class CGroundScope : public CAbleToMakeEffect {
public:
    enum : int64_t { MSG_CENTRE = 14, MSG_OWNER = 22, MSG_END_TIME = 115, MSG_SKILL = 117 };
    // The radius of a skill's area in cells (0 for skills outside the table).
    static int32_t SkillRadius(int32_t skillId);
    bool OnProcess() override;
    void SendMsg(CGameObject* sender, int64_t message, int64_t arg1 = 0, int64_t arg2 = 0, int64_t arg3 = 0,
                 int64_t arg4 = 0) override;
    void Render(const C3dMatrix& viewMatrix) override;

    int32_t m_owner = 0;
    int32_t m_centreX = 0, m_centreY = 0;
    uint32_t m_endTime = 0;
    int32_t m_size = 0;  // cells per side; 0 draws nothing
    float m_angle = 0.0f;
    float m_step = 0.0f;
    int32_t m_skillId = 0;
};
