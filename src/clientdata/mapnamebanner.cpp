/*
 * Prepares a map banner once and then replays it each frame with an alpha that depends on its age.
 * The constructor fixes the size, finds the picture, derives the text scale from it and renders
 * both lines into one bitmap. Draw only computes alpha and position and queues the two quads.
 */
#include "clientdata/mapnamebanner.h"

#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "base/msgformat.h"
#include "base/msgstringtable.h"
#include "clientdata/mapnamebanner_draw.h"
#include "platform/clock.h"
#include "resource/resmgr.h"

CMapNameBanner::CMapNameBanner(const std::string& upperText, const std::string& lowerText,
                               const std::string& imageName) {
    const std::string path = std::string(kUIFolder) + FormatMsg(kPictureFormat, imageName);
    if (g_texMgr) m_image = g_texMgr->GetTexture(path.c_str(), false, false);
    // Without a renderer both sizes stay 0, no text bitmap is made and Draw queues no text. The
    // height is a fifth of the screen, cut to whole pixels: 768 gives 153.
    if (g_renderer) {
        m_width = static_cast<uint16_t>(g_renderer->m_width);
        m_height = static_cast<uint16_t>(static_cast<int>(static_cast<float>(g_renderer->m_height) * 0.2f));
    }
    // A picture that failed to load leaves a placeholder texture, which at
    // full texture detail is 1 x 1: the picture counts only when its file is
    // there, otherwise the texts are drawn at their own size without it.
    CResMgr* resources = InstanceCResMgr();
    const bool pictureFound = resources && resources->IsExistString(path);
    m_hasPicture = pictureFound && m_image && m_image != g_defaultTexture && m_image->m_usedWidth > 0 &&
                   m_image->m_usedHeight > 0;
    // Must precede the text bitmap, whose fonts and line positions use this scale. A picture 256
    // high on a 1080 screen is drawn 216 high, so the scale is 0.84375.
    if (m_hasPicture) m_scale = static_cast<float>(m_height) / static_cast<float>(m_image->m_usedHeight);
    m_textBitmap = MakeBannerTextBitmap(m_width, m_height, m_scale, upperText, lowerText);
    // Taken last, so the time spent loading and rendering does not shorten the display.
    m_startTime = platform::timeGetTime();
}

CMapNameBanner::~CMapNameBanner() = default;

uint32_t CMapNameBanner::AlphaAt(uint32_t elapsed) {
    if (elapsed <= kOpaqueTime) return 255;
    if (elapsed >= kGoneAge) return 0;
    // Falls by one step per millisecond: age 5001 gives 254, age 5100 gives 155.
    return kGoneAge - elapsed;
}

bool CMapNameBanner::Draw() {
    // Unsigned subtraction keeps the age right even when the millisecond counter wraps past zero.
    const uint32_t alpha = AlphaAt(platform::timeGetTime() - m_startTime);
    if (alpha == 0) return false;
    const uint32_t colour = alpha << 24 | 0xFFFFFF;
    const int screenHeight = g_renderer ? g_renderer->m_height : 0;
    const int top = static_cast<int>(static_cast<float>(screenHeight) * 0.12f);
    if (m_hasPicture) {
        // Keeps the picture's proportions: 512 x 256 at height 216 becomes 432 wide, and x on a
        // 1920 screen is 744. A picture wider than the screen gets a negative x and hangs over
        // both edges equally.
        const int imageWidth = static_cast<int>(static_cast<float>(m_height) /
                                                static_cast<float>(m_image->m_usedHeight) *
                                                static_cast<float>(m_image->m_usedWidth));
        const int x = static_cast<int>(static_cast<float>(m_width - imageWidth) * 0.5f);
        QueueBannerPicture(m_image, x, top, imageWidth, m_height, colour);
    }
    QueueBannerText(m_textBitmap.get(), top, m_width, m_height, colour);
    return true;
}
