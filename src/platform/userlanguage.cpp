/*
 * Picks a language id from the first locale variable that is set and not empty, comparing only its
 * first two letters with a fixed table and falling back to English.
 */
#include "platform/userlanguage.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace platform {

uint16_t UserDefaultLangID() {
    const char* locale = nullptr;
    // An empty variable counts as unset, so LC_ALL="" with LANG=fr_FR.UTF-8 gives French, 0x0C.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (!locale) return 0x09;
    struct Entry {
        const char* code;
        uint16_t id;
    };
    static constexpr Entry kLanguages[] = {
        {"ar", 0x01}, {"bg", 0x02}, {"zh", 0x04}, {"cs", 0x05}, {"de", 0x07}, {"el", 0x08}, {"en", 0x09},
        {"es", 0x0A}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12},
        {"pl", 0x15}, {"pt", 0x16}, {"ru", 0x19}, {"th", 0x1E}, {"tr", 0x1F}, {"vi", 0x2A},
    };
    for (const Entry& e : kLanguages) {
        // Region and encoding play no part: de_AT.UTF-8 matches "de". The locale "C" matches no
        // entry.
        if (std::strncmp(locale, e.code, 2) == 0) return e.id;
    }
    return 0x09;
}

}  // namespace platform
