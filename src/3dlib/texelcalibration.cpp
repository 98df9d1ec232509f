/*
 * Tries 65536 sub-texel offsets by drawing them and reading the pixels back. Each pass fills the
 * render target with test cells, copies it to a system-memory surface and scores the cells there,
 * and the best offset so far carries over to the next pass. The result goes to g_texelOffsetU and
 * g_texelOffsetV, in texels, which the overlay quads of CTexture use. On failure the function
 * returns false and leaves both untouched.
 */
#include <cstring>
#include <memory>

#include "3dlib/3ddevice.h"
#include "platform/d3ddevice.h"
#include "platform/directdraw.h"

using namespace platform;

namespace {

struct CalibrationVertex {
    float x, y, z, rhw;
    uint32_t diffuse, specular;
    float u, v;
};

}  // namespace

// Finds the sub-texel offset at which this device maps texels onto pixels
// most sharply: every 4 x 4 screen cell draws a 4 x 4 checker shifted by one
// candidate offset, and the cell with the cleanest black and white wins.
bool C3dDevice::CalibrateTexelOffset() {
    // A screen smaller than one 4 x 4 cell has no cells: the passes would
    // never reach the last offset.
    if (!m_device || !m_directDraw || !m_renderTarget || m_width < 4 || m_height < 4) return false;
    Direct3DDevice& d = *m_device;

    std::unique_ptr<Texture> checker;
    if (FAILED(m_directDraw->CreateTexture(4, 4, ArgbPixelFormat(), &checker))) return false;
    {
        DDSURFACEDESC2 desc;
        if (FAILED(checker->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_WRITEONLY))) return false;
        for (int y = 0; y < 4; ++y) {
            auto* row = reinterpret_cast<uint8_t*>(desc.surface) + static_cast<size_t>(y) * desc.pitch;
            for (int x = 0; x < 4; ++x) {
                // Gives blocks of 2 x 2 texels: the top right and bottom left are white, the other
                // two black. The scoring loop uses the same test on pixels.
                const bool white = (x >= 2) != (y >= 2);
                const uint32_t v = white ? 0xFFFFFFFFu : 0x00000000u;
                std::memcpy(row + 4 * x, &v, 4);
            }
        }
        checker->Unlock();
    }
    DDSURFACEDESC2 copyDesc;
    copyDesc.width = static_cast<uint32_t>(m_width);
    copyDesc.height = static_cast<uint32_t>(m_height);
    copyDesc.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    copyDesc.format = m_primaryDesc.format;
    std::unique_ptr<Surface> copy;
    if (FAILED(m_directDraw->CreateSurface(copyDesc, &copy))) return false;

    // The black texels have alpha 0, so an alpha test or blending could drop them and leave the
    // clear colour to be scored instead.
    d.SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, 0);
    d.SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
    d.SetRenderState(D3DRENDERSTATE_ZENABLE, 0);
    d.SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    d.SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    d.SetTexture(0, checker.get());

    const int columns = m_width / 4;
    const int rows = m_height / 4;
    const int cells = columns * rows;
    const float texW = static_cast<float>(checker->Width());
    const float texH = static_cast<float>(checker->Height());
    // A cell that passes the limits below scores at least 5760 - 384 = 5376, so the first one
    // replaces this start value. If none passes, 0x8080 stays, which is half a texel in both
    // directions, and the function still succeeds.
    int bestScore = -1024;
    int bestOffset = 0x8080;
    bool ok = true;
    // Widens a channel to about 8 bits: with mask 0xF800, shift 11 and loss 3, full red is 31 << 3
    // = 248. A missing mask or an out-of-range shift counts as 0.
    auto channel = [](uint32_t pixel, uint32_t mask, int32_t shift, int32_t loss) -> int {
        if (!mask || shift < 0 || shift > 31 || loss < 0 || loss > 8) return 0;
        return static_cast<int>(((pixel & mask) >> shift) << loss);
    };
    // An 800 x 600 screen has 200 x 150 = 30000 cells, so the passes start at 0, 30000 and 60000,
    // and the last draws 5536 cells.
    for (int base = 0; base < 65536 && ok; base += cells) {
        d.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        if (FAILED(d.BeginScene())) {
            ok = false;
            break;
        }
        for (int i = 0; i < cells && base + i <= 65535; ++i) {
            const int o = base + i;
            // The low byte of the offset is u and the high byte v, in 1/256 texel: 0x8040 gives du
            // 0.25 and dv 0.5.
            const float du = static_cast<float>(o % 256) / 256.0f;
            const float dv = static_cast<float>(o / 256) / 256.0f;
            const float x = static_cast<float>((i % columns) * 4);
            const float y = static_cast<float>((i / columns) * 4);
            CalibrationVertex v[4];
            const int corners[4][2] = {{0, 0}, {0, 4}, {4, 0}, {4, 4}};
            for (int k = 0; k < 4; ++k) {
                const float a = static_cast<float>(corners[k][0]);
                const float b = static_cast<float>(corners[k][1]);
                // Four texels span four pixels, so the scale is one to one and only the shift
                // differs between cells.
                v[k] = CalibrationVertex{x + a, y + b, 1e-5f, 0.99999f, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                         (du + a) / texW, (dv + b) / texH};
            }
            d.DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX1, v, 4, 0);
        }
        d.EndScene();
        DDSURFACEDESC2 locked;
        if (FAILED(copy->Blt(nullptr, m_renderTarget, nullptr, DDBLT_WAIT)) ||
            FAILED(copy->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_READONLY))) {
            ok = false;
            break;
        }
        for (int i = 0; i < cells && base + i <= 65535; ++i) {
            const int cx = (i % columns) * 4;
            const int cy = (i / columns) * 4;
            int whiteSum = 0, blackSum = 0;
            for (int py = 0; py < 4; ++py) {
                for (int px = 0; px < 4; ++px) {
                    const uint32_t pixel = copy->PixelAt(static_cast<uint32_t>(cx + px), static_cast<uint32_t>(cy + py));
                    const int sum = channel(pixel, m_redMask, m_redShift, m_redLoss) +
                                    channel(pixel, m_greenMask, m_greenShift, m_greenLoss) +
                                    channel(pixel, m_blueMask, m_blueShift, m_blueLoss);
                    const bool white = (px >= 2) != (py >= 2);
                    (white ? whiteSum : blackSum) += sum;
                }
            }
            // Eight pixels of each colour and three channels make 6120 the highest sum. The limits
            // ask for an average of at least 240 per white channel and at most 16 per black one.
            // On a tie the lower offset stays.
            if (whiteSum >= 5760 && blackSum <= 384 && whiteSum - blackSum > bestScore) {
                bestScore = whiteSum - blackSum;
                bestOffset = base + i;
            }
        }
        copy->Unlock();
    }
    // The device must let go of the checker before the local pointer destroys it, so a failed pass
    // also leaves the loop through here.
    d.SetTexture(0, nullptr);
    if (!ok) return false;
    g_texelOffsetU = static_cast<float>(bestOffset % 256) / 256.0f;
    g_texelOffsetV = static_cast<float>(bestOffset / 256) / 256.0f;
    d.SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
    d.SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    return true;
}
