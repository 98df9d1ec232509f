// A run of the sequence's values taken at once holds what as many
// ClientRand calls give, leaves the sequence where they leave it, and can be
// read from any offset.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/drawworker.h"
#include "base/random.h"

namespace {

std::vector<int> Draw(size_t n) {
    std::vector<int> values;
    for (size_t i = 0; i < n; ++i) values.push_back(ClientRand());
    return values;
}

std::vector<int> Read(ClientRandRun run) {
    std::vector<int> values;
    while (run.Size() > 0) values.push_back(run.Next());
    return values;
}

struct RunCase {
    uint32_t seed;
    size_t count;
};

class ClientRandRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(ClientRandRunTest, HoldsTheValuesOfAsManyDrawsAndMovesTheSequenceOnByThem) {
    const RunCase c = GetParam();
    ClientSrand(c.seed);
    const std::vector<int> drawn = Draw(c.count);
    const std::vector<int> after = Draw(8);

    ClientSrand(c.seed);
    const ClientRandRun run = TakeClientRands(c.count);
    EXPECT_EQ(run.Size(), c.count);
    EXPECT_EQ(Draw(8), after);
    EXPECT_EQ(Read(run), drawn);
    // Past its end a run gives 0.
    ClientRandRun spent = run.From(c.count);
    EXPECT_EQ(spent.Size(), 0u);
    EXPECT_EQ(spent.Next(), 0);

    // Read in chunks, each from its own offset, the run gives the same values.
    for (const size_t chunk : {size_t{1}, size_t{3}, size_t{64}, size_t{1000}}) {
        SCOPED_TRACE(chunk);
        std::vector<int> pieced;
        for (size_t k = 0; k < c.count; k += chunk) {
            ClientRandRun part = run.From(k);
            EXPECT_EQ(part.Size(), c.count - k);
            for (size_t i = k; i < k + chunk && i < c.count; ++i) pieced.push_back(part.Next());
        }
        EXPECT_EQ(pieced, drawn);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, ClientRandRunTest,
                         testing::Values(RunCase{1u, 0}, RunCase{1u, 1}, RunCase{77u, 2}, RunCase{0xFFFFFFFFu, 7},
                                         RunCase{12345u, 640}, RunCase{9u, 100003}));

// Runs taken one after another, with single draws between them, take the
// sequence's values in that order.
TEST(ClientRandRunOrder, RunsAndDrawsTakeTheSequenceInTheirOrder) {
    ClientSrand(4242u);
    const std::vector<int> drawn = Draw(1 + 5 + 1 + 300 + 1);
    ClientSrand(4242u);
    std::vector<int> taken{ClientRand()};
    const ClientRandRun first = TakeClientRands(5);
    taken.push_back(ClientRand());
    const ClientRandRun second = TakeClientRands(300);
    taken.push_back(ClientRand());
    std::vector<int> expected = {drawn[0], drawn[6], drawn[307]};
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(Read(first), std::vector<int>(drawn.begin() + 1, drawn.begin() + 6));
    EXPECT_EQ(Read(second), std::vector<int>(drawn.begin() + 7, drawn.begin() + 307));
}

// On a draw worker a run is refused as ClientRand is: the sequence stays,
// the run holds 0s, and the refusal is noted.
TEST(ClientRandRunOrder, AWorkerGetsZerosAndLeavesTheSequence) {
    ClientSrand(99u);
    const std::vector<int> drawn = Draw(4);
    ClientSrand(99u);
    draw_worker::Bind(0);
    const ClientRandRun run = TakeClientRands(3);
    EXPECT_TRUE(draw_worker::Refused());
    draw_worker::Bind(-1);
    EXPECT_EQ(Read(run), std::vector<int>(3, 0));
    EXPECT_EQ(Read(run.From(1)), std::vector<int>(2, 0));
    EXPECT_EQ(Draw(4), drawn);
}

}  // namespace
