// A map server sending chat lines at full speed. The real program stands on
// the sample map, drawn by OpenGL (run under Xvfb with Mesa's software
// renderer), every frame drawn; another character stands beside the player.
// The map server sends that character's public lines, 20,000 a second, or
// (argument 0) as fast as the client's end takes them, every tenth with a
// map link, in turns of a second with quiet turns of a second between: each
// line goes through the connection and the real packet dispatcher into the
// chat window's history and the speaker's balloon. The frame time in the
// flood's turns reads against the frame time in the quiet turns of the same
// run; the ratio is flood over quiet, 1 would say the flood costs the frame
// nothing (the frames are paced at 60 a second, so the main thread's CPU a
// frame and its ratio are given beside). The first quarter second of a turn
// is not counted, nor a quiet frame before the history shows the last line
// sent (what the flood left in the buffers is taken first).
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 bench_all --benchmark_filter=ChatFlood
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "3dlib/world.h"
#include "app/client.h"
#include "base/bytewriter.h"
#include "base/clientinfo.h"
#include "gamemode/actorappearlayouts.h"
#include "gamemode/gamemode.h"
#include "platform/clock.h"
#include "platform/repeatframe.h"
#include "sampleroad.h"
#include "support/appearpacket.h"
#include "support/client_run.h"
#include "ui/controls/tagmgr.h"
#include "ui/controls/uichathisbox.h"
#include "ui/windows/uinewchatwnd.h"

namespace {

constexpr int64_t kLinesPerSecond = 20000;
// Lines sent in one write at most: a flood that fell behind catches up in
// writes of this many, one at full speed sends writes of this many.
constexpr int64_t kMostLinesAWrite = 500;
// Quiet and flood turns by pairs, quiet first.
constexpr int kTurnPairs = 6;
constexpr double kTurnSeconds = 1.0;
constexpr double kTurnSettleSeconds = 0.25;
constexpr int kLinksEvery = 10;
// The speaker, one cell east of the player.
constexpr uint32_t kSpeakerAid = 2000101;
constexpr uint32_t kSpeakerGid = 150101;
constexpr const char* kSpeakerName = "Ann";
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Line n: "Ann : <n> ..." (every tenth with a map link), as 0x008D.
void AppendChatLine(testsupport::Bytes& out, int64_t n) {
    std::string text = std::string(kSpeakerName) + " : " + std::to_string(n) + " the north gate at dusk";
    if (n % kLinksEvery == 0) text += " " + CTagMgr::MakeNaviLink(sample::kMapName, 25, 30);
    ByteWriter w;
    w.U16(0x008D).U16(static_cast<uint16_t>(8 + text.size())).U32(kSpeakerAid).Bytes(text);
    const testsupport::Bytes packet = w.Take();
    out.insert(out.end(), packet.begin(), packet.end());
}

// The map server's sending thread: while flooding, lines numbered on from 1
// at `perSecond` since the turn began (0: without pause); a write the
// client's side does not take at once holds the thread, so a client that
// falls behind sets the pace.
class ChatFlooder {
public:
    ChatFlooder(testsupport::LoopbackServer& map, int64_t perSecond)
        : map_(map), perSecond_(perSecond), thread_([this] { Run(); }) {}
    ~ChatFlooder() {
        stop_ = true;
        thread_.join();
    }
    ChatFlooder(const ChatFlooder&) = delete;
    ChatFlooder& operator=(const ChatFlooder&) = delete;

    void SetFlooding(bool on) { flooding_ = on; }
    int64_t Sent() const { return sent_; }

private:
    void Run() {
        bool was = false;
        Clock::time_point turnStart;
        int64_t sentThisTurn = 0;
        testsupport::Bytes bytes;
        while (!stop_) {
            const bool on = flooding_;
            if (on != was) {
                was = on;
                turnStart = Clock::now();
                sentThisTurn = 0;
            }
            const int64_t due = !on ? 0
                                : perSecond_ == 0
                                    ? kMostLinesAWrite
                                    : static_cast<int64_t>(Seconds(Clock::now() - turnStart) * static_cast<double>(perSecond_)) -
                                          sentThisTurn;
            if (due <= 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(500));
                continue;
            }
            const int64_t n = std::min(due, kMostLinesAWrite);
            bytes.clear();
            for (int64_t i = 1; i <= n; ++i) AppendChatLine(bytes, sent_ + i);
            if (!map_.Send(bytes)) return;
            sent_ += n;
            sentThisTurn += n;
        }
    }

