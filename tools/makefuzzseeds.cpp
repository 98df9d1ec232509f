// Writes the fuzz targets' starting inputs: for each target a folder of small,
// valid files made by the tests' own fixture writers.
//   makefuzzseeds <folder>   ->  <folder>/<target>/<seed>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/luachunk.h"
#include "contents/replay/replayformat.h"
#include "resource/packedbmp.h"
#include "support/archive_writer.h"
#include "support/gltf_writer.h"
#include "support/image_writer.h"
#include "support/lua_compile.h"
#include "support/media_writer.h"
#include "support/modelfiles.h"
#include "support/replay_writer.h"
#include "support/sprite_writer.h"
#include "support/worldfiles.h"
#include "fuzzseeds/fileseeds.h"
#include "fuzzseeds/luaseeds.h"
#include "fuzzseeds/packetseeds.h"
#include "fuzzseeds/replayseeds.h"
#include "fuzzseeds/seedfiles.h"

namespace fs = std::filesystem;

namespace {

void Put(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    PutSeed(target, name, bytes);
}
void Put(const std::string& target, const std::string& name, const std::string& bytes) {
    PutSeed(target, name, bytes);
}

std::vector<uint8_t> Packet(uint16_t id, const std::vector<uint8_t>& body, bool variable) {
    ByteWriter w;
    w.U16(id);
    if (variable) w.U16(static_cast<uint16_t>(4 + body.size()));
    w.Bytes(body.data(), body.size());
    const std::string& s = w.Str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A picture seed: the selector byte, then the file. Sized first and copied
// in: g++ 12 at -O3 warns of an over-read when the file is inserted into a
// one-byte vector (it follows a growth path the sizes never take).
std::vector<uint8_t> SelectorAndFile(uint8_t selector, const std::vector<uint8_t>& file) {
    std::vector<uint8_t> seed(file.size() + 1, selector);
    std::copy(file.begin(), file.end(), seed.begin() + 1);
    return seed;
}

std::string Deflate(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size, data.data(), static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

void Network() {
    // The server's login answers: a salt, a refusal and a server list.
    std::vector<uint8_t> refuse(21, 0);
    refuse[0] = 3;
    ByteWriter list;
    list.U32(1234).U32(5678).U32(9012).Bytes(std::string(30, '\0')).U8(1);
    list.U32(0x0100007F).U16(6900).FixedString("Alpha", 20).U16(3).U16(0).U16(0);
    const std::string& l = list.Str();
    const std::vector<uint8_t> stream = Concat({Packet(0x01DC, {1, 2, 3, 4, 5, 6, 7, 8}, true),
                                                Packet(0x006A, refuse, false),
                                                Packet(0x0069, std::vector<uint8_t>(l.begin(), l.end()), true)});
    for (const char* target : {"packetframing", "loginpackets"}) {
        Put(target, "stream", stream);
        Put(target, "refusal", Packet(0x006A, refuse, false));
    }
    // The game mode's packets: a server tick, an echo request, map flags, a
    // zone change and a handler row with fields.
    ByteWriter zone;
    zone.FixedString("second.gat", 16).U16(30).U16(31).U32(0x0100007F).U16(40000);
    const std::string& z = zone.Str();
    const std::vector<uint8_t> game = Concat({Packet(0x007F, {1, 2, 3, 4}, false), Packet(0x085A, {}, false),
                                              Packet(0x099B, {12, 0, 0xFF, 0x07, 0, 0}, false),
                                              Packet(0x0092, std::vector<uint8_t>(z.begin(), z.end()), false),
                                              Packet(0x0A6F, std::vector<uint8_t>(12, 1), true)});
    Put("gamepackets", "stream", game);
    WriteGamePacketSeeds();
    WriteLoginPacketSeeds();
}

void Scripts() {
    const std::string native = CompileLua("local t = { 1, 'two', 3.5, false }\nfunction F(x) return t[x] end\n");
    std::string old32, error;
    ConvertLuaChunk(native, 4, old32, error);
    Put("luachunk", "native.lub", native);
    Put("luachunk", "layout32.lub", old32);
}

void Texts() {
    // One argument count, kind and value bytes per argument (a text follows
    // its value, ended by a zero), then the format.
    static constexpr char kNumbers[] =
        "\x03\x00\x07\x00\x00\x00\x00\x00\x00\x00\x01\xff\xff\xff\xff\x00\x00\x00\x00"
        "\x03\x00\x00\x00\x00\x00\x00\x00\x00Mossling\x00%s gets %d gold (%u) %5.2f%%";
    static constexpr char kText[] = "\x01\x03\x00\x00\x00\x00\x00\x00\x00\x00Yrelle\x00[%-12s] %c%x";
    Put("msgformat", "numbers", std::string(kNumbers, sizeof kNumbers - 1));
    Put("msgformat", "text", std::string(kText, sizeof kText - 1));
    Put("clientinfo", "clientinfo.xml",
        "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\n<clientinfo>\n <servicetype>korea</servicetype>\n"
        " <servertype>primary</servertype>\n <connection>\n  <display>Alpha</display>\n"
        "  <address>127.0.0.1</address>\n  <port>6900</port>\n  <version>55</version>\n"
        "  <aid><admin>2000001</admin><yellow>2000002</yellow></aid>\n </connection>\n</clientinfo>\n");
    Put("texttable", "table.txt", "// the cards' pictures\r\n4001#mossling#\r\n4002#glumph#\r\n\r\n4003##\r\n");
    Put("registry", "registry.json",
        "{\n  \"keys\" : {\n    \"Software\\\\Halvern Soft\\\\Tervalon\" : {\n"
        "      \"SOUNDMODE\" : { \"dword\" : 1 },\n      \"DEVICENAME\" : { \"sz\" : \"display\" },\n"
        "      \"GUIDDEVICE\" : { \"binary\" : \"00112233445566778899aabbccddeeff\" }\n    }\n  }\n}\n");
    // Nested past the reader's depth limit, which it answers by throwing.
    Put("registry", "deep.json", "{\"keys\":" + std::string(1200, '['));
    Put("rma", "flag.rma", "#rsxname flag.rsx\n#action 0 4 1 2\n#action 1 0 3 1\n");
}

// Palettes of every length the loader treats apart: empty, short, whole,
// and longer than the 256 entries it reads, with the colour key among them.
void Palettes() {
    std::vector<uint8_t> rgbx(1024);
    for (size_t i = 0; i < rgbx.size(); ++i) rgbx[i] = static_cast<uint8_t>(i * 7);
    for (size_t entry : {0u, 255u}) {  // magenta, the see-through key
        rgbx[entry * 4] = 0xFF;
        rgbx[entry * 4 + 1] = 0x00;
        rgbx[entry * 4 + 2] = 0xFF;
    }
    const std::vector<uint8_t> whole = WritePal(rgbx);
    Put("pal", "grey.pal", whole);
    for (size_t length : {0u, 3u, 512u, 1023u})
        Put("pal", "cut" + std::to_string(length) + ".pal", std::vector<uint8_t>(whole.begin(), whole.begin() + length));
    std::vector<uint8_t> longer = whole;
    longer.insert(longer.end(), whole.begin(), whole.end());
    Put("pal", "long.pal", longer);
}

// An emblem of each kind the decoder knows (24 x 24 BMP of 8 and 24 bits,
// their packed forms, a still and a moving GIF), each as the file holds it
// (compressed) and as the picture itself, which the target compresses.
void Emblems() {
    constexpr int kSide = 24;
    std::vector<uint8_t> indices(kSide * kSide);
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i / kSide + i % kSide) % 4);
    const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    std::vector<uint32_t> pixels(indices.size());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = palette[indices[i]];

    GifFile still;
    still.width = still.height = kSide;
    still.globalTable = palette;
    GifFrame frame;
    frame.width = frame.height = kSide;
    frame.indices = indices;
    still.frames.push_back(frame);
    GifFile moving = still;
    moving.netscapeLoop = true;
    for (GifFrame& f : moving.frames) f.control = true, f.delay = 10;
    GifFrame second = moving.frames[0];
    second.transparent = true;
    second.transparentIndex = 3;
    second.localTable = {0xFFFFFF, 0x808080, 0x404040, 0x000000};
    moving.frames.push_back(second);

    const struct {
        const char* name;
        std::vector<uint8_t> picture;
    } kinds[] = {{"bmp24", WriteBmp24(kSide, kSide, pixels)},
                 {"bmp8", WriteBmp8(kSide, kSide, indices, palette, 4)},
                 {"packed24", WritePackedBmp24(kSide, kSide, pixels)},
                 {"packed8", WritePackedBmp8(kSide, kSide, indices, palette)},
                 {"still", WriteGif(still)},
                 {"moving", WriteGif(moving)}};
    for (const auto& kind : kinds) {
        Put("emblem", std::string(kind.name) + ".ebm", Deflate(kind.picture));
        Put("emblem", std::string(kind.name) + ".picture", kind.picture);
    }
}

void Media() {
    std::vector<int16_t> tone(64);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i % 16) * 2000 - 16000);
    Put("wave", "pcm.wav", WritePcmWav(1, 8000, tone));
    Put("wave", "adpcm.wav", WriteImaAdpcmWav(1, 8000, 256, tone, nullptr));
    Put("imf", "two.imf", WriteImf(1.01f, {{{{0, 1, 2}, {1, -3, 4}}}, {{{2, 5, 6}}}}));
    Put("str", "spark.str", WriteStr(0x94, 30, {StrLayer{{"spark", "ring.bmp"}, -1, 3}, StrLayer{{}, -1, 0}}));
    Palettes();
    Emblems();
}

