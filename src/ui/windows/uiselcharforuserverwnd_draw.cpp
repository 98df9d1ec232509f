// The unified-server choice's painting: the background for its layout and
// every character as a standing figure: its robe first, then body, head and
// the three headgears, each the first motion of its first action.
#include <optional>
#include <string>
#include <vector>

#include "clientdata/characterlayers.h"
#include "clientdata/clientdata.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"
#include "ui/controls/controlservices.h"
#include "ui/windows/uiselcharforuserverwnd.h"

namespace {

// A clip carries its own tint and translucency.
uint32_t ClipColour(const CSprClip& clip) {
    // Packs the clip's four channels as alpha, red, green, blue from the top byte down: 255, 255,
    // 128, 0 gives 0xFFFF8000. The casts come before the shifts because 255 << 24 does not fit a
    // signed int.
    return static_cast<uint32_t>(clip.a) << 24 | static_cast<uint32_t>(clip.r) << 16 | static_cast<uint32_t>(clip.g) << 8 |
           clip.b;
}

// OnDraw picks between the two by slot count: 12 slots still take the small picture, 13 take the
// large one.
constexpr const char* kSmallBackground = "login_interface\\selCharForIntergration.bmp";
constexpr const char* kLargeBackground = "login_interface\\selCharForIntergration2.bmp";
constexpr int32_t kFirstPaletteJob = 4001, kLastPaletteJob = 4007;
// The headgears of layer 3 that sit lower on their sprite are lifted.
constexpr int32_t kLiftedHeadgearA = 181, kLiftedHeadgearB = 197, kHeadgearLift = 7;

// Looks a resource up by name and gives null for an empty name, a missing manager or a resource of
// another type. The pointer is borrowed: nothing here releases it.
template <typename T>
T* FigureResource(const std::string& name) {
    CResMgr* resources = InstanceCResMgr();
    if (name.empty() || !resources) return nullptr;
    return dynamic_cast<T*>(resources->GetFromString(name));
}

// The picture and motion files of one layer. Either may be null, so Loaded() has to hold before a
// layer's motion or palette is read.
struct FigureSprite {
    CSprRes* sprite = nullptr;
    CActRes* action = nullptr;
    bool Loaded() const { return sprite && action; }
};

// The motion file's name comes first here, while the struct holds the sprite first. Both names are
// plain strings, so a swapped call would still compile.
FigureSprite LoadFigureSprite(const std::string& act, const std::string& spr) {
    if (act.empty() || spr.empty()) return {};
    return {FigureResource<CSprRes>(spr), FigureResource<CActRes>(act)};
}

// The clip `index` of a motion with its picture; none for a clip without one.
std::optional<UISelCharForUServerWnd::FigurePiece> PieceOf(int32_t layer, const FigureSprite& sprite,
                                                           const CMotion& motion, uint32_t index, int32_t x,
                                                           int32_t y, const uint32_t* palette) {
    // The piece keeps the address of this clip and of its image, not copies. It is meant to be
    // drawn at once and must not outlive the loaded resources.
    const CSprClip& clip = motion.GetClip(index);
    // An index of -1 marks a clip without a picture, so it is sorted out before the image lookup.
    if (clip.sprIndex == -1) return std::nullopt;
    const CSprImage* image = sprite.sprite->GetImage(clip.sprType, clip.sprIndex);
    if (!image) return std::nullopt;
    return UISelCharForUServerWnd::FigurePiece{layer, x, y, &clip, image, palette};
}

}  // namespace

std::optional<UISelCharForUServerWnd::FigurePiece> UISelCharForUServerWnd::RobePiece(int32_t job, int32_t sex,
                                                                                     int32_t robe, int32_t x,
                                                                                     int32_t y) {
    const CClientData* data = InstanceCClientData();
    // Robe ids start at 1, so 0 or a negative id ends here before any file name is built.
    if (robe < 1 || !data) return std::nullopt;
    const FigureSprite sprite =
        LoadFigureSprite(data->GetRobeActName(job, sex, robe, false), data->GetRobeSprName(job, sex, robe, false));
    if (!sprite.Loaded()) return std::nullopt;
    return PieceOf(kRobeLayer, sprite, sprite.action->GetMotion(0, 0), 0, x, y, sprite.sprite->m_palette);
}

