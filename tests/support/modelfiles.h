/*
 * Holds the editable descriptions of models that the Build() functions turn into bytes. The
 * defaults fit together: a new node is called "node", and the fixtures name that same node as
 * their main node or root, so a simple model needs little more than its geometry. The version
 * fields decide what is written, so a value set for a version that has no such field is silently
 * left out of the file.
 */
#pragma once
// Writers of model files for tests, benchmarks and fuzz seeds: version 1
// (".rsm"), version 2 (".rsm2") and animated models (".rsx").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ModelFixtureFace {
    uint16_t vertex[3] = {0, 1, 2};
    // By default all three corners use texture vertex 0, so a textured face needs these set.
    uint16_t tvertex[3] = {0, 0, 0};
    uint16_t textureIndex = 0;
    int32_t twoSided = 0;
    // Version 2.1 also writes just the first, while later minors of version 2 write the whole
    // list.
    std::vector<int32_t> groups = {0};  // version 1 writes the first only
};

struct ModelFixtureTVert {
    // Left out of the file for version 1.1.
    uint32_t color = 0xFFFFFFFF;
    float u = 0, v = 0;
};

struct ModelFixtureKey {  // a 20-byte key: time and four floats
    int32_t time = 0;
    // Read as a quaternion x, y, z, w, the default is no rotation. Scale and position keys use the
    // same record, so a scale key left at its default starts with three zeros.
    float value[4] = {0, 0, 0, 1};
};

struct ModelFixtureBox {
    float size[3] = {1, 1, 1};
    float position[3] = {0, 0, 0};
    float rotation[3] = {0, 0, 0};
    int32_t flag = 0;
};

struct RsmFixtureNode {
    std::string name = "node";
    std::string parent;
    std::vector<int32_t> textureIndices;
    // Nine floats of an identity matrix, then three zeros.
    float matrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    float position[3] = {0, 0, 0};
    float angle = 0;
    float axis[3] = {0, 1, 0};
    float scale[3] = {1, 1, 1};
    std::vector<std::array<float, 3>> points;
    std::vector<ModelFixtureTVert> tverts;
    std::vector<ModelFixtureFace> faces;
    std::vector<ModelFixtureKey> rotKeys;
};

struct RsmFixture {
    uint8_t major = 1;
    uint8_t minor = 5;
    int32_t animLength = 0;
    int32_t shadeType = 2;
    uint8_t alpha = 255;
    std::vector<std::string> textures;
    std::string mainNode = "node";
    std::vector<RsmFixtureNode> nodes;
    std::vector<ModelFixtureBox> boxes;

    // A model of one node holding one triangle and one texture.
    static RsmFixture Triangle(uint8_t minor = 5);
    std::vector<uint8_t> Build() const;
};

struct Rsm2FixtureTexAnim {
    int32_t textureIndex = 0;
    struct Channel {
        int32_t type = 0;
        // Pairs of time and value, eight bytes each in the file, written in the order given
        // without sorting.
        std::vector<std::pair<int32_t, float>> keys;
    };
    std::vector<Channel> channels;
};

struct Rsm2FixtureNode {
    std::string name = "node";
    std::string parent;
    int32_t parentLength = -1;  // -1: the parent name's length
    std::vector<int32_t> textureIndices;    // versions 2.1 and 2.2
    std::vector<std::string> textureNames;  // version 2.3
    float transform[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    std::vector<std::array<float, 3>> points;
    std::vector<ModelFixtureTVert> tverts;
    std::vector<ModelFixtureFace> faces;
    int32_t faceLengthOverride = 0;  // non-zero: written as every face's length L
    std::vector<ModelFixtureKey> scaleKeys;
    std::vector<ModelFixtureKey> rotKeys;
    std::vector<ModelFixtureKey> posKeys;
    std::vector<Rsm2FixtureTexAnim> texAnims;  // version 2.3
};

struct Rsm2Fixture {
    uint8_t major = 2;
    uint8_t minor = 2;
    int32_t animLength = 0;
    int32_t shadeType = 2;
    uint8_t alpha = 255;
    float fps = 30.0f;
    std::vector<std::string> textures;  // versions 2.1 and 2.2
    // Written as given and not derived from the nodes, so renaming the root node means changing
    // its entry here too.
    std::vector<std::string> roots = {"node"};
    std::vector<Rsm2FixtureNode> nodes;
    std::vector<ModelFixtureBox> boxes;

    static Rsm2Fixture Triangle(uint8_t minor = 2);
    std::vector<uint8_t> Build() const;
};

struct RsxFixtureNode {
    std::string name = "node";
    std::string parent;
    std::vector<int32_t> textureIndices;
    int32_t vertexCount = 0;
    std::vector<std::array<float, 3>> vertices;  // vertexCount per frame, frame after frame
    int32_t tvertCount = 0;
    int32_t shared = 0;
    std::vector<ModelFixtureTVert> tverts;  // one array, or one per frame
    // Raw face records, copied to the file byte for byte; the caller lays out the 24 bytes.
    std::vector<std::array<uint8_t, 24>> faces;
    // The markers enclose the node: one comes before its name, the other after its faces. Either
    // can be changed to write a node whose markers do not match.
    uint32_t openMarker = 0x12345678;
    uint32_t closeMarker = 0x12345678;
};

struct RsxFixture {
    uint8_t major = 1;
    uint8_t minor = 3;
    float headerC = 2.0f;
    float headerD[3] = {3, 4, 5};
    int32_t headerE = 128;
    int32_t headerA = 7;
    // Goes into the header only; Build() does not repeat or check the vertices against it.
    int32_t frameCount = 1;
    int32_t headerB = 9;
    std::vector<std::string> textures;
    std::string mainNode = "node";
    std::vector<RsxFixtureNode> nodes;

    std::vector<uint8_t> Build() const;
};