void Models() {
    GltfWriter writer;
    const int root = writer.AddNode("root");
    const int arm = writer.AddNode("arm", root, {0, 1, 0});
    const int body = writer.AddNode("body", root);
    const int texture = writer.AddTexture("skin", 2, 2, 4, std::vector<uint8_t>(16, 0x80));
    const int material = writer.AddMaterial("skin", texture);
    writer.AddSkinnedMesh(body, "body", {root, arm}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
                          {{{0, 1, 0, 0}}, {{0, 1, 0, 0}}, {{1, 0, 0, 0}}},
                          {{{1, 0, 0, 0}}, {{0.5f, 0.5f, 0, 0}}, {{1, 0, 0, 0}}}, {0, 1, 2}, material);
    const int wave = writer.AddAnimation("wave");
    writer.AddChannel(wave, arm, "rotation", {0, 1}, {0, 0, 0, 1, 0, 0, 0.7071f, 0.7071f});
    Put("gltf", "skinned.glb", writer.ToGlb());
}

// The archive with its file table stored plain, as the archive target reads
// its input before compressing the table: the header and entries as they
// stand, the table's two size fields, then the table inflated.
std::string PlainTableArchive(const std::string& pak) {
    ByteReader r(reinterpret_cast<const uint8_t*>(pak.data()), pak.size());
    r.Seek(30);
    const uint32_t tableOffset = r.U32() + 46;
    r.Seek(tableOffset);
    const uint32_t packedSize = r.U32();
    uLongf plainSize = r.U32();
    std::string plain(plainSize, '\0');
    uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainSize,
               reinterpret_cast<const Bytef*>(pak.data() + tableOffset + 8), packedSize);
    plain.resize(plainSize);
    return pak.substr(0, tableOffset + 8) + plain;
}

