#pragma once
// The map-name banner: the map's picture with two lines of text, drawn across
// the upper part of the screen; fully opaque for five seconds, then faded out
// over a quarter of a second.
#include <cstdint>
#include <memory>
#include <string>

#include "clientdata/mapnamebanner_draw.h"

class CTexture;

class CMapNameBanner {
public:
    // Fully opaque up to this age; gone from kGoneAge on.
    static constexpr uint32_t kOpaqueTime = 5000;
    static constexpr uint32_t kGoneAge = 5255;
    // The pictures' folder below the user interface ("display_mapname\%s.png").
    static constexpr const char* kPictureFormat = "display_mapname\\%s.png";

    CMapNameBanner(const std::string& upperText, const std::string& lowerText, const std::string& imageName);
    ~CMapNameBanner();
    CMapNameBanner(const CMapNameBanner&) = delete;
    CMapNameBanner& operator=(const CMapNameBanner&) = delete;

    // The banner's alpha at an age in milliseconds; 0 once it is gone.
    static uint32_t AlphaAt(uint32_t elapsed);

    // Queues this frame's picture and text; false once the banner has faded
    // out (the caller deletes it then).
    bool Draw();

    CTexture* m_image = nullptr;  // the texture manager's; never freed here
    BannerBitmapPtr m_textBitmap;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint32_t m_startTime = 0;
    // Picture height over its image height; 1 when there is no picture.
    float m_scale = 1.0f;
    // False when the picture could not be loaded: the texts are drawn alone.
    bool m_hasPicture = false;
};
