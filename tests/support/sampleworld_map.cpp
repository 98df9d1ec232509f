// The sample world's map (its name and size in sample_setup.h): ground
// attributes and the ground mesh over one height field (flat land, a pond in
// the north-west and a rise to the south-east), water over the pond, and the
// world file with two models, a hut and a stone pillar, a red potion's glow
// placed near the entry cell as a map effect, and the map's picture for the
// mini-map.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/msgstringtable.h"
#include "effect/ez2streffect.h"
#include "support/archive_writer.h"
#include "support/media_writer.h"
#include "support/modelfiles.h"
#include "support/sample_setup.h"
#include "support/sampleworld_parts.h"
#include "support/sampleworld_picture.h"
#include "support/worldfiles.h"

namespace sample {
namespace {

std::string SampleMapBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The pond's attribute cells (a square, on even cells so the ground's
// two-cell squares cover it exactly).
constexpr int kPondFirst = 6, kPondLast = 12;
constexpr float kPondDepth = 10.0f;
constexpr float kSampleWaterLevel = 4.0f;  // heights grow downwards: the pond is under water

bool InSamplePond(int x, int y) { return x >= kPondFirst && x <= kPondLast && y >= kPondFirst && y <= kPondLast; }

// The height at a corner of the attribute cells: the pond sinks, the land
// rises towards the far corner.
float SampleHeight(int x, int y) {
    if (InSamplePond(x, y)) return kPondDepth;
    return -1.5f * static_cast<float>(std::max(0, x + y - 56));
}

// What tells one sample map from the other: its size, its ground texture,
// the heights of the corners of its attribute cells, which cells are under
// water and which a model stands on (both blocked).
struct SampleMapFrame {
    int width, height;
    const char* groundTexture;
    float (*groundHeight)(int x, int y);
    bool (*underWater)(int x, int y);
    bool (*underModel)(int x, int y);
};

// The models stand in the middle of their cells. The hut, three cells each
// way, stands around its middle cell; a pillar fills its one cell; the
// portals stand between two pillars.
constexpr int kHutX = kStartX + 6, kHutY = kStartY + 6, kHutReach = 1;
constexpr int kPillarX = kStartX - 6, kPillarY = kStartY + 4;
bool UnderPortalPillar(int x, int y, int portalX, int portalY) { return y == portalY && (x == portalX - 1 || x == portalX + 1); }
bool FieldUnderModel(int x, int y) {
    const bool hut = std::abs(x - kHutX) <= kHutReach && std::abs(y - kHutY) <= kHutReach;
    return hut || (x == kPillarX && y == kPillarY) || UnderPortalPillar(x, y, kFieldPortalX, kFieldPortalY);
}

// The cove: flat sand with the sea along its northern edge.
constexpr int kCoveShore = kCoveHeight - 4;
float CoveHeight(int, int y) { return y > kCoveShore ? kPondDepth : 0.0f; }
bool CoveUnderWater(int, int y) { return y > kCoveShore; }
bool CoveUnderModel(int x, int y) { return UnderPortalPillar(x, y, kCovePortalX, kCovePortalY); }

constexpr SampleMapFrame kFieldFrame{kMapWidth, kMapHeight, "sample\\grass.bmp", SampleHeight, InSamplePond,
                                     FieldUnderModel};
constexpr SampleMapFrame kCoveFrame{kCoveWidth, kCoveHeight, "sample\\sand.bmp", CoveHeight, CoveUnderWater,
                                    CoveUnderModel};

// Attribute cell types: 0 walkable, 1 blocked (under water or under a
// model: a character walks around the hut and the pillars, not into them).
GatFixture SampleAttributes(const SampleMapFrame& frame) {
    GatFixture gat = GatFixture::Flat(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            GatFixtureCell& cell = gat.cells[static_cast<size_t>(y) * frame.width + x];
            cell.height[0] = frame.groundHeight(x, y);
            cell.height[1] = frame.groundHeight(x + 1, y);
            cell.height[2] = frame.groundHeight(x, y + 1);
            cell.height[3] = frame.groundHeight(x + 1, y + 1);
            const bool water = frame.underWater(x, y) && frame.underWater(x + 1, y + 1);
            cell.type = water || frame.underModel(x, y) ? 1 : 0;
        }
    }
    return gat;
}

// The ground: one square for two attribute cells each way, one texture on top.
GndFixture SampleGround(const SampleMapFrame& frame) {
    GndFixture gnd = GndFixture::Grid(frame.width / 2, frame.height / 2);
    gnd.textureNames = {frame.groundTexture};
    // One lightmap for all: full daylight, no coloured light. The ground and
    // the characters standing on it are lit by it (a dark lightmap would
    // leave both black).
    std::array<uint8_t, 64> daylight;
    daylight.fill(31);
    gnd.packedBlocks = {GndFixture::PackBlock(daylight), GndFixture::PackBlock({})};
    gnd.lightmapBlocks = {{0, 1, 1, 1}};
    for (int y = 0; y < gnd.height; ++y) {
        for (int x = 0; x < gnd.width; ++x) {
            GndFixtureCube& cube = gnd.cubes[static_cast<size_t>(y) * gnd.width + x];
            cube.height[0] = frame.groundHeight(2 * x, 2 * y);
            cube.height[1] = frame.groundHeight(2 * x + 2, 2 * y);
            cube.height[2] = frame.groundHeight(2 * x, 2 * y + 2);
            cube.height[3] = frame.groundHeight(2 * x + 2, 2 * y + 2);
        }
    }
    gnd.GiveEachCubeItsSurface();
    return gnd;
}

// A box model of the given size standing on its origin, with a pointed roof
// when `roof` is above zero; every face shows the one texture.
RsmFixture SampleBoxModel(const std::string& texture, float width, float height, float roof) {
    RsmFixture model;
    model.textures = {texture};
    RsmFixtureNode node;
    node.textureIndices = {0};
    const float h = width / 2;
    // Heights grow downwards, so the model rises towards negative y.
    for (int i = 0; i < 8; ++i)
        node.points.push_back({(i & 1) ? h : -h, (i & 2) ? -height : 0.0f, (i & 4) ? h : -h});
    node.tverts = {{0xFFFFFFFF, 0, 1}, {0xFFFFFFFF, 1, 1}, {0xFFFFFFFF, 0, 0}, {0xFFFFFFFF, 1, 0},
                   {0xFFFFFFFF, 0.5f, 0}};
    auto face = [&node](uint16_t a, uint16_t b, uint16_t c, uint16_t ta, uint16_t tb, uint16_t tc) {
        ModelFixtureFace f;
        f.vertex[0] = a, f.vertex[1] = b, f.vertex[2] = c;
        f.tvertex[0] = ta, f.tvertex[1] = tb, f.tvertex[2] = tc;
        f.twoSided = 1;
        node.faces.push_back(f);
    };
    // The four walls (bottom corners 0 1 4 5, top corners 2 3 6 7).
    const uint16_t walls[4][4] = {{0, 1, 2, 3}, {1, 5, 3, 7}, {5, 4, 7, 6}, {4, 0, 6, 2}};
    for (const auto& w : walls) {
        face(w[0], w[1], w[2], 0, 1, 2);
        face(w[1], w[3], w[2], 1, 3, 2);
    }
    if (roof > 0) {
        node.points.push_back({0, -height - roof, 0});
        const uint16_t apex = 8;
        const uint16_t eaves[4][2] = {{2, 3}, {3, 7}, {7, 6}, {6, 2}};
        for (const auto& e : eaves) face(e[0], e[1], apex, 0, 1, 4);
    } else {
        face(2, 3, 6, 0, 1, 2);
        face(3, 7, 6, 1, 3, 2);
    }
    model.nodes.push_back(node);
    return model;
}

RswFixtureObject SampleModelObject(const SampleMapFrame& frame, const std::string& name, const std::string& file,
                                   int cellX, int cellY) {
    RswFixtureObject object;
    object.type = 1;
    object.name = name;
    object.fileName = file;
    object.nodeName = "node";
    // World places count from the map's centre, 5 units a cell; the object
    // stands in the middle of its cell, where the attributes block it.
    object.position[0] = (static_cast<float>(cellX) - frame.width / 2.0f) * 5.0f + 2.5f;
    object.position[1] = frame.groundHeight(cellX, cellY);
    object.position[2] = (static_cast<float>(cellY) - frame.height / 2.0f) * 5.0f + 2.5f;
    return object;
}

// The world file of a map: its ground, attributes, water and bounds, and
// the two pillars beside its portal.
RswFixture SampleWorldFile(const std::string& map, const SampleMapFrame& frame, int portalX, int portalY) {
    RswFixture world;
    // Version 2.0: the client builds the world's quad tree from the bounds
    // and the heights itself (a later version would have to store it).
    world.minor = 0;
    world.groundFile = map + ".gnd";
    world.attrFile = map + ".gat";
    world.sourceFile = map + ".src";
    world.waterLevel = kSampleWaterLevel;
    world.waveHeight = 0.5f;
    world.bounds[0] = -frame.width * 5 / 2;
    world.bounds[1] = frame.width * 5 / 2;
    world.bounds[2] = -frame.height * 5 / 2;
    world.bounds[3] = frame.height * 5 / 2;
    for (const int side : {-1, 1})
        world.objects.push_back(SampleModelObject(frame, "portal pillar", "sample\\pillar.rsm", portalX + side, portalY));
    return world;
}

void AddSampleMapFiles(ArchiveWriter& archive, const std::string& map, const SampleMapFrame& frame,
                       const RswFixture& world, const SamplePicture& miniMap) {
    archive.Add("data\\" + map + ".rsw", SampleMapBytes(world.Build()));
    archive.Add("data\\" + map + ".gnd", SampleMapBytes(SampleGround(frame).Build()));
    archive.Add("data\\" + map + ".gat", SampleMapBytes(SampleAttributes(frame).Build()));
    archive.Add(std::string("data\\texture\\") + kUIFolder + "map\\" + map + ".bmp", miniMap.Bmp());
}

SamplePicture SampleTexture(uint32_t base, uint32_t fleck, int seed) {
    SamplePicture picture(64, 64, base);
    uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1u;
    for (int i = 0; i < 220; ++i) {
        state = state * 1103515245u + 12345u;
        const int x = static_cast<int>((state >> 8) % 64), y = static_cast<int>((state >> 20) % 64);
        picture.Fill(x, y, 2, 1, fleck);
    }
    return picture;
}

// The glow: a square of red that brightens toward its middle.
SamplePicture SampleGlowTexture() {
    SamplePicture picture(32, 32, 0xFF000000u);
    for (int ring = 0; ring < 16; ++ring) {
        const uint32_t red = 0x40u + static_cast<uint32_t>(ring) * 12u, green = static_cast<uint32_t>(ring) * 6u;
        picture.Fill(ring, ring, 32 - 2 * ring, 32 - 2 * ring, 0xFF000000u | red << 16 | green << 8 | green);
    }
    return picture;
}

// The map effect's file: layer 1 turns the glow once round in 64 frames and
// starts again (the map effect loops); layer 0 carries no keys, as in the
// effect files.
std::string SampleGlowStr() {
    const CEZKeyFrame first = StrSquareKey(0, 320.0f, 240.0f, 14.0f);
    CEZKeyFrame turn;
    turn.frame = 0;
    turn.kind = 1;
    turn.rz = 16.0f;  // 1024 a whole turn
    CEZKeyFrame last = first;
    last.frame = 63;
    return SampleMapBytes(WriteStrKeys(64, {{{}, {}}, {{kSampleGlowTexture}, {first, turn, last}}}));
}

// The striking skill's flash: a pale yellow star on a white heart, lit for
// 24 frames over what the skill struck and grown a little on the way.
SamplePicture SampleStrikeFlashTexture() {
    SamplePicture picture(32, 32, 0xFF000000u);
    picture.Fill(14, 0, 4, 32, kSampleStrikeFlash);
    picture.Fill(0, 14, 32, 4, kSampleStrikeFlash);
    picture.Fill(8, 8, 16, 16, kSampleStrikeFlash);
    picture.Fill(12, 12, 8, 8, 0xFFFFFFFFu);
    return picture;
}

std::string SampleStrikeFlashStr() {
    const CEZKeyFrame first = StrSquareKey(0, 320.0f, 220.0f, 24.0f);
    const CEZKeyFrame last = StrSquareKey(23, 320.0f, 220.0f, 32.0f);
    return SampleMapBytes(WriteStrKeys(24, {{{}, {}}, {{kSampleStrikeFlashTexture}, {first, last}}}));
}

// A soft round glow of the colour, opaque at its middle and clear at its
// edge: the pictures the casting glow of a skill blends over its user.
SamplePicture SampleSoftGlow(uint32_t rgb, int size, float ring) {
    SamplePicture picture(size, size, 0x00000000u);
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half) / half;
            // A disc, or (ring > 0) a ring about that distance from the middle.
            const float shade = ring > 0.0f ? 1.0f - std::min(1.0f, std::fabs(d - ring) * 4.0f) : 1.0f - std::min(1.0f, d);
            const auto alpha = static_cast<uint32_t>(shade * 255.0f);
            if (alpha > 0) picture.Fill(x, y, 1, 1, alpha << 24 | (rgb & 0x00FFFFFFu));
        }
    return picture;
}