// A world of version 2.0 (no quad tree, so it stays short) with an object of
// each kind, and an older one.
void Worlds() {
    RswFixture world;
    world.major = 2;
    world.minor = 0;
    RswFixtureObject model;
    model.name = "oak";
    model.fileName = "oak.rsm";
    model.nodeName = "trunk";
    model.position[0] = 10;
    RswFixtureObject light;
    light.type = 2;
    RswFixtureObject sound;
    sound.type = 3;
    sound.name = "brook";
    sound.fileName = "brook.wav";
    sound.range = 50;
    sound.cycle = 4;
    RswFixtureObject effect;
    effect.type = 4;
    effect.name = "spark";
    effect.effectId = 47;
    effect.emitSpeed = 1;
    world.objects = {model, light, sound, effect};
    Put("rsw", "objects20.rsw", world.Build());
    world.major = 1;
    world.minor = 9;
    Put("rsw", "objects19.rsw", world.Build());
}

// Models of each version's record layout, animated models with their
// coordinate arrays per frame and shared (also without frames), action files
// of the oldest and newest layer records, and files cut short, which load
// what they hold.
void ModelsActionsAndCutFiles() {
    for (uint8_t minor : {1, 2}) {
        Put("rsm", "triangle1" + std::to_string(minor) + ".rsm", RsmFixture::Triangle(minor).Build());
        Put("rsm", "triangle2" + std::to_string(minor) + ".rsm2", Rsm2Fixture::Triangle(minor).Build());
    }
    RsxFixture animated;
    animated.frameCount = 2;
    animated.textures = {"skin.bmp"};
    animated.mainNode = "body";
    for (int shared = 0; shared < 2; ++shared) {
        RsxFixtureNode node;
        node.name = shared ? "arm" : "body";
        node.parent = shared ? "body" : "";
        node.textureIndices = {0};
        node.vertexCount = 1;
        node.vertices = {{1, 2, 3}, {4, 5, 6}};
        node.tvertCount = 1;
        node.shared = shared;
        node.tverts.assign(shared ? 1 : 2, {0xFFFFFFFFu, 0.5f, 0.5f});
        node.faces.resize(1);
        animated.nodes.push_back(node);
    }
    Put("rsm", "animated.rsx", animated.Build());
    RsxFixture still = animated;
    still.frameCount = 0;
    for (RsxFixtureNode& node : still.nodes) {
        node.vertices.clear();
        node.shared = 1;
        node.tverts.assign(1, {0xFFFFFFFFu, 0.5f, 0.5f});
    }
    Put("rsm", "noframes.rsx", still.Build());

    for (uint16_t version : {uint16_t{0x101}, uint16_t{0x200}, uint16_t{0x203}, uint16_t{0x205}}) {
        ActFile act;
        act.version = version;
        ActMotion motion;
        ActClip clip;
        clip.x = 10;
        clip.width = 21;
        clip.height = 4;
        motion.clips = {clip};
        motion.eventId = 0;
        motion.attach = {{1, 2, 3}};
        act.actions = {{motion}};
        act.sounds = {"atk"};
        act.delays = {2.0f};
        const std::vector<uint8_t> bytes = WriteAct(act);
        char name[16];
        std::snprintf(name, sizeof name, "v%x.act", version);
        Put("sprite", name, bytes);
        if (version == 0x205) Put("sprite", "cut.act", std::vector<uint8_t>(bytes.begin(), bytes.end() - 2));
    }

    RswFixture world;
    RswFixtureObject model;
    model.type = 1;
    model.name = "oak";
    model.fileName = "oak.rsm";
    world.objects = {model, model};
    const std::vector<uint8_t> whole = world.Build();
    Put("rsw", "cutobject.rsw", std::vector<uint8_t>(whole.begin(), whole.begin() + 346));
    const std::vector<uint8_t> gat = GatFixture::Flat(2, 2).Build();
    Put("gat", "cutsize.gat", std::vector<uint8_t>(gat.begin(), gat.begin() + 9));
}

