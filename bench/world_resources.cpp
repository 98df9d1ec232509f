// Loading the ground files of a large map, and computing model normals
// (which must grow linearly with the faces).
#include <benchmark/benchmark.h>

#include <vector>

#include "3dlib/mesh.h"
#include "resource/attr.h"
#include "resource/gndres.h"
#include "support/worldfiles.h"

static void BM_LoadGround400(benchmark::State& state) {
    const std::vector<uint8_t> file = GndFixture::Grid(400, 400, 9).Build();
    for (auto _ : state) {
        CGndRes gnd;
        benchmark::DoNotOptimize(gnd.Parse(file));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
// No reference: the time to load the ground file of a 400 x 400 map.
BENCHMARK(BM_LoadGround400)->Unit(benchmark::kMillisecond);

static void BM_LoadAttributes400(benchmark::State& state) {
    const std::vector<uint8_t> file = GatFixture::Flat(400, 400).Build();
    for (auto _ : state) {
        C3dAttr attr;
        benchmark::DoNotOptimize(attr.Parse(file));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
// No reference: the time to load the attribute file of a 400 x 400 map.
BENCHMARK(BM_LoadAttributes400)->Unit(benchmark::kMillisecond);

// A strip of triangles over a grid of points, all in one smoothing group:
// every inner point is shared by six faces.
static C3dMesh GridMesh(int faces) {
    C3dMesh mesh;
    const int columns = 50;
    const int rows = faces / (2 * columns) + 1;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            mesh.points.push_back({static_cast<float>(c), static_cast<float>((r * 7 + c * 3) % 5), static_cast<float>(r)});
    for (int r = 0; r < rows && static_cast<int>(mesh.faces.size()) < faces; ++r)
        for (int c = 0; c < columns && static_cast<int>(mesh.faces.size()) < faces; ++c) {
            const auto p = [&](int rr, int cc) { return static_cast<uint16_t>(rr * (columns + 1) + cc); };
            C3dFace a, b;
            a.vertex[0] = p(r, c), a.vertex[1] = p(r, c + 1), a.vertex[2] = p(r + 1, c);
            b.vertex[0] = p(r, c + 1), b.vertex[1] = p(r + 1, c + 1), b.vertex[2] = p(r + 1, c);
            a.smoothGroups = b.smoothGroups = {1};
            mesh.faces.push_back(a);
            mesh.faces.push_back(b);
        }
    mesh.faces.resize(static_cast<size_t>(faces));
    return mesh;
}

static void BM_MeshNormals(benchmark::State& state) {
    C3dMesh mesh = GridMesh(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        mesh.ComputeNormals();
        benchmark::DoNotOptimize(mesh.cornerNormals.data());
    }
    state.SetComplexityN(state.range(0));
}
// No reference: the normals' time over the face count; the complexity fit
// says whether it grows linearly (oN) as it must.
BENCHMARK(BM_MeshNormals)->RangeMultiplier(2)->Range(1250, 20000)->Complexity(benchmark::oN);
