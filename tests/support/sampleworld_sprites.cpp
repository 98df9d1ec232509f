// The sample world's sprites and their actions: the mouse cursor, the shadow
// under every actor, two players' bodies and heads, a monster and an NPC.
#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "support/archive_writer.h"
#include "support/media_writer.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sprite_writer.h"
#include "tables/spritedatarows.h"

namespace sample {
namespace {

std::string SampleBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The mouse cursor: one white arrow with a dark outline, the same for every
// cursor type (32-bit picture, so the screen draws it without a palette).
void AddSampleCursor(ArchiveWriter& archive) {
    constexpr int kW = 12, kH = 18, kTypes = 16;
    SprPicture arrow;
    arrow.width = kW;
    arrow.height = kH;
    arrow.argb.assign(kW * kH, 0x00000000u);  // clear around the arrow
    for (int y = 0; y < kH; ++y) {
        const int width = y < 12 ? y + 1 : (y < 16 ? 4 : 2);
        for (int x = 0; x < width && x < kW; ++x) {
            const bool edge = x == 0 || x == width - 1 || y == kH - 1 || (y == 11 && x > 3);
            arrow.argb[static_cast<size_t>(y) * kW + x] = edge ? 0xFF202020u : 0xFFFFFFFFu;
        }
    }
    SprFile spr;
    spr.argbPictures.push_back(arrow);
    ActClip clip;
    clip.sprIndex = 0;
    clip.sprType = 1;
    ActMotion motion;
    motion.clips.push_back(clip);
    ActFile act;
    act.actions.assign(kTypes, std::vector<ActMotion>{motion});
    archive.Add("data\\sprite\\cursors.spr", SampleBytes(WriteSpr(spr)));
    archive.Add("data\\sprite\\cursors.act", SampleBytes(WriteAct(act)));
}

// The palette every sample actor shares: 0 is the clear index.
enum SampleInk : uint8_t { kClear = 0, kOutline, kSkin, kTunic, kTunicLight, kLegs, kHair, kEye, kSlime, kSlimeLight,
                           kRobe, kShadow, kDigit, kGear, kGearTrim, kInkCount };

std::vector<uint8_t> SamplePalette(uint32_t tunic, uint32_t tunicLight, uint32_t hair, uint32_t gear = 0,
                                   uint32_t gearTrim = 0) {
    const uint32_t colours[kInkCount] = {0xFF00FF, 0x1A1A24, 0xF0C8A0, tunic,    tunicLight, kCharacterLegs, hair, 0x101010,
                                         0x3CB43C, 0x8CE68C, kNpcRobe, 0x000000, 0xFFF0A0,   gear,           gearTrim};
    std::vector<uint8_t> palette(1024, 0);
    for (int i = 0; i < kInkCount; ++i) {
        palette[static_cast<size_t>(i) * 4] = static_cast<uint8_t>(colours[i] >> 16);
        palette[static_cast<size_t>(i) * 4 + 1] = static_cast<uint8_t>(colours[i] >> 8);
        palette[static_cast<size_t>(i) * 4 + 2] = static_cast<uint8_t>(colours[i]);
    }
    return palette;
}

// An indexed picture being drawn.
struct SampleCanvas {
    SampleCanvas(int w, int h) : picture{} {
        picture.width = w;
        picture.height = h;
        picture.indices.assign(static_cast<size_t>(w) * static_cast<size_t>(h), kClear);
    }
    void Box(int x, int y, int w, int h, uint8_t ink) {
        for (int row = std::max(0, y); row < std::min(picture.height, y + h); ++row)
            for (int col = std::max(0, x); col < std::min(picture.width, x + w); ++col)
                picture.indices[static_cast<size_t>(row) * picture.width + col] = ink;
    }
    void OutlinedBox(int x, int y, int w, int h, uint8_t ink) {
        Box(x, y, w, h, kOutline);
        Box(x + 1, y + 1, w - 2, h - 2, ink);
    }
    void Disc(int cx, int cy, int rx, int ry, uint8_t ink) {
        for (int row = cy - ry; row <= cy + ry; ++row)
            for (int col = cx - rx; col <= cx + rx; ++col) {
                const double dx = double(col - cx) / rx, dy = double(row - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) Box(col, row, 1, 1, ink);
            }
    }
    SprPicture picture;
};

// The eight directions as the actions count them: 0 faces the viewer
// (south), counting clockwise seen from above (1 south-west ... 4 north).
// Answers the x offset a facing feature moves by, and whether the face shows.
int SampleFacingShift(int direction) {
    static constexpr int kShift[8] = {0, -3, -5, -3, 0, 3, 5, 3};
    return kShift[direction & 7];
}
bool SampleFaceShows(int direction) { return direction <= 2 || direction >= 6; }

// The kinds of action every actor sprite holds, eight directions each: the
// players' stand, walk, sit, pick up, ready, attack, hurt, freeze, dead,
// freeze, two more attacks and casting.
constexpr int kSampleActionKinds = 13;
enum SampleKind { kStand = 0, kWalk = 1, kSit = 2, kReady = 4, kAttack = 5, kHurt = 6, kDead = 8 };

SampleKind SampleDrawnKind(int kind) {
    switch (kind) {
        case 1: return kWalk;
        case 2: return kSit;
        case 5: case 10: case 11: case 12: return kAttack;
        case 6: case 7: case 9: return kHurt;
        case 8: return kDead;
        default: return kStand;
    }
}

// The frames of an action group of a sprite: those drawn, repeated up to what
// the client's built-in tables count for the file, since those counts decide
// how long a once-played action lasts.
int SampleTableFrames(std::string_view actFile, int group, int drawn) {
    int frames = drawn;
    for (const spritedata::FrameCountRow& row : spritedata::FrameCountRows()) {
        if (row.file != actFile) continue;
        for (size_t i = static_cast<size_t>(group) * 8; i < row.counts.size() && i < static_cast<size_t>(group + 1) * 8; ++i)
            frames = std::max(frames, static_cast<int>(row.counts[i]));
    }
    return frames;
}

// "초보자_남.act", "초보자_여.act": the novice bodies (남 male, 여 female).
constexpr const char* kNoviceBodyFiles[] = {"\xc3\xca\xba\xb8\xc0\xda_\xb3\xb2.act",
                                            "\xc3\xca\xba\xb8\xc0\xda_\xbf\xa9.act"};

int SampleDrawnFrames(SampleKind drawn) { return drawn == kWalk ? 4 : drawn == kAttack ? 3 : 1; }

// The frames of a player's action kind; the bodies, heads and headgear of
// both sexes share them, so every layer has the frame the body shows.
int SamplePlayerFrames(int kind) {
    int frames = 0;
    for (const char* body : kNoviceBodyFiles)
        frames = std::max(frames, SampleTableFrames(body, kind, SampleDrawnFrames(SampleDrawnKind(kind))));
    return frames;
}

constexpr int kBodyW = 28, kBodyH = 50;
constexpr int kHeadW = 22, kHeadH = 22;
// Where the head sits on the body, measured from the feet.
constexpr int kNeckY = -44;

// One body frame: tunic, arms and legs; `frame` moves the legs while
// walking and the arm while attacking.
SprPicture SampleBodyPicture(SampleKind kind, int direction, int frame) {
    SampleCanvas c(kBodyW, kBodyH);
    const int shift = SampleFacingShift(direction) / 2;
    if (kind == kDead) {
        c.OutlinedBox(0, kBodyH - 12, kBodyW, 10, kTunic);
        return c.picture;
    }
    const int top = kind == kSit ? 16 : 6;
    const int legs = kind == kSit ? 6 : 14;
    const int legTop = kBodyH - legs;
    c.OutlinedBox(7, top, 14, legTop - top + 1, kTunic);   // the tunic
    c.Box(8 + shift + 3, top + 2, 3, legTop - top - 3, kTunicLight);
    const int stride = kind == kWalk ? (frame % 2 == 0 ? 3 : -3) : 0;
    c.OutlinedBox(8 + stride / 2, legTop, 5, legs, kLegs);   // the legs
    c.OutlinedBox(15 - stride / 2, legTop, 5, legs, kLegs);
    const int armLength = kind == kAttack && frame >= 1 ? 12 : 0;
    c.OutlinedBox(3, top + 2, 5, 16, kSkin);                 // the arms
    c.OutlinedBox(20, top + 2 - (armLength ? 6 : 0), armLength ? 8 : 5, armLength ? 5 : 16, kSkin);
    if (kind == kHurt) c.Box(9, top + 4, 10, 2, kOutline);
    return c.picture;
}

// One head frame: face, hair and eyes turned to the direction.
SprPicture SampleHeadPicture(int direction, bool longHair) {
    SampleCanvas c(kHeadW, kHeadH);
    const int shift = SampleFacingShift(direction);
    c.Disc(11, 12, 9, 9, kOutline);
    c.Disc(11, 12, 8, 8, kSkin);
    c.Box(3, 3, 16, 5, kHair);
    if (longHair) c.Box(2, 6, 4, 14, kHair), c.Box(16, 6, 4, 14, kHair);
    else c.Box(3, 6, 3, 7, kHair), c.Box(16, 6, 3, 7, kHair);  // below a hat, short hair shows at the sides
    if (SampleFaceShows(direction)) {
        c.Box(7 + shift, 11, 2, 3, kEye);
        c.Box(13 + shift, 11, 2, 3, kEye);
    } else {
        c.Box(4, 7, 14, 10, kHair);  // the back of the head
    }
    return c.picture;
}

// A clip whose (x, y) is the centre of its picture of w x h pixels: the
// action reader turns it into the picture's top-left corner by that size.
ActClip SampleClip(int sprIndex, int x, int y, int w, int h) {
    ActClip clip;
    clip.sprIndex = sprIndex;
    clip.sprType = 0;
    clip.x = x;
    clip.y = y;
    clip.width = w;
    clip.height = h;
    return clip;
}

// Where a head's picture is centred, from the neck's attach point.
int SampleHeadClipX(SampleKind drawn) { return drawn == kDead ? 14 : 0; }
constexpr int kHeadClipY = -kHeadH / 2 + 3;

// A headgear's picture: the head's own frame with kGearRise more rows on
// top, so that a row of it lies on the same row of the head.
constexpr int kGearRise = 6;
constexpr int kGearW = kHeadW, kGearH = kHeadH + kGearRise;

// The headgear the sample's characters wear, one picture per direction
// (none where the headgear is hidden behind the head).
enum class SampleGear { kCap, kGlasses, kFlowerBand };

bool SampleGearShows(SampleGear gear, int direction) { return gear != SampleGear::kGlasses || SampleFaceShows(direction); }

SprPicture SampleGearPicture(SampleGear gear, int direction) {
    SampleCanvas c(kGearW, kGearH);
    const int shift = SampleFacingShift(direction);
    const int row = kGearRise;  // the head's top row
    switch (gear) {
        case SampleGear::kCap:
            // A round cap on the top of the hair; a brim and a badge in front.
            c.Disc(11, row + 3, 10, 8, kOutline);
            c.Disc(11, row + 3, 9, 7, kGear);
            c.Box(0, row + 4, kGearW, kGearH, kClear);
            if (SampleFaceShows(direction)) {
                c.Box(1 + shift / 2, row + 3, 20, 2, kOutline);
                c.Box(9 + shift, row - 2, 4, 3, kGearTrim);
            }
            break;
        case SampleGear::kGlasses:
            // Two thick rims side by side around the eyes.
            for (int eye : {7, 13}) {
                c.Box(eye - 2 + shift, row + 9, 6, 7, kGear);
                c.Box(eye + shift, row + 11, 2, 3, kClear);
            }
            break;
        case SampleGear::kFlowerBand:
            // A band around the head with a flower over one ear.
            c.Box(1, row + 2, 20, 4, kGear);
            c.Disc(15 + shift / 2, row + 1, 3, 3, kGearTrim);
            c.Box(15 + shift / 2, row + 1, 1, 1, kGear);
            break;
    }
    return c.picture;
}

// A head in every action of the players' bodies, turned to each direction:
// its picture is its motion's second clip (the first shows nothing), tied
// to the body by the neck's attach point.
void AddSampleHead(ArchiveWriter& archive, const std::string& headName, const std::vector<uint8_t>& palette,
                   bool longHair) {
    SprFile head;
    head.palette = palette;
    ActFile headAct;
    headAct.delays.assign(kSampleActionKinds * 8, 4.0f);
    for (int direction = 0; direction < 8; ++direction)
        head.palettePictures.push_back(SampleHeadPicture(direction, longHair));
    for (int kind = 0; kind < kSampleActionKinds; ++kind) {
        const SampleKind drawn = SampleDrawnKind(kind);
        const int frames = SamplePlayerFrames(kind);
        for (int direction = 0; direction < 8; ++direction) {
            std::vector<ActMotion> headMotions;
            for (int frame = 0; frame < frames; ++frame) {
                ActMotion headMotion;
                headMotion.clips.push_back(SampleClip(-1, 0, 0, 0, 0));
                headMotion.clips.push_back(SampleClip(direction, SampleHeadClipX(drawn), kHeadClipY, kHeadW, kHeadH));
                headMotion.attach.push_back(ActAttach{0, 0, 0});
                headMotions.push_back(headMotion);
            }
            headAct.actions.push_back(headMotions);
        }
    }
    archive.Add("data\\sprite\\" + headName + ".spr", SampleBytes(WriteSpr(head)));
    archive.Add("data\\sprite\\" + headName + ".act", SampleBytes(WriteAct(headAct)));
}

// A body and its head: one picture per drawn kind, direction and frame, and
// the actions that show them; the neck's attach point ties the head on.
void AddSamplePlayer(ArchiveWriter& archive, const std::string& bodyName, const std::string& headName,
                     const std::string& imfName, uint32_t tunic, uint32_t tunicLight, uint32_t hair, bool longHair) {
    SprFile body, head;
    body.palette = head.palette = SamplePalette(tunic, tunicLight, hair);
    ActFile bodyAct;
    bodyAct.delays.assign(kSampleActionKinds * 8, 4.0f);
    for (int kind = 0; kind < kSampleActionKinds; ++kind) {
        const SampleKind drawn = SampleDrawnKind(kind);
        const int drawnFrames = SampleDrawnFrames(drawn);
        const int frames = SamplePlayerFrames(kind);
        for (int direction = 0; direction < 8; ++direction) {
            std::vector<ActMotion> bodyMotions;
            std::vector<int> pictures;
            for (int frame = 0; frame < frames; ++frame) {
                // The drawn frames, then the same again round.
                if (frame < drawnFrames) {
                    pictures.push_back(static_cast<int>(body.palettePictures.size()));
                    body.palettePictures.push_back(SampleBodyPicture(drawn, direction, frame));
                }
                const int index = pictures[static_cast<size_t>(frame % drawnFrames)];
                ActMotion motion;
                motion.clips.push_back(SampleClip(index, 0, -kBodyH / 2, kBodyW, kBodyH));
                const int neck = drawn == kSit ? kNeckY + 10 : drawn == kDead ? -8 : kNeckY;
                motion.attach.push_back(ActAttach{0, neck, 0});
                bodyMotions.push_back(motion);
            }
            bodyAct.actions.push_back(bodyMotions);
        }
    }
    archive.Add("data\\sprite\\" + bodyName + ".spr", SampleBytes(WriteSpr(body)));
    archive.Add("data\\sprite\\" + bodyName + ".act", SampleBytes(WriteAct(bodyAct)));
    AddSampleHead(archive, headName, head.palette, longHair);
    // The layer positions: the body under the head in every motion.
    std::vector<std::vector<std::vector<ImfMotion>>> layers(2);
    for (int layer = 0; layer < 2; ++layer)
        for (const std::vector<ActMotion>& action : bodyAct.actions)
            layers[static_cast<size_t>(layer)].push_back(
                std::vector<ImfMotion>(action.size(), ImfMotion{layer, 0, 0}));
    archive.Add("data\\imf\\" + imfName + ".imf", SampleBytes(WriteImf(1.01f, layers)));
}

// A headgear for both sexes, "악세사리\<sex>\<sex><name>": its picture in
// the first clip of every motion of the head's actions, tied to the head by
// the same attach point, so it turns and moves with the head.
void AddSampleHeadgear(ArchiveWriter& archive, const std::string& name, SampleGear gear, uint32_t colour,
                       uint32_t trim) {
    SprFile spr;
    spr.palette = SamplePalette(0, 0, 0, colour, trim);
    for (int direction = 0; direction < 8; ++direction) spr.palettePictures.push_back(SampleGearPicture(gear, direction));
    ActFile act;
    act.delays.assign(kSampleActionKinds * 8, 4.0f);
    for (int kind = 0; kind < kSampleActionKinds; ++kind) {
        const SampleKind drawn = SampleDrawnKind(kind);
        const int frames = SamplePlayerFrames(kind);
        for (int direction = 0; direction < 8; ++direction) {
            ActMotion motion;
            motion.clips.push_back(SampleGearShows(gear, direction)
                                       ? SampleClip(direction, SampleHeadClipX(drawn), kHeadClipY - kGearRise / 2,
                                                    kGearW, kGearH)
                                       : SampleClip(-1, 0, 0, 0, 0));
            motion.attach.push_back(ActAttach{0, 0, 0});
            act.actions.push_back(std::vector<ActMotion>(static_cast<size_t>(frames), motion));
        }
    }
    const std::string folder = "data\\sprite\\\xbe\xc7\xbc\xbc\xbb\xe7\xb8\xae\\";  // 악세사리 (headgear)
    for (const std::string sex : {"\xb3\xb2", "\xbf\xa9"}) {                   // 남 male, 여 female
        const std::string path = folder + sex + "\\" + sex + name;
        archive.Add(path + ".spr", SampleBytes(WriteSpr(spr)));
        archive.Add(path + ".act", SampleBytes(WriteAct(act)));
    }
}

// A sprite of one picture per direction (or one for all), shown by every
// action: the monster, the NPC and the shadow.
void AddSampleSimpleSprite(ArchiveWriter& archive, const std::string& name, const std::vector<SprPicture>& pictures,
                           const std::vector<uint8_t>& palette, int clipY) {
    SprFile spr;
    spr.palette = palette;
    spr.palettePictures = pictures;
    ActFile act;
    const std::string file = name.substr(name.find_last_of('\\') + 1) + ".act";
    for (int kind = 0; kind < kSampleActionKinds; ++kind) {
        const int frames = SampleTableFrames(file, kind, 1);
        for (int direction = 0; direction < 8; ++direction) {
            ActMotion motion;
            const SprPicture& picture = pictures[static_cast<size_t>(direction) % pictures.size()];
            motion.clips.push_back(SampleClip(direction % static_cast<int>(pictures.size()), 0, clipY, picture.width,
                                              picture.height));
            act.actions.push_back(std::vector<ActMotion>(static_cast<size_t>(frames), motion));
        }
    }
    act.delays.assign(act.actions.size(), 4.0f);
    archive.Add("data\\sprite\\" + name + ".spr", SampleBytes(WriteSpr(spr)));
    archive.Add("data\\sprite\\" + name + ".act", SampleBytes(WriteAct(act)));
}

std::vector<SprPicture> SampleSlimePictures() {
    std::vector<SprPicture> pictures;
    for (int direction = 0; direction < 8; ++direction) {
        SampleCanvas c(30, 24);
        c.Disc(15, 14, 14, 9, kOutline);
        c.Disc(15, 14, 13, 8, kSlime);
        c.Disc(11, 10, 4, 2, kSlimeLight);
        if (SampleFaceShows(direction)) {
            const int shift = SampleFacingShift(direction);
            c.Box(10 + shift, 13, 2, 3, kEye);
            c.Box(18 + shift, 13, 2, 3, kEye);
        }
        pictures.push_back(c.picture);
    }
    return pictures;
}

std::vector<SprPicture> SampleGuidePictures() {
    std::vector<SprPicture> pictures;
    for (int direction = 0; direction < 8; ++direction) {
        SampleCanvas c(28, 60);
        c.OutlinedBox(5, 20, 18, 40, kRobe);  // a long robe
        c.Disc(14, 11, 9, 9, kOutline);
        c.Disc(14, 11, 8, 8, kSkin);
        c.Box(6, 2, 16, 5, kTunicLight);       // a hat
        if (SampleFaceShows(direction)) {
            const int shift = SampleFacingShift(direction);
            c.Box(10 + shift, 10, 2, 3, kEye);
            c.Box(16 + shift, 10, 2, 3, kEye);
        }
        pictures.push_back(c.picture);
    }
    return pictures;
}

// The numbers shown over actors: digit i is picture i and action 0's motion i.
void AddSampleDigits(ArchiveWriter& archive, const std::string& name) {
    static constexpr uint8_t kDigitRows[10][7] = {
        {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
        {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
        {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
        {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
        {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
    SprFile spr;
    spr.palette = SamplePalette(0, 0, 0);
    ActFile act;
    std::vector<ActMotion> motions;
    for (int digit = 0; digit < 10; ++digit) {
        SampleCanvas c(12, 16);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (kDigitRows[digit][row] & (0x10 >> col)) c.Box(1 + col * 2, 1 + row * 2, 2, 2, kDigit);
        spr.palettePictures.push_back(c.picture);
        ActMotion motion;
        motion.clips.push_back(SampleClip(digit, 0, 0, 12, 16));
        motions.push_back(motion);
    }
    act.actions.push_back(motions);
    act.delays.assign(1, 4.0f);
    archive.Add("data\\sprite\\" + name + ".spr", SampleBytes(WriteSpr(spr)));
    archive.Add("data\\sprite\\" + name + ".act", SampleBytes(WriteAct(act)));
}

// The map's flag on its pole: one action of two motions, the cloth
// swinging out and back.
void AddSampleFlag(ArchiveWriter& archive) {
    constexpr int kW = 16, kH = 28;
    SprFile spr;
    ActFile act;
    std::vector<ActMotion> motions;
    for (int swing = 0; swing < 2; ++swing) {
        SprPicture picture;
        picture.width = kW;
        picture.height = kH;
        picture.argb.assign(kW * kH, 0x00000000u);
        for (int y = 0; y < kH; ++y) picture.argb[static_cast<size_t>(y) * kW] = 0xFF4A3A2Au;
        for (int y = 1; y < 10; ++y)
            for (int x = 1; x < kW - 2 * swing; ++x) picture.argb[static_cast<size_t>(y) * kW + x] = 0xFF2E8BE6u;
        spr.argbPictures.push_back(picture);
        ActClip clip;
        clip.sprIndex = swing;
        clip.sprType = 1;
        ActMotion motion;
        motion.clips.push_back(clip);
        motions.push_back(motion);
    }
    act.actions.push_back(motions);
    archive.Add(std::string("data\\sprite\\") + kFlagSprite + ".spr", SampleBytes(WriteSpr(spr)));
    archive.Add(std::string("data\\sprite\\") + kFlagSprite + ".act", SampleBytes(WriteAct(act)));
}

}  // namespace

void AddSampleSprites(ArchiveWriter& archive) {
    AddSampleCursor(archive);
    AddSampleFlag(archive);
    // "인간족\몸통\<sex>\초보자_<sex>" and "인간족\머리통\<sex>\2_<sex>": the
    // novice bodies and the second hair style of both sexes (남 male, 여 female).
    const std::string human = "\xc0\xce\xb0\xa3\xc1\xb7\\";
    const std::string bodyFolder = human + "\xb8\xf6\xc5\xeb\\", headFolder = human + "\xb8\xd3\xb8\xae\xc5\xeb\\";
    const std::string novice = "\xc3\xca\xba\xb8\xc0\xda_";
    const std::string male = "\xb3\xb2", female = "\xbf\xa9";
    AddSamplePlayer(archive, bodyFolder + male + "\\" + novice + male, headFolder + male + "\\2_" + male,
                    novice + male, kFirstCharacterTunic, 0x7896D2, kFirstCharacterHair, false);
    AddSamplePlayer(archive, bodyFolder + female + "\\" + novice + female, headFolder + female + "\\2_" + female,
                    novice + female, kSecondCharacterTunic, 0xD27888, kSecondCharacterHair, true);
    // Every other hair style the character creation offers, for its
    // preview: "<n>_<sex>" for the head numbers 1 to 23 of both sexes.
    for (const auto& [sex, hair, longHair] : {std::tuple{male, kFirstCharacterHair, false},
                                              std::tuple{female, kSecondCharacterHair, true}})
        for (int number = 1; number <= 23; ++number)
            if (number != 2)
                AddSampleHead(archive, headFolder + sex + "\\" + std::to_string(number) + "_" + sex,
                              SamplePalette(kFirstCharacterTunic, 0x7896D2, hair), longHair);
    // "머리\머리<n>_<sex>_<c>.pal": the hair colours 1 to 8 the character
    // creation offers beside the head's own, for every head number.
    const uint32_t hairColours[8] = {0x2A1A10, 0xB08040, 0x8A3A20, 0xD8C890, 0x404858, 0x6A2A6A, 0x2A5A3A, 0xE0E0E0};
    const std::string hairPalettes = "data\\palette\\\xb8\xd3\xb8\xae\\\xb8\xd3\xb8\xae";
    for (const std::string& sex : {male, female})
        for (int number = 1; number <= 23; ++number)
            for (int colour = 1; colour <= 8; ++colour)
                archive.Add(hairPalettes + std::to_string(number) + "_" + sex + "_" + std::to_string(colour) + ".pal",
                            SampleBytes(SamplePalette(kFirstCharacterTunic, 0x7896D2, hairColours[colour - 1])));
    // "몸\초보자_<sex>_<n>.pal": the body palette a worn tunic dyes the clothes with.
    const std::string dyed = "data\\palette\\\xb8\xf6\\" + novice;
    for (const auto& [sex, hair] : {std::pair{male, kFirstCharacterHair}, std::pair{female, kSecondCharacterHair}})
        archive.Add(dyed + sex + "_" + std::to_string(kWornTunicPalette) + ".pal",
                    SampleBytes(SamplePalette(kWornTunic, kWornTunicLight, hair)));

    AddSampleHeadgear(archive, kCapName, SampleGear::kCap, kCapColour, 0xE6E6DC);
    AddSampleHeadgear(archive, kGlassesName, SampleGear::kGlasses, kGlassesColour, 0);
    AddSampleHeadgear(archive, kFlowerBandName, SampleGear::kFlowerBand, kFlowerBandColour, 0xE65A8C);

    // The monster's and the NPC's pictures use none of the players' tunic and hair colours.
    const std::vector<uint8_t> palette = SamplePalette(kFirstCharacterTunic, 0x7896D2, kFirstCharacterHair);
    // "몬스터\" (the monster folder) and the monster's sprite name.
    AddSampleSimpleSprite(archive, "\xb8\xf3\xbd\xba\xc5\xcd\\" + std::string(kMonsterSprite), SampleSlimePictures(),
                          palette, -12);
    // The quest's hunted monster as the monster display shows it (below "npc\").
    AddSampleSimpleSprite(archive, "npc\\" + std::string(kMonsterSprite), SampleSlimePictures(), palette, -12);
    AddSampleSimpleSprite(archive, "npc\\" + std::string(kNpcSprite), SampleGuidePictures(), palette, -30);
    // Every actor starts with the default NPC sprite until its own is known.
    AddSampleSimpleSprite(archive, "npc\\zadiro", SampleGuidePictures(), palette, -30);
    // The teleport service's NPC beside its map on the world map.
    AddSampleSimpleSprite(archive, "npc\\4_f_zovid6", SampleGuidePictures(), palette, -30);
    SampleCanvas shadow(32, 12);
    shadow.Disc(16, 6, 15, 5, kShadow);
    AddSampleSimpleSprite(archive, "shadow", {shadow.picture}, palette, 0);
    // "이팩트\particle1": the sparks that fly off a struck actor.
    SampleCanvas spark(8, 8);
    spark.Disc(4, 4, 3, 3, kSlimeLight);
    AddSampleSimpleSprite(archive, "\xc0\xcc\xc6\xd1\xc6\xae\\particle1", {spark.picture}, palette, 0);
    AddSampleDigits(archive, "\xc0\xcc\xc6\xd1\xc6\xae\\\xbc\xfd\xc0\xda");  // "이팩트\숫자" (effects, numbers)
}

}  // namespace sample
