#pragma once
// How many processors the program may run on: the ones its affinity mask
// allows (a program started pinned to some cores gets those), else what the
// machine has, at least 1.

namespace platform {

int UsableProcessorCount();

}  // namespace platform