// A puff of smoke: grey that fades to black toward the edge (the puffs are
// added to what lies behind them).
SamplePicture SampleSmokePuff() {
    constexpr int kSide = 32;
    SamplePicture picture(kSide, kSide, 0xFF000000u);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - 16.0f, static_cast<float>(y) + 0.5f - 16.0f) / 16.0f;
            const auto grey = static_cast<uint32_t>((1.0f - std::min(1.0f, d)) * 160.0f);
            picture.Fill(x, y, 1, 1, 0xFF000000u | grey << 16 | grey << 8 | grey);
        }
    return picture;
}

constexpr uint32_t kSamplePortalMark = 0xFFC040E0u;

// The mini-map picture: the map seen from above with north at the top, at
// the 512 x 512 pixels the mini-map window draws it and places its marks
// for (a square map fills it; a cell is 512 / side pixels, not a whole
// number, so each cell runs from its own left and top edge to the next one's).
constexpr int kSampleMiniMapSide = 512;

class SampleMiniMapCells {
public:
    SampleMiniMapCells(int cellsWide, int cellsHigh)
        : picture_(kSampleMiniMapSide, kSampleMiniMapSide),
          side_(std::max(cellsWide, cellsHigh)),
          cellsHigh_(cellsHigh) {}
    // Cells (x, y) to (x + w, y + h), y counting up from the south edge.
    void Fill(int x, int y, int w, int h, uint32_t argb) {
        const int left = Edge(x), right = Edge(x + w);
        const int top = Edge(cellsHigh_ - y - h), bottom = Edge(cellsHigh_ - y);
        picture_.Fill(left, top, right - left, bottom - top, argb);
    }
    SamplePicture Finish() {
        picture_.Frame(0, 0, picture_.Width(), picture_.Height(), 0xFF10203Au);
        return picture_;
    }

private:
    int Edge(int cell) const { return cell * kSampleMiniMapSide / side_; }
    SamplePicture picture_;
    int side_, cellsHigh_;
};

