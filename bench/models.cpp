// Model instances per frame: projecting and queueing 100,000 model points
// and faces (ten nodes of 10,000 each, one run of faces per texture),
// animating nodes whose rotation tracks interpolate between two keys, and the
// camera's frame over an animated model that spans 1, 4 or 16 leaves of the
// quad tree (a model is animated once a frame however many leaves hold it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/instance.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "3dlib/trig.h"
#include "3dlib/view.h"
#include "3dlib/world.h"
#include "3dlib/worldtree_fixture.h"
#include "support/modelres_builder.h"
#include "support/recording_renderer.h"

namespace {

constexpr int kNodes = 10;
constexpr int kSide = 100;  // points per node: kSide x kSide
constexpr int kFacesPerNode = 10000;

// A kSide x kSide grid of points in the node's plane and 10,000 faces over
// it, alternately wound, in four runs of one texture each.
std::unique_ptr<C3dMesh> GridMesh(float z) {
    std::vector<C3dVector> points;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            points.push_back({static_cast<float>(x - kSide / 2), static_cast<float>(y - kSide / 2), z});
    std::vector<C3dFace> faces;
    for (int i = 0; i < kFacesPerNode; ++i) {
        const int cell = i / 2 % ((kSide - 1) * (kSide - 1));
        const auto a = static_cast<uint16_t>(cell / (kSide - 1) * kSide + cell % (kSide - 1));
        const auto texture = static_cast<uint16_t>(i * 4 / kFacesPerNode);
        faces.push_back(i % 2 ? MakeModelFace(a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + kSide), texture)
                              : MakeModelFace(a, static_cast<uint16_t>(a + kSide), static_cast<uint16_t>(a + 1), texture));
    }
    return MakeModelMesh(std::move(points), std::move(faces));
}

struct Scene {
    ScopedRecordingRenderer renderer{1024, 768};
    std::vector<std::unique_ptr<CTexture>> textures;
    std::unique_ptr<C3dModelResV1> model = MakeModelResV1(1);
    C3dActorV1 instance;
    C3dMatrix view;

    Scene() {
        InitTrigTables();
        for (int i = 0; i < 4; ++i) textures.push_back(std::make_unique<CTexture>(64, 64, 0));
        C3dNodeRes* parent = nullptr;
        for (int n = 0; n < kNodes; ++n) {
            C3dNodeResV1& node = AddModelNodeV1(*model, "node" + std::to_string(n), parent, GridMesh(0));
            node.position = {0, 0, 1};  // each node a little behind its parent
            for (auto& t : textures) node.textures.push_back(t.get());
            parent = &node;
        }
        instance.SetPosition({0, 0, 0});
        instance.Create(model.get());
        instance.SetLight({0, 0, 1}, {1, 1, 1}, {0.3f, 0.3f, 0.3f});
        view.MakeTranslate(0, 0, 400);
    }
};

void BM_ModelFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.instance.Render(scene.view, true);
        benchmark::DoNotOptimize(scene.renderer->VertexArenaSize());
        scene.renderer->ResetLists();
    }
    state.SetItemsProcessed(state.iterations() * kNodes * kFacesPerNode);
    state.counters["points"] = kNodes * kSide * kSide;
    state.counters["faces"] = kNodes * kFacesPerNode;
}
// No reference: the time to project and queue 100,000 model points and faces,
// read against a 16.7 ms frame.
BENCHMARK(BM_ModelFrame)->Unit(benchmark::kMillisecond);

// One node's rotation per item: a version 2 model of 100 nodes in a chain,
// each with two rotation keys far apart, advanced to a new time each step.
// Appended rather than prefixed: GCC's release build warns falsely about a
// short literal put before a number's text.
std::string ChainNodeName(int n) {
    std::string name = "n";
    name += std::to_string(n);
    return name;
}

