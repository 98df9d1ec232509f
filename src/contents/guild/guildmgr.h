#pragma once
// The guild table as far as emblems go: the emblem version of every guild the
// client has heard of, the emblem file names, the queue of emblem downloads
// (at most one started per frame, none repeated within a minute), received
// emblems stored as files, and the emblem files that turned out unusable.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "resource/emblemres.h"

// One entry of the guild table.
class CGuild {
public:
    virtual ~CGuild() = default;
    // The emblem version the server last reported; 0 or less: no emblem.
    int32_t emblemVersion = 0;
};

// The emblem download requests: a key waits in `pending` once, and a key
// that was sent stays in `recent` for a minute, during which it is not sent
// again.
class CGuildEmblemReqBundle {
public:
    static constexpr uint32_t kRepeatDelayMs = 60000;
    // The most keys that wait. One download starts a frame, so this many
    // are some four seconds of downloads, and a map shows far fewer guilds
    // at once; a server that keeps changing the versions of the guilds in
    // view would otherwise add keys faster than they are sent. A request
    // past it is not queued: the emblem asks again when it is next drawn.
    static constexpr size_t kMaxPending = 256;

    virtual ~CGuildEmblemReqBundle() = default;

    // Queues the key unless the same key already waits or the queue is full.
    void AddRequest(uint32_t guildId, int32_t version);
    // Once per frame: forgets the sent keys older than a minute, then starts
    // the download of the first waiting key that was not sent within it (a
    // guild id of 0 is dropped without a download).
    void Process();

    size_t PendingCount() const { return pending.size(); }
    size_t RecentCount() const { return recent.size(); }

private:
    struct Key {
        uint32_t guildId;
        int32_t version;
    };
    struct Sent {
        uint32_t guildId;
        int32_t version;
        uint32_t time;
    };
    std::deque<Key> pending;
    // At most one a frame for a minute.
    std::deque<Sent> recent;
};

class CGuildMgr {
public:
    // The largest emblem in bytes; the compress and uncompress buffers hold
    // 1.2 times as much.
    static constexpr uint32_t kMaxEmblemSize = CEmblemRes::kDefaultMaxSize;
    // Packet 0x0B36's parts.
    enum EmblemPiece : uint16_t { kPieceStart = 0, kPieceData = 1, kPieceEnd = 2 };

    static bool CreateInstance();
    static void DestroyInstance();
    virtual ~CGuildMgr();

    // The file-name part of the path (after its last backslash) is in the set.
    bool IsFailedEmblem(const std::string& path) const;
    void AddFailedEmblem(const std::string& path);
    // The most unusable emblem files remembered. Each name is of a guild and
    // a version, which a server may make up without end; a few a frame are
    // looked up. When full, the name remembered first is forgotten: at worst
    // that emblem is loaded, or asked for, once more.
    static constexpr size_t kMaxFailedEmblems = 1024;
    size_t FailedEmblemCount() const;

    // The most guilds whose emblem versions are kept: far more than a map
    // shows, so that packets naming ever new guilds cannot grow the map
    // without end; a further guild's version is not recorded (its emblem
    // is not shown) while the map is full.
    static constexpr size_t kMaxGuilds = 8192;
    // The emblem version last recorded for a guild (0 when none).
    void SetEmblemVersion(int32_t guildId, int32_t version);
    size_t GuildCount() const;
    int32_t GetEmblemVersion(int32_t guildId) const;
    // Forgets every guild heard of (a new log-in starts with none).
    void ClearGuilds();

    // "<server>_<guild id>_<version + 2147483647>.ebm", the numbers unsigned.
    std::string MakeEmblemFileName(uint32_t guildId, int32_t version) const;
    // The emblem resource name of a guild, empty while it has no emblem. When
    // the emblem file cannot be loaded its download is queued (never while a
    // replay plays back); the name is given all the same.
    std::string GetEmblemName(int32_t guildId);
    // Once per game frame: at most one emblem download starts.
    void ProcessRequests();
    // Compresses a received emblem and writes it as the guild's only emblem
    // file; an emblem that cannot be compressed is remembered as failed.
    void SaveEmblem(const uint8_t* bytes, size_t length, int32_t guildId, int32_t version);
    // One part of packet 0x0B36: a start names the emblem being received, data
    // parts of that emblem are collected, its end stores it and refreshes the
    // emblems on show. Parts of another emblem are ignored.
    void ReceiveEmblemPiece(uint16_t kind, uint32_t guildId, uint32_t version, std::span<const uint8_t> data);
    // Makes the shown emblems of the guild redraw: the game mode's emblem
    // windows and the guild information tab.
    static void RefreshGuildEmblem(int32_t guildId);

    uint32_t maxEmblemSize = kMaxEmblemSize;

    size_t PendingRequests() const;
    const std::vector<uint8_t>& IncomingData() const { return incomingData; }

private:
    CGuildMgr() = default;
    // The compress buffer: 1.2 times the largest emblem.
    size_t CompressCapacity() const { return static_cast<size_t>(static_cast<double>(maxEmblemSize) * 1.2); }

    bool ready = false;
    // Emblems load on the main thread and on the world's loading thread.
    mutable std::mutex m_lock;
    std::map<uint32_t, CGuild> guilds;
    std::unique_ptr<CGuildEmblemReqBundle> reqBundle;
    std::set<std::string> failedEmblems;
    // The failed names in the order they came, the oldest first.
    std::deque<std::string> failedOrder;
    // Parts count only after a first part named the emblem.
    bool incomingBegun = false;
    int32_t incomingGuildId = 0;
    int32_t incomingVersion = 0;
    std::vector<uint8_t> incomingData;
    // More bytes arrived for the emblem than any emblem may have.
    bool incomingTooLarge = false;
};

extern CGuildMgr* g_guildMgr;
