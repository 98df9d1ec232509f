#pragma once
// The one cache from character id to name. A look-up never waits: a name
// that is not held gives the placeholder text (message 581) at once and puts
// the id on the request queue.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>

struct PlayerNameEntry {
    std::string name;
    uint32_t updateTime = 0;  // the millisecond clock when the name was stored
};

class CPlayerNameDictionary {
public:
    // A stored name older than this is asked for again.
    static constexpr uint32_t kRefreshAge = 600000;

    static bool CreateInstance();
    static void DestroyInstance();
    static CPlayerNameDictionary* GetInstance();

    virtual ~CPlayerNameDictionary() = default;

    // The name, or the placeholder text when none is held (the id is then
    // queued); an old name is returned and queued for a refresh.
    std::string GetName(uint32_t id);
    void SetName(uint32_t id, const std::string& name);
    // Queues an id once.
    void RequestName(uint32_t id);
    bool HasName(uint32_t id) const;
    // Once per game-mode frame: at most one name request (0x0369) for the
    // first queued id that is neither held fresh nor asked for within 10 s.
    void Process();
    void Clear();

    const std::deque<uint32_t>& GetPendingIds() const { return pendingIds; }
    size_t GetNameCount() const { return names.size(); }

    // The dictionary is a cache: packets that bring ever new characters
    // would grow it without end, so at this many names it is emptied before
    // the next new one (names still wanted are asked for again).
    static constexpr size_t kMaxNames = 16384;
    // Ids waiting for a request (one leaves a frame); further ones are not
    // queued until there is room (they are queued again when asked for again).
    static constexpr size_t kMaxPendingIds = 1024;

private:
    CPlayerNameDictionary() = default;

    bool initialised = true;
    std::map<uint32_t, PlayerNameEntry> names;
    std::deque<uint32_t> pendingIds;
    std::deque<std::pair<uint32_t, uint32_t>> sentRequests;  // id, send time
};

// The dictionary's name for a character id; the placeholder text (message
// 581) when there is no dictionary or it holds no name.
std::string GetPlayerName(uint32_t id);
