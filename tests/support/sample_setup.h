#pragma once
// What the sample world (tools/makesampledata) and the sample server
// (tools/sampleserver) agree on: where the server listens, the account a new
// user logs in with, and the map and characters it offers. The scenario test
// uses the same values, with its own port.
#include <cstdint>

namespace sample {

// The sample server only ever listens here.
inline constexpr const char* kHost = "127.0.0.1";
// The account (login) server's port in the sample client configuration; the
// character and map servers listen on the next two ports.
inline constexpr uint16_t kLoginPort = 17000;

// The sample account shown in the README.
inline constexpr const char* kAccount = "guest";
inline constexpr const char* kPassword = "tervalon";

// The one server of the list, its two characters and their map.
inline constexpr const char* kServerName = "Halvern Sample";
inline constexpr const char* kFirstCharacter = "Aldric";
inline constexpr const char* kSecondCharacter = "Mirel";
inline constexpr const char* kMapName = "halvernfield";  // .gat/.gnd/.rsw
inline constexpr int kMapWidth = 40;
inline constexpr int kMapHeight = 40;
inline constexpr int kStartX = 20;
inline constexpr int kStartY = 20;

}  // namespace sample
