#pragma once
// Overhead marks, auras and layered rings: the classic effects that set up
// one textured shape (rarely two or three) on a fixed frame and leave the
// rest to it — status marks over the head, sleep and melody notes, gems and
// cards, success and failure marks, auras and halos, the staged soul and
// asura layers, waterfalls, shock waves, dust and torch flames.
#include <cstdint>
#include <optional>
#include <span>

class CTevEffect;
enum class EffectRoutine : uint16_t;

namespace tevroutines {

// One overhead status mark of the texture in a variant's look.
struct StatusMark {
    int16_t effectId;
    const char* texture;
    int8_t variant;
};
// The marks an effect id puts over its owner, in the order they are made
// (empty for an id without marks).
std::span<const StatusMark> StatusMarksOf(int32_t effectId);
// One mark: on the first frame, the shape at the owner with the variant's
// rise, height, style and turn.
void ProcessEffectGroup348(CTevEffect& effect, const char* texture, int32_t variant);

void ProcessEffect503(CTevEffect& effect);
void ProcessEffect328(CTevEffect& effect, int32_t variant);
void ProcessEffect726(CTevEffect& effect, const char* texture);
void ProcessEffect557(CTevEffect& effect, int32_t a, int32_t b);
void ProcessEffect517(CTevEffect& effect, const char* texture);
void ProcessEffect242(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect280(CTevEffect& effect, const char* texture, int32_t size);
void ProcessEffect318(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffectGroup278(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect283(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect277(CTevEffect& effect, const char* texture, int32_t variant);
void ProcessEffect665(CTevEffect& effect);
void ProcessEffect340(CTevEffect& effect, const char* texture);
void ProcessEffect300(CTevEffect& effect, int32_t turn);
void ProcessEffect703(CTevEffect& effect, const char* texture, int32_t code);
// Endless: started over from outside by the frame 99999998.
void ProcessEffect757(CTevEffect& effect, const char* texture, int32_t code);
void ProcessEffect347(CTevEffect& effect, const char* texture, int32_t silent);
void ProcessEffect418(CTevEffect& effect, int32_t count, int32_t mode);
void ProcessEffect689(CTevEffect& effect, int32_t variant);

// One call of a row's routine of this family with the row's arguments;
// nothing for a routine of another family.
std::optional<bool> RunStatusMarkRoutine(CTevEffect& effect, EffectRoutine routine, int32_t firstArg,
                                         int32_t secondArg, const char* text);

}  // namespace tevroutines