// The field: the grass, the rise, the pond and the roofs of the models.
SamplePicture SampleMiniMap() {
    SampleMiniMapCells cells(kMapWidth, kMapHeight);
    for (int y = 0; y < kMapHeight; ++y)
        for (int x = 0; x < kMapWidth; ++x)
            cells.Fill(x, y, 1, 1, InSamplePond(x, y) ? 0xFF2A5A9Au : (x + y > 56 ? 0xFF8AB866u : 0xFF5A9A48u));
    cells.Fill(kHutX - kHutReach, kHutY - kHutReach, 2 * kHutReach + 1, 2 * kHutReach + 1, 0xFF8A5A2Au);  // the hut
    cells.Fill(kPillarX, kPillarY, 1, 1, 0xFF8C8C8Cu);  // the pillar
    cells.Fill(kFieldPortalX, kFieldPortalY, 1, 1, kSamplePortalMark);
    return cells.Finish();
}

// The cove's mini-map: sand, the sea to the north and the portal.
SamplePicture SampleCoveMiniMap() {
    SampleMiniMapCells cells(kCoveWidth, kCoveHeight);
    cells.Fill(0, 0, kCoveWidth, kCoveHeight, 0xFFD8C48Au);
    cells.Fill(0, kCoveShore + 1, kCoveWidth, kCoveHeight - kCoveShore - 1, 0xFF2A5A9Au);
    cells.Fill(kCovePortalX, kCovePortalY, 1, 1, kSamplePortalMark);
    return cells.Finish();
}

}  // namespace

