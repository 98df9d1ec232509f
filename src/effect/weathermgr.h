#pragma once
// The map ambience: the current map's light and ambient colours, the darkness
// that player statuses cast, and the three light factors that the model and
// ground drawing multiply their colours by. The weather effects themselves
// come with the skill effects; this is the light state they and the drawing
// share.

class CWeatherMgr {
public:
    // Makes the one manager (false when it exists); DestroyInstance deletes it.
    static bool CreateInstance();
    static void DestroyInstance();

    // A player status darkens the scene.
    bool darkness = false;
    // Mirror of the lightmap option being off; the model drawing reads it.
    bool lightMapOff = true;
    // The current light colour, 0..1 per channel (darkness lowers it).
    float lightColour[3] = {1.0f, 1.0f, 1.0f};
    // The map's light colour: the level lightColour recovers to.
    float mapLightColour[3] = {0.0f, 0.0f, 0.0f};
    // The map's ambient colour (the "map colour" of the drawing code).
    float ambientColour[3] = {0.0f, 0.0f, 0.0f};
    // The combined light per channel, recomputed every frame.
    float lightFactor[3] = {1.0f, 1.0f, 1.0f};
};

// The one weather manager; null until it is created. Drawing code treats a
// missing manager as the values a new one holds.
extern CWeatherMgr* g_weatherMgr;