// Each picture behind the byte that picks its decoder in the image target
// (the byte modulo 5: BMP, TGA, JPEG, PNG, GIF).
void Images() {
    const std::vector<uint32_t> blue(8, 0xFF336699u);
    GifFile gif;
    gif.width = gif.height = 2;
    gif.globalTable = {0x000000, 0xFF0000};
    GifFrame frame;
    frame.width = frame.height = 2;
    frame.indices = {0, 1, 1, 0};
    gif.frames.push_back(frame);
    const struct {
        const char* name;
        uint8_t selector;
        std::vector<uint8_t> file;
    } pictures[] = {
        {"blue.bmp", 0, WriteBmp24(4, 2, std::vector<uint32_t>(8, 0x336699))},
        {"indexed.bmp", 5, WriteBmp8(4, 2, {0, 1, 1, 0, 2, 3, 3, 2}, {0xFF00FF, 0x112233, 0x445566, 0x778899}, 4)},
        {"blue.tga", 1, WriteTga(4, 2, blue, 32, true)},
        {"plain.tga", 6, WriteTga(4, 2, blue, 24, false)},
        {"blue.jpg", 2, WriteJpeg(8, 8, std::vector<uint32_t>(64, 0xFF336699u), 80)},
        {"blue.png", 3, WritePngRgba(2, 2, std::vector<uint32_t>(4, 0xFF336699u))},
        {"palette.png", 8, WritePngPalette(2, 2, {0, 1, 1, 0}, {0x000000, 0xFF0000}, {0xFF, 0x80})},
        {"two.gif", 4, WriteGif(gif)},
    };
    // A packed picture with its own palette, and the same header claiming
    // the largest picture the format can name while its rows are missing.
    const std::vector<uint8_t> packed = WritePackedBmp8(3, 2, {0, 1, 2, 2, 1, 0}, {0x000000, 0xFF0000, 0x00FF00});
    std::vector<uint8_t> packedHuge(packed.begin(), packed.begin() + 33);
    const uint32_t hugeSize = EncodePackedBmpSize(0x7FFF, 0x7FFF);
    std::memcpy(packedHuge.data() + 12, &hugeSize, sizeof hugeSize);
    const std::vector<uint8_t> packed24 = WritePackedBmp24(2, 2, std::vector<uint32_t>(4, 0x336699));
    const std::pair<const char*, const std::vector<uint8_t>*> packedPictures[] = {
        {"packed8.bmp", &packed}, {"packed8_huge.bmp", &packedHuge}, {"packed24.bmp", &packed24}};
    for (const auto& [name, file] : packedPictures) Put("image", name, SelectorAndFile(0, *file));
    for (const auto& picture : pictures) {
        Put("image", picture.name, SelectorAndFile(picture.selector, picture.file));
    }
    Put("gif", "two.gif", WriteGif(gif));
}

