#pragma once
// The full-screen picture behind a map load: the airplane's picture after an
// airplane's move, otherwise the client configuration's loading pictures in
// turn or at random. The state lives for the whole program, so successive
// loads walk through the list.
#include <cstdint>
#include <string>
#include <vector>

// Set: the pictures are taken at random; clear: in turn. Toggled by a chat command.
extern uint8_t RandomLoadingScreen;
// The index of the next in-turn picture.
extern int32_t LoadingScreenTurn;
// 1 from an airplane's map change to the end of the next map load.
extern int32_t AirplaneMoveLoading;

// The interface-folder path of the picture for the next load, from the list
// given; moves the turn when the pictures go in turn.
std::string ChooseLoadingScreen(const std::vector<std::string>& pictures);
