/*
 * Feeds C3dWorldRes::Parse with world files that RswFixture builds in memory and checks the fields
 * it fills. The version in the file decides which fields are read; the others keep their defaults.
 * Objects are sorted by type into models, sounds and effects. A bad signature or unsupported
 * version raises a message box and fails the parse, whereas a file that ends early still loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "3dlib/trig.h"
#include "3dlib/worldtree.h"
#include "platform/messagebox.h"
#include "resource/worldres.h"
#include "support/worldfiles.h"

namespace {

// Uses values that differ from the defaults a model gets, so a skipped field can be told from one
// that was read. Position, rotation and scale each set a different axis, which exposes mixed-up
// vectors.
RswFixtureObject Model(float speed) {
    RswFixtureObject o;
    o.type = 1;
    o.name = "tree";
    o.fileName = "tree.rsm";
    o.nodeName = "trunk";
    o.position[0] = 10;
    o.rotation[1] = 90;
    o.scale[2] = 2;
    o.animType = 2;
    o.animSpeed = speed;
    o.blockType = 7;
    return o;
}

// The trigonometry tables are filled before each test because the light direction is worked out
// from angles in degrees. The recorder collects message boxes, so a test can count them and read
// their text.
class C3dWorldResTest : public ::testing::Test {
protected:
    void SetUp() override { InitTrigTables(); }
    platform::RecordingMessageBoxes boxes;
};

TEST_F(C3dWorldResTest, OldVersionGetsDefaults) {
    RswFixture f;
    f.major = 1;
    f.minor = 2;
    f.objects = {Model(5)};
    C3dWorldRes w;
    ASSERT_TRUE(w.Parse(f.Build()));
    EXPECT_EQ(w.groundFileName, "map.gnd");
    EXPECT_EQ(w.attrFileName, "");
    EXPECT_EQ(w.sourceFileName, "map.src");
    EXPECT_EQ(w.waterLevel, 0.0f);
    EXPECT_EQ(w.waterType, 0);
    EXPECT_EQ(w.waveHeight, 1.0f);
    EXPECT_EQ(w.waveSpeed, 2.0f);
    EXPECT_EQ(w.wavePitch, 50.0f);
    EXPECT_EQ(w.waterAnimSpeed, 3);
    EXPECT_EQ(w.lightLongitude, 45);
    EXPECT_EQ(w.lightLatitude, 45);
    // With both angles at 45 degrees, x and z are 0.7071 * 0.7071 = 0.5 and y is 0.7071. The
    // squares 0.25 + 0.5 + 0.25 add up to 1, a unit vector.
    EXPECT_NEAR(w.lightDirection.x, 0.5f, 1e-5f);
    EXPECT_NEAR(w.lightDirection.y, 0.7071068f, 1e-5f);
    EXPECT_NEAR(w.lightDirection.z, 0.5f, 1e-5f);
    EXPECT_EQ(w.diffuseColor, (C3dVector{1, 1, 1}));
    EXPECT_EQ(w.ambientColor, (C3dVector{0.3f, 0.3f, 0.3f}));
    EXPECT_EQ(w.bounds[0], -500);
    EXPECT_EQ(w.bounds[3], 500);
    ASSERT_EQ(w.models.size(), 1u);
    const CRswModel& m = *w.models[0];
    // The fixture asked for "tree", animation type 2, speed 5 and block type 7, but at version 1.2
    // these four keep their defaults. The file name, node name and placement are read even at this
    // version.
    EXPECT_EQ(m.name, "");
    EXPECT_EQ(m.animType, 0);
    EXPECT_EQ(m.animSpeed, 1.0f);
    EXPECT_EQ(m.blockType, 0);
    EXPECT_EQ(m.modelFileName, "tree.rsm");
    EXPECT_EQ(m.nodeName, "trunk");
    EXPECT_EQ(m.position.x, 10);
    EXPECT_EQ(m.rotation.y, 90);
    EXPECT_EQ(m.scale.z, 2);
    EXPECT_EQ(w.quadTree, nullptr);
}

TEST_F(C3dWorldResTest, FieldsByVersion) {
    // Each flag tells whether that group of fields is read at the version; otherwise the default
    // is expected. The major number counts first: 0.9 has the highest minor number here but gets
    // none of the groups, while 2.0 gets all but the tree.
    struct Case {
        uint8_t major, minor;
        bool water, waveFields, animSpeed, light, bounds, tree;
    } cases[] = {
        {0, 9, false, false, false, false, false, false}, {1, 3, true, false, false, false, false, false},
        {1, 5, true, false, false, true, false, false},   {1, 6, true, false, false, true, true, false},
        {1, 7, true, false, false, true, true, false},    {1, 8, true, true, false, true, true, false},
        {1, 9, true, true, true, true, true, false},      {2, 0, true, true, true, true, true, false},
        {2, 1, true, true, true, true, true, true},       {2, 2, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        RswFixture f;
        f.major = c.major;
        f.minor = c.minor;
        f.extraByte = 0x5A;
        f.waterLevel = -3;
        f.waterType = 4;
        f.wavePitch = 20;
        f.waterAnimSpeed = 9;
        f.longitude = 90;
        f.latitude = 90;
        f.ambient[1] = 0.7f;
        f.bounds[0] = -77;
        RswFixtureObject sound;
        sound.type = 3;
        sound.fileName = "wind.wav";
        sound.range = 30;
        sound.cycle = 9;
        // The sound comes first on purpose. Its record depends on the version, as the cycle check
        // shows, so a wrong length for it would shift the model behind it and spoil that model's
        // values.
        f.objects = {sound, Model(2)};
        C3dWorldRes w;
        const std::string at = std::to_string(c.major) + "." + std::to_string(c.minor);
        ASSERT_TRUE(w.Parse(f.Build())) << at;
        EXPECT_EQ(w.waterLevel, c.water ? -3.0f : 0.0f) << at;
        EXPECT_EQ(w.waterType, c.waveFields ? 4 : 0) << at;
        EXPECT_EQ(w.wavePitch, c.waveFields ? 20.0f : 50.0f) << at;
        EXPECT_EQ(w.waterAnimSpeed, c.animSpeed ? 9 : 3) << at;
        EXPECT_EQ(w.ambientColor.y, c.light ? 0.7f : 0.3f) << at;
        if (c.light) {  // longitude 90, latitude 90: along x
            EXPECT_NEAR(w.lightDirection.x, 1.0f, 1e-5f) << at;
            EXPECT_NEAR(w.lightDirection.y, 0.0f, 1e-5f) << at;
        }
        EXPECT_EQ(w.bounds[0], c.bounds ? -77 : -500) << at;
        EXPECT_EQ(w.extraByte, (c.major == 2 && c.minor == 2) ? 0x5A : 0) << at;
        // The attribute file name is read from 1.4 on, a step that falls between the table's rows
        // 1.3 and 1.5.
        EXPECT_EQ(w.attrFileName, (c.major >= 1 && (c.major > 1 || c.minor >= 4)) ? "map.gat" : "") << at;
        ASSERT_EQ(w.sounds.size(), 1u) << at;
        EXPECT_EQ(w.sounds[0]->waveName, "wind.wav") << at;
        EXPECT_EQ(w.sounds[0]->range, 30.0f) << at;
        EXPECT_EQ(w.sounds[0]->cycle, c.major >= 2 ? 9.0f : 4.0f) << at;
        ASSERT_EQ(w.models.size(), 1u) << at;
        EXPECT_EQ(w.models[0]->animSpeed, (c.major > 1 || (c.major == 1 && c.minor >= 3)) ? 2.0f : 1.0f) << at;
        EXPECT_EQ(w.quadTree != nullptr, c.tree) << at;
    }
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(C3dWorldResTest, AnimationSpeedClamping) {
    // Speeds above 0 and up to 100 are kept; others become 1 and are not moved to the nearest
    // limit, so 150 gives 1, not 100. NaN compares false with everything, so a range test has to
    // be written to reject it.
    const std::pair<float, float> cases[] = {{0, 1}, {-1, 1}, {150, 1}, {100, 100}, {0.5f, 0.5f}, {NAN, 1}};
    for (auto [stored, expected] : cases) {
        RswFixture f;
        f.objects = {Model(stored)};
        C3dWorldRes w;
        ASSERT_TRUE(w.Parse(f.Build()));
        EXPECT_EQ(w.models[0]->animSpeed, expected) << stored;
    }
}

TEST_F(C3dWorldResTest, ObjectKindsAndTheirSizes) {
    RswFixture f;
    f.major = 2;
    f.minor = 0;
    RswFixtureObject light, effect, unknown;
    light.type = 2;
    effect.type = 4;
    effect.name = "torch";
    effect.effectId = 47;
    effect.emitSpeed = 3;
    effect.param[3] = 8;
    effect.position[1] = -5;
    unknown.type = 5;  // only its type
    // Lights and the unknown kind sit between the objects that are kept. If either were skipped by
    // the wrong number of bytes, the effect and the last model would be read from the wrong place.
    f.objects = {light, Model(1), unknown, effect, light, Model(3)};
    C3dWorldRes w;
    ASSERT_TRUE(w.Parse(f.Build()));
    ASSERT_EQ(w.models.size(), 2u);
    EXPECT_EQ(w.models[1]->animSpeed, 3.0f);
    ASSERT_EQ(w.effects.size(), 1u);
    EXPECT_EQ(w.effects[0]->name, "torch");
    EXPECT_EQ(w.effects[0]->effectId, 47);
    EXPECT_EQ(w.effects[0]->emitSpeed, 3.0f);
    EXPECT_EQ(w.effects[0]->param[3], 8.0f);
    EXPECT_EQ(w.effects[0]->position.y, -5.0f);
    EXPECT_TRUE(w.sounds.empty());
}

TEST_F(C3dWorldResTest, StoredQuadTree) {
    RswFixture f;
    f.minor = 1;
    C3dWorldRes w;
    ASSERT_TRUE(w.Parse(f.Build()));
    ASSERT_NE(w.quadTree, nullptr);
    // The fixture numbers the tree's floats in file order, 12 to a node. The root therefore has
    // boxMax.x = 0 and boxMin.x = 3, which shows that the maximum is stored before the minimum,
    // and its first child starts at 12.
    EXPECT_EQ(w.quadTree->boxMax.x, 0.0f);
    EXPECT_EQ(w.quadTree->boxMin.x, 3.0f);
    EXPECT_EQ(w.quadTree->children[0]->boxMax.x, 12.0f);
    // The root and five levels of four children make 1 + 4 + 16 + 64 + 256 + 1024 = 1365 nodes.
    // The last is number 1364, and centre.z is the last of its 12 floats.
    EXPECT_EQ(w.quadTree->children[3]->children[3]->children[3]->children[3]->children[3]->centre.z,
              1364 * 12 + 11.0f);
    w.Reset();
    EXPECT_EQ(w.quadTree, nullptr);
    EXPECT_EQ(w.groundFileName, "map.gnd");  // names stay
}

TEST_F(C3dWorldResTest, RefusedFiles) {
    // 2.3 is one step past the newest accepted version, 2.2. The other two are refused for their
    // major number.
    const std::pair<uint8_t, uint8_t> refused[] = {{2, 3}, {3, 0}, {255, 1}};
    for (auto [major, minor] : refused) {
        RswFixture f;
        f.major = major;
        f.minor = minor;
        C3dWorldRes w;
        EXPECT_FALSE(w.Parse(f.Build()));
    }
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Boxes()[0].text, "C3dWorldRes :: Unsupported Version");
    boxes.Clear();

    std::vector<uint8_t> bad = RswFixture().Build();
    bad[0] = 'X';
    C3dWorldRes w;
    EXPECT_FALSE(w.Parse(bad));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Invalid Format");

}

// A file that ends early loads what it holds: what lies past the end reads
// as 0, the object in which the file ends is kept as far as it was read.
TEST_F(C3dWorldResTest, FilesCutShortLoadWhatTheyHold) {
    RswFixture f;
    f.objects = {Model(1), Model(1)};
    const std::vector<uint8_t> good = f.Build();
    // Byte offset of the first object and length of one model record. A cut 100 bytes into a
    // record leaves the name and block type whole but not the model file name, which then reads as
    // empty.
    constexpr size_t kObjects = 246, kModel = 252;  // version 2.1
    const struct {
        size_t cut;
        size_t models;
        const char* ground;
    } cuts[] = {
        {8, 0, ""},
        {kObjects + 100, 1, "map.gnd"},           // inside the first model's file name
        {kObjects + 2 * kModel + 480, 2, "map.gnd"},  // inside the quad tree
        {good.size() - 1, 2, "map.gnd"},
    };
    for (const auto& c : cuts) {
        C3dWorldRes w;
        ASSERT_TRUE(w.Parse(std::span<const uint8_t>(good.data(), c.cut))) << c.cut;
        EXPECT_EQ(w.models.size(), c.models) << c.cut;
        EXPECT_EQ(w.groundFileName, c.ground) << c.cut;
        // Even the 8-byte file gets a tree: its version survives the cut and calls for one, and
        // the nodes are filled with zeros.
        EXPECT_NE(w.quadTree, nullptr) << c.cut;
    }
    C3dWorldRes partial;
    ASSERT_TRUE(partial.Parse(std::span<const uint8_t>(good.data(), kObjects + 100)));
    EXPECT_EQ(partial.models[0]->name, "tree");
    EXPECT_EQ(partial.models[0]->blockType, 7);
    EXPECT_EQ(partial.models[0]->modelFileName, "");
    EXPECT_EQ(boxes.Count(), 0u);

    // A huge or negative object count with nothing behind it: no objects.
    for (int32_t count : {0x7FFFFFF0, -5}) {
        // Version 2.0 stores no quad tree, so with no objects the object count is the last four
        // bytes of the file, which the copy below overwrites.
        RswFixture many;
        many.minor = 0;
        std::vector<uint8_t> bytes = many.Build();
        std::memcpy(bytes.data() + bytes.size() - 4, &count, 4);
        C3dWorldRes h;
        EXPECT_TRUE(h.Parse(bytes)) << count;
        EXPECT_TRUE(h.models.empty() && h.sounds.empty() && h.effects.empty()) << count;
    }
}

}  // namespace