    testsupport::LoopbackServer& map_;
    const int64_t perSecond_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> flooding_{false};
    std::atomic<int64_t> sent_{0};
    std::thread thread_;
};

CWorld* FieldWorld() {
    CModeMgr* modes = InstanceCModeMgr();
    CGameMode* game = modes ? modes->GetGameMode() : nullptr;
    return game && game->m_world && game->m_world->m_player ? game->m_world : nullptr;
}

UIChatHisBox* ChatHistory() {
    UIWindowMgr* windows = InstanceUIWindowMgr();
    auto* chat = windows ? dynamic_cast<UINewChatWnd*>(windows->GetWindow(UINewChatWnd::kWindowId)) : nullptr;
    return chat && !chat->GetTabBoxes().empty() ? chat->GetTabBoxes().front() : nullptr;
}

// The number of the newest line the history shows (0 for none).
int64_t NewestShownLine(const UIChatHisBox& history) {
    const std::string prefix = std::string(kSpeakerName) + " : ";
    for (int32_t row = history.GetItemCount() - 1; row >= 0; --row) {
        const std::string& text = history.GetItem(row);
        if (text.rfind(prefix, 0) == 0) return std::atoll(text.c_str() + prefix.size());
    }
    return 0;
}

// Frame times by turn, taken once a frame from the program's pump. A quiet
// turn's second starts once the history shows the last line sent.
struct FloodSample {
    struct Turns {
        int frames = 0;
        double wall = 0, cpu = 0, longest = 0;
    };

    // True once every turn has run.
    bool Tick(ChatFlooder& flooder, UIChatHisBox* history) {
        const Clock::time_point now = Clock::now();
        const double cpu = ThreadCpuSeconds();
        const double wall = Seconds(now - last);
        const double frameCpu = cpu - lastCpu;
        last = now;
        lastCpu = cpu;
        if (frames++ == 0) {
            turnStart = now;
            return false;
        }
        const bool flood = turn % 2 == 1;
        if (!flood && !drained) {
            drained = !history || NewestShownLine(*history) >= flooder.Sent();
            if (!drained) return false;
            drainSeconds += Seconds(now - turnStart);
            turnStart = now;
            return false;
        }
        const double in = Seconds(now - turnStart);
        if (in >= kTurnSeconds) {
            // The next turn; the frame that crossed into it is counted in neither.
            if (flood && history) taken += NewestShownLine(*history) - sentBefore;
            sentBefore = flooder.Sent();
            if (++turn >= 2 * kTurnPairs) {
                flooder.SetFlooding(false);
                return true;
            }
            flooder.SetFlooding(turn % 2 == 1);
            drained = turn % 2 == 1;
            turnStart = now;
            return false;
        }
        if (in < kTurnSettleSeconds) return false;
        Turns& into = flood ? floodTurns : quietTurns;
        ++into.frames;
        into.wall += wall;
        into.cpu += frameCpu;
        into.longest = std::max(into.longest, wall);
        return false;
    }

    int frames = 0;
    int turn = 0;
    Clock::time_point last = Clock::now(), turnStart;
    double lastCpu = ThreadCpuSeconds();
    bool drained = true;
    double drainSeconds = 0;
    // The lines sent before the flood's turn, and those the history showed by
    // the ends of the flood's turns.
    int64_t sentBefore = 0, taken = 0;
    Turns floodTurns, quietTurns;
};

