#pragma once
// The sample world: a small but complete data set written by our own code, so
// the client can be tried without the game's data. tools/makesampledata writes
// it into a folder for the README's first command; the scenario test writes it
// into a temporary folder with a port of its own.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/sample_setup.h"

namespace sample {

// Writes the sample world into `folder` (made when missing): "data.vrf", the
// loose files beside it and a recorded replay. The client configuration's one
// connection is 127.0.0.1 at `loginPort`, the account-linked settings'
// web service at `accountDataPort` (0: the sample server's own port beside
// the login port), the web pages (the social link's) on port 3000 of
// `pagesHost`. Answers false, with the reason in *error when given, when
// something cannot be written.
bool WriteSampleWorld(const std::filesystem::path& folder, uint16_t loginPort = kLoginPort,
                      std::string* error = nullptr, uint16_t accountDataPort = 0,
                      const std::string& pagesHost = kHost);

// Whether a shown text holds the sample message table's stand-in for a
// message it has no text for ("Message " and the number).
bool IsPlaceholderText(std::string_view text);

// The sample message table's text of a message id (its stand-in when it has
// none), as the client reads it from the sample world.
std::string SampleMessageText(int id);

}  // namespace sample
