// The map light of the weather manager: darkness lowers red and green to
// half in a hundred frames, and the light recovers to the map's level.
#include <gtest/gtest.h>

#include "effect/weathermgr.h"

namespace {

TEST(WeatherLight, DarknessFallsAndTheMapLightComesBack) {
    CWeatherMgr weather;
    const float light[3] = {0.9f, 0.9f, 0.9f};
    const float ambient[3] = {0.2f, 0.2f, 0.2f};
    weather.SetMapLight(light, ambient);
    weather.UpdateLight();
    EXPECT_FLOAT_EQ(weather.lightFactor[0], 1.0f - 0.8f * 0.1f);

    weather.SetDarkness();
    for (int i = 0; i < 200; ++i) weather.UpdateLight();
    // Red and green stop one step at most below half; blue stays.
    EXPECT_LE(weather.lightColour[0], 0.5f);
    EXPECT_GT(weather.lightColour[0], 0.5f - CWeatherMgr::kLightStep - 1e-5f);
    EXPECT_FLOAT_EQ(weather.lightColour[1], weather.lightColour[0]);
    EXPECT_FLOAT_EQ(weather.lightColour[2], 0.9f);
    EXPECT_FLOAT_EQ(weather.lightFactor[0], 1.0f - 0.8f * (1.0f - weather.lightColour[0]));

    weather.ClearDarkness();
    for (int i = 0; i < 200; ++i) weather.UpdateLight();
    EXPECT_NEAR(weather.lightColour[0], 0.9f, CWeatherMgr::kLightStep + 1e-5f);
    EXPECT_GE(weather.lightColour[0], 0.9f - 1e-5f);
    EXPECT_FLOAT_EQ(weather.lightColour[2], 0.9f);
}

TEST(WeatherLight, ANewManagerKeepsFullLight) {
    CWeatherMgr weather;
    weather.UpdateLight();
    for (float factor : weather.lightFactor) EXPECT_FLOAT_EQ(factor, 1.0f);
}

}  // namespace