// Walks onto the sample map, brings the speaker, then runs the turns; empty
// when the road ran through, else where it stopped.
std::string FloodRoad(FloodSample& sample, int64_t perSecond, int64_t& sent) {
    ClientRun run;
    testsupport::LoginServers servers;
    testsupport::LoopbackServer alternative;
    const int32_t savedPort = g_secondPort;
    g_secondPort = alternative.Port();
    if (!sample::WriteSampleWorld(run.dir.Path(), servers.account.Port())) {
        g_secondPort = savedPort;
        return "cannot write the sample world";
    }
    sampleroad::ScriptSampleServers(servers, alternative);

    ScenarioDriver road(std::chrono::seconds(60));
    road.Then("the login window waits", [] { return sampleroad::LoginWindow() != nullptr; },
              [] { ScenarioDriver::TypeKeys(sample::kAccount); });
    sampleroad::AddStepsFromTypedIdToMap(road);
    auto onField = std::make_shared<Clock::time_point>();
    road.Then("the player stands on the map", [] { return FieldWorld() != nullptr; },
              [onField] { *onField = Clock::now(); });
    road.Then("the map has settled for a second", [onField] { return Clock::now() - *onField > std::chrono::seconds(1); },
              [&servers] {
                  const ActorAppearFields speaker = testsupport::PlayerAppearFields(
                      kSpeakerAid, kSpeakerGid, sample::kStartX + 1, sample::kStartY, kSpeakerName);
                  servers.map.Send(testsupport::BuildAppearPacket(0x09FF, speaker));
              });
    road.Then("the speaker stands beside the player and the chat window shows",
              [] { return FieldWorld() && FieldWorld()->GetGameActorByAID(kSpeakerAid) && ChatHistory(); }, [] {});
    std::unique_ptr<ChatFlooder> flooder;
    road.Then("the map server floods by turns",
              [&] {
                  if (!flooder) flooder = std::make_unique<ChatFlooder>(servers.map, perSecond);
                  return sample.Tick(*flooder, ChatHistory());
              },
              [] { ScenarioDriver::CloseWindow(); });
    road.Install();
    const int code = RunClient("");
    g_secondPort = savedPort;
    if (flooder) sent = flooder->Sent();
    // The flooder may be held in a write: the client's end is closed by now.
    flooder.reset();
    if (code != 0 || !road.Finished()) return "the road stopped at: " + road.Waiting();
    return {};
}

void BM_ChatFloodFrameAgainstQuietFrame(benchmark::State& state) {
    for (auto _ : state) {
        FloodSample sample;
        int64_t sent = 0;
        platform::SetRepeatedFramesKept(false);
        const std::string stopped = FloodRoad(sample, state.range(0), sent);
        platform::SetRepeatedFramesKept(true);
        if (!stopped.empty()) {
            state.SkipWithError(stopped.c_str());
            break;
        }
        const FloodSample::Turns& flood = sample.floodTurns;
        const FloodSample::Turns& quiet = sample.quietTurns;
        if (flood.frames == 0 || quiet.frames == 0) {
            state.SkipWithError("a kind of turn counted no frame");
            break;
        }
        const double floodMs = flood.wall / flood.frames * 1000.0;
        const double quietMs = quiet.wall / quiet.frames * 1000.0;
        state.counters["flood_frame_ms"] = floodMs;
        state.counters["quiet_frame_ms"] = quietMs;
        state.counters["ratio"] = floodMs / quietMs;
        state.counters["flood_cpu_ms"] = flood.cpu / flood.frames * 1000.0;
        state.counters["quiet_cpu_ms"] = quiet.cpu / quiet.frames * 1000.0;
        if (quiet.cpu > 0) state.counters["cpu_ratio"] = (flood.cpu / flood.frames) / (quiet.cpu / quiet.frames);
        state.counters["flood_longest_frame_ms"] = flood.longest * 1000.0;
        state.counters["quiet_longest_frame_ms"] = quiet.longest * 1000.0;
        state.counters["flood_frames"] = flood.frames;
        state.counters["quiet_frames"] = quiet.frames;
        // The lines sent over the flood's seconds (those still in the buffers
        // when a turn ended among them), and those the client had taken.
        state.counters["sent_per_s"] = static_cast<double>(sent) / (kTurnPairs * kTurnSeconds);
        state.counters["taken_per_s"] = static_cast<double>(sample.taken) / (kTurnPairs * kTurnSeconds);
        // How long a quiet turn waited for the flood's last line, on average.
        state.counters["drain_ms"] = sample.drainSeconds / kTurnPairs * 1000.0;
    }
}
// Ratio: the frame time while 20,000 chat lines a second arrive (argument
// 20000), or while they arrive as fast as the client takes them (0), over the
// frame time of the same program without them; at most 1.5 is the aim.
BENCHMARK(BM_ChatFloodFrameAgainstQuietFrame)->Arg(kLinesPerSecond)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
