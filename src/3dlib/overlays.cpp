/*
 * Draws the full-hour notice, the two-team scoreboard and the screen distortion on top of a frame.
 * DrawOverlays runs them in that order, each under its own condition. The notice and the
 * distortion keep their progress in globals and advance by one step per call, so their speed
 * follows the frame rate. The distortion differs from the other two in that it rewrites the back
 * buffer's pixels directly and therefore needs the surface locked.
 */
#include "3dlib/overlays.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "3dlib/3ddevice.h"
#include "3dlib/renderer.h"
#include "3dlib/texture.h"
#include "app/mode.h"
#include "base/clientinfo.h"
#include "base/random.h"
#include "clientdata/clientdata.h"
#include "clientdata/overlaystate.h"
#include "platform/d3dsurface.h"
#include "resource/actres.h"
#include "resource/resmgr.h"
#include "resource/sprres.h"

uint8_t g_gameGradePhase = 0;
int g_gameGradeAlpha = 0;
uint16_t g_screenDistortStep = 2;

namespace {

constexpr int kNoticeMaxAlpha = 220;
constexpr float kOverlayRhw = 0.0999f;

// "유저인터페이스\T_GameGrade.tga" (interface folder)
constexpr const char* kGameGradeTexture = "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\T_GameGrade.tga";
// "effect\사자(A).bmp" (lion) and "effect\독수리(B).bmp" (eagle)
constexpr const char* kTeamATexture = "effect\\\xBB\xE7\xC0\xDA(A).bmp";
constexpr const char* kTeamBTexture = "effect\\\xB5\xB6\xBC\xF6\xB8\xAE(B).bmp";
// "이팩트\RankFont.spr" / ".act" (effect folder)
constexpr const char* kRankFontSpr = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.spr";
constexpr const char* kRankFontAct = "\xC0\xCC\xC6\xD1\xC6\xAE\\RankFont.act";

void DrawWholeTexture(int left, int top, int right, int bottom, uint32_t colour, CTexture* texture) {
    CMode::DrawTexture(left, top, right, bottom, 0, kOverlayRhw, colour, texture, 0.0f, 0.0f, 1.0f, 1.0f);
}

CTexture* OverlayTexture(const char* name) {
    return g_texMgr ? g_texMgr->GetTexture(name, false, false) : g_defaultTexture;
}

}  // namespace

// Phases run 0, 1, 2 and back to 0. The notice starts only if a call falls within second 0 of the
// hour; from second 10 it fades. Alpha moves by 1 per call, so reaching 220 takes 220 calls, about
// 3.7 seconds at 60 frames per second.
bool StepGameGradeNotice(int minute, int second) {
    bool drawn;
    if (minute == 0 && second == 0 && g_gameGradePhase == 0) {
        g_gameGradePhase = 1;
        g_gameGradeAlpha = 0;
        drawn = true;
    } else if (minute == 0 && second >= 10 && g_gameGradePhase == 1) {
        g_gameGradePhase = 2;
        drawn = true;
    } else {
        drawn = g_gameGradePhase == 1 || g_gameGradePhase == 2;
    }
    if (!drawn) return false;
    // The starting call already passes through here, so the first notice is drawn with alpha 1.
    // The call that returns the phase to 0 still reports true, with alpha 0.
    if (g_gameGradePhase == 1) {
        g_gameGradeAlpha = std::min(g_gameGradeAlpha + 1, kNoticeMaxAlpha);
    } else if (g_gameGradeAlpha > 0) {
        --g_gameGradeAlpha;
    } else {
        g_gameGradePhase = 0;
    }
    return true;
}

