#pragma once
// The camera values the game keeps between maps: the distance limits, the
// latitude and distance in use, and the pair saved for each camera kind.
struct GameCameraValues {
    float minDistance = 230.0f;
    float maxFreeDistance = 400.0f;
    float maxFixedDistance = 300.0f;
    float latitude = -45.0f;
    float distance = 300.0f;
    float savedFixedLatitude = -45.0f;
    float savedFixedDistance = 300.0f;
    float savedFreeLatitude = -45.0f;
    float savedFreeDistance = 300.0f;
};

extern GameCameraValues g_gameCamera;