void UISelCharForUServerWnd::DrawRobe(int32_t job, int32_t sex, int32_t robe, int32_t x, int32_t y) {
    // The robe is drawn at the figure's own point, without the start offset or anchor shift the
    // other layers get.
    if (const std::optional<FigurePiece> piece = RobePiece(job, sex, robe, x, y))
        RenderSpriteClip(piece->x, piece->y, piece->clip, piece->image, 1.0f, 0, ClipColour(*piece->clip), piece->palette,
                         1.0f);
}

std::vector<UISelCharForUServerWnd::FigurePiece> UISelCharForUServerWnd::LayerPieces(int32_t slot) const {
    std::vector<FigurePiece> pieces;
    const CClientData* data = InstanceCClientData();
    // The range test has to stand before the array access, as the slot number comes from the
    // caller.
    if (!data || slot < 0 || slot >= kMaxSlots || m_figures[static_cast<size_t>(slot)].empty) return pieces;
    const Figure& figure = m_figures[static_cast<size_t>(slot)];
    const CHARACTER_INFO& c = figure.record;
    // The sex is taken from the client data and not from the record, so all figures share it.
    const int32_t sex = data->GetCharSex();
    // The casts keep the low 16 bits as a signed number: a stored 0xFFFF reads as -1, and as a
    // costume it then counts as none in the palette test below.
    const auto job = static_cast<int16_t>(c.job);
    const auto costume = static_cast<int16_t>(c.body);
    int32_t hair = static_cast<int16_t>(c.hairStyle);
    const auto hairColour = static_cast<int16_t>(c.hairColor);
    // The first jobs without a costume wear at least body palette 1.
    int32_t bodyPalette = static_cast<int16_t>(c.clothesColor);
    // Job 4003 with no costume and colour 0 gets palette 1, while job 4008 keeps 0 and with it the
    // sprite's own palette.
    if (job >= kFirstPaletteJob && job <= kLastPaletteJob && costume <= 0 && bodyPalette < 1) bodyPalette = 1;
    // Layers 2, 3 and 4: the view ids at offsets 82, 80 and 76.
    const int32_t headgears[3] = {static_cast<int16_t>(c.accessory3), static_cast<int16_t>(c.accessory2),
                                  static_cast<int16_t>(c.accessory)};

    const FigureSprite body = LoadFigureSprite(data->GetBodyActName(job, sex, costume, 0),
                                               data->GetBodySprName(job, sex, costume, 0));
    // The motion name is fetched in a statement of its own, so this call surely runs before the
    // sprite name's. As arguments of one call their order would be open.
    const std::string headAct = data->GetHeadActName(job, sex, hair);
    const FigureSprite head = LoadFigureSprite(headAct, data->GetHeadSprName(job, sex, hair));
    const bool doram = CClientData::IsDoramJob(job);
    // Doram jobs shift each layer by an offset looked up by view id, with 0 standing for body and
    // head. Other jobs start from a default offset.
    const auto startOffset = [&](int32_t viewId) {
        return doram ? charlayers::GetDoramOffset(*data, viewId, 0, sex) : charlayers::LayerOffset{};
    };
    // Each figure starts without a remembered head offset: a head without a
    // matching anchor leaves its headgears unshifted by it.
    charlayers::LayerOffset headOffset;

    if (body.Loaded()) {
        const charlayers::LayerOffset at = startOffset(0);
        const uint32_t* palette = body.sprite->m_palette;
        // Palette 0 means the sprite's own colours. They also stay when the palette file is not
        // found.
        if (bodyPalette != 0)
            if (const CPaletteRes* own =
                    FigureResource<CPaletteRes>(data->GetBodyPaletteName(job, sex, bodyPalette, costume, 0)))
                palette = own->m_palette;
        if (auto piece = PieceOf(kBodyLayer, body, body.action->GetMotion(0, 0), 0, figure.x + at.x,
                                 figure.y + at.y, palette))
            pieces.push_back(*piece);
    }
    if (head.Loaded()) {
        charlayers::LayerOffset at = startOffset(0);
        const CMotion& motion = head.action->GetMotion(0, 0);
        // Hangs the head on the body by their anchors. With a shift of (2, -5) and no start
        // offset, a figure at (100, 200) gets its head at (102, 195), and the same offset is
        // remembered for the headgears.
        if (body.Loaded() && charlayers::AnchorsMatch(body.action->GetMotion(0, 0), motion)) {
            at += charlayers::AnchorShift(body.action->GetMotion(0, 0), motion);
            headOffset = at;
        }
        const uint32_t* palette = head.sprite->m_palette;
        if (hairColour != 0)
            if (const CPaletteRes* own =
                    FigureResource<CPaletteRes>(data->GetHeadPaletteName(hair, job, sex, hairColour)))
                palette = own->m_palette;
        // The head's picture is clip 1 of its motion, where body, robe and headgears use clip 0.
        if (auto piece = PieceOf(kHeadLayer, head, motion, 1, figure.x + at.x, figure.y + at.y, palette))
            pieces.push_back(*piece);
    }
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t viewId = headgears[k];
        const FigureSprite gear = LoadFigureSprite(data->GetAccessoryActName(job, sex, viewId, hair),
                                                   data->GetAccessorySprName(job, sex, viewId, hair));
        if (!gear.Loaded()) continue;
        // The headgear steps in time with the body.
        const CMotion* synced = data->GetSyncedActFrame(body.action, gear.action, 0, 0, m_startTime, nullptr);
        // Without a synced frame the headgear shows the first frame of its first action.
        const CMotion& motion = synced ? *synced : gear.action->GetMotion(0, 0);
        charlayers::LayerOffset at = startOffset(viewId);
        // The headgear hangs on the head and the head on the body, so both shifts add up: with (1,
        // -3) from head to headgear and (2, -5) from body to head, a figure at (100, 200) gets it
        // at (103, 192).
        if (head.Loaded()) at += charlayers::AnchorShift(head.action->GetMotion(0, 0), motion);
        at += headOffset;
        // This sum relies on the headgear layers being consecutive in the enum and in the same
        // order as the array above.
        const int32_t layer = kHeadgear2Layer + k;
        // Smaller y is higher on the screen, so 192 becomes 185 for these two view ids, and only
        // on layer 3.
        if (layer == kHeadgear3Layer && (viewId == kLiftedHeadgearA || viewId == kLiftedHeadgearB))
            at.y -= kHeadgearLift;
        if (auto piece = PieceOf(layer, gear, motion, 0, figure.x + at.x, figure.y + at.y, gear.sprite->m_palette))
            pieces.push_back(*piece);
    }
    return pieces;
}

void UISelCharForUServerWnd::OnDraw() {
    DrawBitmap(0, 0, controls::LoadUIBitmap(controls::UIPath(m_slotCount > kSmallLayoutSlots ? kLargeBackground
                                                                                              : kSmallBackground)),
               false);
    // Without client data the background is still painted; the robe and layer lookups then return
    // nothing.
    const CClientData* data = InstanceCClientData();
    const int32_t sex = data ? data->GetCharSex() : 0;
    for (int32_t slot = 0; slot < m_slotCount && slot < kMaxSlots; ++slot) {
        const Figure& figure = m_figures[static_cast<size_t>(slot)];
        // A gap in the slots is skipped rather than ending the loop, as later slots may be filled.
        if (figure.empty) continue;
        // The robe goes first so that body, head and headgears cover it. Its id is read from the
        // record's robePalette field.
        DrawRobe(static_cast<int16_t>(figure.record.job), sex, static_cast<int32_t>(figure.record.robePalette),
                 figure.x, figure.y);
        for (const FigurePiece& piece : LayerPieces(slot))
            RenderSpriteClip(piece.x, piece.y, piece.clip, piece.image, 1.0f, 0, ClipColour(*piece.clip), piece.palette,
                             1.0f);
    }
}