// Rows that are multiples of k stay as they are, and the rows above each one are overwritten from
// it. As the step goes 2, 4 to 16, k runs 2, 4, 6, 8, 10, 8, 6, 4, so the bands grow and shrink
// again within eight passes.
void DistortScreenRows(uint8_t* pixels, int pitch, int height) {
    if (!pixels || pitch <= 0 || height <= 0) return;
    std::vector<uint8_t> row(static_cast<size_t>(pitch));
    if (g_screenDistortStep < 2) g_screenDistortStep = 2;
    const int step = g_screenDistortStep;
    // Owners keep the step within 2..16; a larger one must not divide by zero.
    const int k = std::max(step <= 10 ? step : 20 - step, 1);
    auto rowAt = [&](int y) { return pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch); };
    // Seeds the copy for the rows below the last multiple of k. With height 10 and k 4, row 9 uses
    // this seed, rows 7 to 5 take row 8, and rows 3 to 1 take row 4.
    std::memcpy(row.data(), rowAt(height - 1), row.size());
    for (int y = height - 1; y >= 0; --y) {
        if (y % k == 0) {
            std::memcpy(row.data(), rowAt(y), row.size());
            continue;
        }
        const int r = ClientRand() % 8;
        if (g_screenEffectMode == 0) {
            std::memcpy(rowAt(y), row.data(), row.size());
        } else if (16 * r < pitch) {
            // The copy is shifted right by up to 112 bytes. The row's first 16 * r bytes keep
            // their old content, and the tail is cut so that nothing is written past the row.
            std::memcpy(rowAt(y) + 16 * r, row.data(), static_cast<size_t>(pitch - 16 * r));
        }
    }
    g_screenDistortStep = static_cast<uint16_t>(g_screenDistortStep + 2);
    if (g_screenDistortStep > 16) {
        g_screenEffectCounter = std::max(g_screenEffectCounter - 1, 0);
        g_screenDistortStep = 2;
    }
}

std::vector<ScoreDigit> ScoreboardDigits(int scoreA, int scoreB, int screenWidth) {
    std::vector<ScoreDigit> digits;
    if (scoreA < 0 || scoreB < 0) return digits;
    // Both rows share one ones column, so a two-digit score on either side moves both. At width
    // 800, scores 12 and 7 give 1 at x 593 and 2 at 625 in the upper row, and 7 at 625 in the
    // lower.
    const int onesX = (scoreA > 9 || scoreB > 9) ? screenWidth - 175 : screenWidth - 207;
    for (const auto& [score, y] : {std::pair{scoreA, 50}, std::pair{scoreB, 108}}) {
        if (score <= 9) {
            digits.push_back({score, onesX, y});
        } else {
            digits.push_back({score / 10 % 10, onesX - 32, y});
            digits.push_back({score % 10, onesX, y});
        }
    }
    return digits;
}

void CRenderer::DrawScoreboard() {
    if (g_scoreboardScoreA < 0 || g_scoreboardScoreB < 0) return;
    const int w = m_width;
    DrawWholeTexture(w - 280, 26, w - 232, 74, 0xCDFFFFFFu, OverlayTexture(kTeamATexture));
    DrawWholeTexture(w - 280, 84, w - 232, 132, 0xCDFFFFFFu, OverlayTexture(kTeamBTexture));
    CResMgr* resMgr = InstanceCResMgr();
    auto* spr = dynamic_cast<CSprRes*>(resMgr->Get(kRankFontSpr));
    auto* act = dynamic_cast<CActRes*>(resMgr->Get(kRankFontAct));
    // The casts yield null for a missing resource or one of another type; the team pictures are
    // then shown without digits.
    if (!spr || !act) return;
    for (const ScoreDigit& d : ScoreboardDigits(g_scoreboardScoreA, g_scoreboardScoreB, w))
        CMode::DrawSprite(d.x, d.y, act, spr, d.digit, 0, 1.0f, 0, 0xFFFFFFFFu, kScreenOverlayFlags);
}

void CRenderer::DrawOverlays() {
    if (g_serviceType == kServiceKorea) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        if (StepGameGradeNotice(local.tm_min, local.tm_sec)) {
            CTexture* notice = OverlayTexture(kGameGradeTexture);
            // The notice's alpha goes in the top byte over white: 220 gives 0xDCFFFFFF.
            const uint32_t colour = static_cast<uint32_t>(g_gameGradeAlpha) << 24 | 0xFFFFFFu;
            DrawWholeTexture(m_width - 140 - notice->m_usedWidth, 45, m_width - 140, 45 + notice->m_usedHeight, colour,
                             notice);
        }
    }
    if (CClientData* data = InstanceCClientData(); data && data->IsMapKind19()) DrawScoreboard();
    // The lock comes last in the condition, so it is taken only when a pass will run, and each
    // successful lock meets the Unlock below.
    if (g_screenEffectsOption && g_screenEffectCounter > 0 && g_screenEffectMode != 2 && LockBackBuffer()) {
        DistortScreenRows(static_cast<uint8_t*>(m_backBufferPixels), m_backBufferPitch,
                          static_cast<int>(m_owner->m_backBuffer->Height()));
        m_owner->m_backBuffer->Unlock();
    }
}