void BM_NodeSlerp(benchmark::State& state) {
    InitTrigTables();
    constexpr int kChain = 100;
    auto model = MakeModelResV2(0, 1000, 30.0f);
    C3dNodeRes* parent = nullptr;
    for (int n = 0; n < kChain; ++n) {
        C3dNodeResV2& node = AddModelNodeV2(*model, ChainNodeName(n), parent, nullptr);
        const float half = 0.5f * static_cast<float>(n % 7 + 1) * 0.3f;
        node.rotKeys = {C3dRotKey{0, {0, 0, 0, 1}}, C3dRotKey{1000, {0, std::sin(half), 0, std::cos(half)}}};
        parent = &node;
    }
    C3dActorV2 instance;
    instance.Create(model.get());
    double t = 0;
    for (auto _ : state) {
        t = t >= 30000 ? 0 : t + 17;
        instance.SetAnimTime(t);
        benchmark::DoNotOptimize(instance.m_roots[0]->m_animMatrix.m00);
    }
    state.SetItemsProcessed(state.iterations() * kChain);
}
// No reference: one node's rotation between two keys per item, read against
// the other model steps.
BENCHMARK(BM_NodeSlerp);

void BM_ModelAcrossLeaves(benchmark::State& state) {
    InitTrigTables();
    ScopedRecordingRenderer renderer{640, 480};
    constexpr int kChain = 100;
    auto model = MakeModelResV2(0, 1000, 30.0f);
    C3dNodeRes* parent = nullptr;
    for (int n = 0; n < kChain; ++n) {
        C3dNodeResV2& node = AddModelNodeV2(*model, ChainNodeName(n), parent, nullptr);
        node.rotKeys = {C3dRotKey{0, {0, 0, 0, 1}}, C3dRotKey{1000, {0, 0.3f, 0, 0.95393920f}}};
        parent = &node;
    }
    C3dActorV2 instance;
    instance.Create(model.get());
    instance.SetAnimSpeed(1.0f);
    instance.m_obb.centre = {0, 0, 0};
    instance.m_obb.halfExtent[0] = instance.m_obb.halfExtent[1] = instance.m_obb.halfExtent[2] = 5;

    CWorld world;
    CView view;
    view.ResetCamera();
    // High above, looking almost straight down, so that whole leaves fit in
    // the picture.
    view.m_rotation = view.m_targetRotation = 30.0f;
    view.m_latitude = view.m_targetLatitude = -85.0f;
    view.m_distance = view.m_targetDistance = 1200.0f;
    view.SetWorld(&world);
    world.m_rootNode.boxMin = {-1000, 0, -1000};
    world.m_rootNode.boxMax = {1000, 0, 1000};
    world.m_rootNode.Build(0);
    SetExtents(world.m_rootNode);
    view.BuildViewMatrix();
    // The model listed in as many leaves as asked, each wholly inside the
    // picture: the leaves the camera's own frustum finds fully visible, so
    // every leaf but the first meets a model already animated this frame.
    view.m_frustum.Build(renderer->m_cotAspect, renderer->m_cot, view.m_viewMatrix, &world.m_rootNode);
    const auto leaves = static_cast<size_t>(state.range(0));
    std::vector<CWorldTreeNode*> holding(view.m_frustum.fullyVisible.begin(),
                                         view.m_frustum.fullyVisible.begin() +
                                             static_cast<std::ptrdiff_t>(std::min(leaves, view.m_frustum.fullyVisible.size())));
    view.m_frustum.ClearLeaves();
    if (holding.size() < leaves) {
        state.SkipWithError("too few wholly visible leaves for the model");
        return;
    }
    for (CWorldTreeNode* leaf : holding) leaf->models.push_back(&instance);
    int32_t frame = 0;
    for (auto _ : state) {
        renderer->m_frameCounter = ++frame;
        view.OnProcess();
        renderer->ResetLists();
    }
    for (CWorldTreeNode* leaf : holding) leaf->models.clear();
    state.counters["leaves"] = static_cast<double>(holding.size());
}
// No reference: the camera's frame over a model in 1, 4 or 16 leaves; the
// times staying equal say the model is animated once a frame however many
// leaves hold it.
BENCHMARK(BM_ModelAcrossLeaves)->Arg(1)->Arg(4)->Arg(16);

}  // namespace