void AddSampleCove(ArchiveWriter& archive) {
    const std::string map = kCoveMapName;
    AddSampleMapFiles(archive, map, kCoveFrame, SampleWorldFile(map, kCoveFrame, kCovePortalX, kCovePortalY),
                      SampleCoveMiniMap());
    archive.Add("data\\texture\\sample\\sand.bmp", SampleTexture(0xFFD8C48Au, 0xFFB8A46Au, 4).Bmp());
}

void AddSampleMap(ArchiveWriter& archive) {
    const std::string map = kMapName;
    RswFixture world = SampleWorldFile(map, kFieldFrame, kFieldPortalX, kFieldPortalY);
    world.objects.push_back(SampleModelObject(kFieldFrame, "hut", "sample\\hut.rsm", kHutX, kHutY));
    world.objects.push_back(SampleModelObject(kFieldFrame, "pillar", "sample\\pillar.rsm", kPillarX, kPillarY));
    RswFixtureObject glow = SampleModelObject(kFieldFrame, "potion glow", "", kGlowCellX, kGlowCellY);
    glow.type = 4;
    glow.nodeName.clear();
    glow.effectId = kMapStrEffectId;
    glow.position[1] -= 6.0f;  // floating a little above the ground (up is negative)
    world.objects.push_back(glow);
    for (const auto& [name, effectId, x, y] : {std::tuple{"smoke column", 974, kSmokeCellX, kSmokeCellY},
                                               std::tuple{"magic floor", 1025, kMagicFloorCellX, kMagicFloorCellY}}) {
        RswFixtureObject placed = SampleModelObject(kFieldFrame, name, "", x, y);
        placed.type = 4;
        placed.nodeName.clear();
        placed.effectId = effectId;
        world.objects.push_back(placed);
    }
    AddSampleMapFiles(archive, map, kFieldFrame, world, SampleMiniMap());
    archive.Add("data\\model\\sample\\hut.rsm", SampleMapBytes(SampleBoxModel("sample\\planks.bmp", 12, 10, 6).Build()));
    archive.Add("data\\model\\sample\\pillar.rsm", SampleMapBytes(SampleBoxModel("sample\\stone.bmp", 4, 18, 0).Build()));
    archive.Add("data\\texture\\sample\\grass.bmp", SampleTexture(0xFF4C8A3Cu, 0xFF6FAE55u, 1).Bmp());
    archive.Add("data\\texture\\sample\\planks.bmp", SampleTexture(0xFF8A5A2Au, 0xFF6A4220u, 2).Bmp());
    archive.Add(std::string("data\\texture\\effect\\") + kDefaultMapStrFile, SampleGlowStr());
    archive.Add(std::string("data\\texture\\effect\\") + kSampleGlowTexture + ".bmp", SampleGlowTexture().Bmp());
    archive.Add(std::string("data\\texture\\effect\\") + kSampleStrikeEffectFile, SampleStrikeFlashStr());
    // The casting glow every skill shows on its user: its light from above,
    // its middle and its two lens rings.
    archive.Add("data\\texture\\effect\\alpha_down.tga", SampleSoftGlow(0xFFFFF0u, 32, 0.0f).Tga());
    archive.Add("data\\texture\\effect\\alpha_center.tga", SampleSoftGlow(0xFFFFFFu, 32, 0.0f).Tga());
    archive.Add("data\\texture\\effect\\lens1.tga", SampleSoftGlow(0xC0E0FFu, 32, 0.6f).Tga());
    archive.Add("data\\texture\\effect\\lens2.tga", SampleSoftGlow(0xFFE0C0u, 32, 0.8f).Tga());
    // The striking skill's red cut.
    archive.Add("data\\texture\\effect\\magic_red.tga", SampleSoftGlow(0xFF4030u, 32, 0.0f).Tga());
    archive.Add(std::string("data\\texture\\effect\\") + kSampleStrikeStarTexture,
                SampleSoftGlow(0xC060FFu, 32, 0.0f).Tga());
    archive.Add(std::string("data\\texture\\effect\\") + kSampleStrikeFlashTexture + ".bmp",
                SampleStrikeFlashTexture().Bmp());
    archive.Add("data\\texture\\sample\\stone.bmp", SampleTexture(0xFF8C8C8Cu, 0xFF6A6A6Au, 3).Bmp());
    // The smoke column's puff, and the magic floor's six circle pictures and
    // its rings' cloud.
    archive.Add("data\\texture\\smoke2.bmp", SampleSmokePuff().Bmp());
    constexpr std::pair<const char*, float> kCircles[] = {{"hero_011", 0.9f}, {"hero_001", 0.75f}, {"hero_021", 0.6f},
                                                          {"hero_002", 0.45f}, {"hero_031", 0.3f}, {"hero_003", 0.15f}};
    for (const auto& [name, ring] : kCircles)
        archive.Add(std::string("data\\texture\\effect\\") + name + ".tga", SampleSoftGlow(0xFF7060u, 64, ring).Tga());
    archive.Add("data\\texture\\effect\\cloud11.tga", SampleSoftGlow(0xFFD0D0u, 32, 0.0f).Tga());
    // The purple ring that circles a character in the two players' road.
    archive.Add("data\\texture\\effect\\ring_purple.tga", SampleSoftGlow(0xB060FFu, 64, 0.75f).Tga());
    // The blue ring of the plain hit flash every blow shows on its target.
    archive.Add("data\\texture\\effect\\ring_blue.tga", SampleSoftGlow(0x60A0FFu, 64, 0.75f).Tga());
    // The ring under a party member, seen as soon as the two players make a party.
    archive.Add("data\\texture\\effect\\party.tga", SampleSoftGlow(0xFFFFFFu, 64, 0.8f).Tga());
}

}  // namespace sample