void FormatsWithTargetsOfTheirOwn() {
    ArchiveWriter archive;
    archive.Add("data\\msgStringTable.txt", "Yrelle#\r\nIsmarre#\r\n");
    archive.Add("data\\texture\\one.bmp", std::string(300, 'x'), 3);
    const std::string pak = archive.Build();
    Put("archive", "data.vrf", pak);
    Put("archive", "plaintable.vrf", PlainTableArchive(pak));
    Put("gat", "flat.gat", GatFixture::Flat(3, 2, 1.5f).Build());
    Put("gnd", "grid.gnd", GndFixture::Grid(3, 3).Build());
    Worlds();
    Put("rsm", "triangle.rsm", RsmFixture::Triangle().Build());
    Put("rsm", "triangle.rsm2", Rsm2Fixture::Triangle(3).Build());
    ModelsActionsAndCutFiles();
    SprFile spr;
    SprPicture picture;
    picture.width = picture.height = 2;
    picture.indices = {0, 1, 1, 0};
    spr.palettePictures.push_back(picture);
    spr.palette.assign(1024, 0x40);
    Put("sprite", "two.spr", WriteSpr(spr));
    Images();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--game-ids") == 0)
        return CountReachedGamePacketIds(std::vector<fs::path>(argv + 2, argv + argc));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n       %s --game-ids <corpus folder>...\n", argv[0], argv[0]);
        return 2;
    }
    SetSeedRoot(argv[1]);
    Network();
    Scripts();
    Texts();
    Media();
    WriteReplaySeeds();
    WriteFileSeeds();
    WriteLuaDataSeeds();
    Models();
    FormatsWithTargetsOfTheirOwn();
    return 0;
}
