// A skinned model of 10,000 triangles deformed, projected and shaded as the
// 3D model actors draw it each frame, against a plain 4 x 4 matrix loop over
// the same corners.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "actor/grannyactor.h"
#include "base/filemgr.h"
#include "platform/path.h"
#include "resource/grannymodelres.h"
#include "support/gltf_writer.h"
#include "support/recording_renderer.h"
#include "support/temp_dir.h"

namespace {

// A grid of 101 x 51 corners: 100 x 50 cells of two triangles each.
constexpr int kColumns = 101;
constexpr int kRows = 51;

std::string GridModel() {
    GltfWriter w;
    const int root = w.AddNode("root");
    const int arm = w.AddNode("arm", root, {0, 1, 0});
    const int skin = w.AddNode("skin", root);
    std::vector<GltfWriter::Vec3> positions;
    std::vector<std::array<uint16_t, 4>> joints;
    std::vector<std::array<float, 4>> weights;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            positions.push_back({static_cast<float>(c) * 0.1f, static_cast<float>(r) * 0.1f, 0.0f});
            const float t = static_cast<float>(r) / static_cast<float>(kRows - 1);
            joints.push_back({0, 1, 0, 0});
            weights.push_back({1.0f - t, t, 0.0f, 0.0f});
        }
    }
    std::vector<uint16_t> indices;
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            const auto at = [](int row, int column) { return static_cast<uint16_t>(row * kColumns + column); };
            indices.insert(indices.end(), {at(r, c), at(r, c + 1), at(r + 1, c)});
            indices.insert(indices.end(), {at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)});
        }
    }
    const int material = w.AddMaterial("skin", w.AddTexture("skin.tga", 1, 1, 4, {200, 100, 50, 255}));
    w.AddSkinnedMesh(skin, "grid", {root, arm}, positions, joints, weights, indices, material);
    return w.ToGlb();
}

struct GridScene {
    GridScene() {
        platform::ClearPathCache();
        CFileMgr::Instance().RemoveAllPaks();
        CFileMgr::Instance().SetReadFolder(false);
        CTexMgr::CreateInstance();
        dir.Write("data/model/3dmob/grid_3.gr2", GridModel());
        platform::ClearPathCache();
        loaded = model.Load("model\\3dmob\\grid_3.gr2");
        if (loaded) {
            instance = platform::GrannyInstantiateModel(model.GetFirstModel());
            buffers.Build(model);
        }
        modelMatrix.MakeTranslate(0.0f, 0.0f, 50.0f);
        shade.light = {0.0f, -1.0f, 0.0f};
        shade.base = 127.0f;
        shade.range = 128.0f;
    }
    ~GridScene() {
        buffers.Clear();
        if (instance) platform::GrannyFreeModelInstance(instance);
        CTexMgr::DestroyInstance();
    }

    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    ScopedRecordingRenderer renderer{640, 480};
    C3dGrannyModelRes model;
    bool loaded = false;
    platform::GrannyModelInstance* instance = nullptr;
    GrannyMeshBuffers buffers;
    C3dMatrix modelMatrix;
    GrannyMeshBuffers::Shade shade;
};

void BM_GrannyModelDeformProjectShade(benchmark::State& state) {
    GridScene scene;
    if (!scene.loaded) {
        state.SkipWithError("the grid model did not load");
        return;
    }
    float clock = 0.0f;
    for (auto _ : state) {
        clock += 0.016f;
        const platform::GrannyWorldPose* pose = scene.model.UpdatePose(clock, scene.instance);
        scene.buffers.Draw(scene.model, pose, scene.modelMatrix, C3dMatrix::Identity(), scene.shade, false, nullptr);
        scene.renderer->ResetLists();
    }
    state.SetItemsProcessed(state.iterations() * (kColumns - 1) * (kRows - 1) * 2);
}
// Read against BM_Plain4x4OverTheSameCorners: this time over its time is the
// model's deformation, projection and shading in one plain matrix product per
// corner; 1 would say the model costs no more than that product.
BENCHMARK(BM_GrannyModelDeformProjectShade)->Unit(benchmark::kMicrosecond);

// The reference: every corner of the same triangles through one 4 x 4 matrix.
void BM_Plain4x4OverTheSameCorners(benchmark::State& state) {
    std::vector<std::array<float, 3>> corners;
    for (int r = 0; r + 1 < kRows; ++r)
        for (int c = 0; c + 1 < kColumns; ++c)
            for (int k = 0; k < 6; ++k)
                corners.push_back({static_cast<float>(c + (k == 1 || k == 3 || k == 4)) * 0.1f,
                                   static_cast<float>(r + (k >= 2 && k != 3)) * 0.1f, 0.0f});
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 50, 1};
    std::vector<std::array<float, 4>> out(corners.size());
    for (auto _ : state) {
        for (size_t i = 0; i < corners.size(); ++i) {
            const auto& p = corners[i];
            for (int j = 0; j < 4; ++j) out[i][j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kColumns - 1) * (kRows - 1) * 2);
}
// The reference of BM_GrannyModelDeformProjectShade: no ratio of its own,
// every corner through one 4 x 4 matrix.
BENCHMARK(BM_Plain4x4OverTheSameCorners)->Unit(benchmark::kMicrosecond);

}  // namespace
