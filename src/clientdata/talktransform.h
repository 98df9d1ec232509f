#pragma once
// The name transform of the talk and monster documents: for the home service
// every looked-up name and every text taken out of them has its letters
// mirrored (the transform is its own inverse); other services use them as
// they stand. Always applied to the client's own copy.
#include <string>

std::string TalkTableName(std::string name);
