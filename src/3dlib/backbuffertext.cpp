/*
 * Wraps the device's back buffer in a CDCSurface and a CTextDC for the length of one call, to draw
 * or measure text there. The text context is declared last, so it is destroyed before the surface
 * it works on.
 */
#include "3dlib/backbuffertext.h"

#include <cstring>

#include "3dlib/3ddevice.h"
#include "3dlib/dc.h"
#include "3dlib/textdc.h"
#include "platform/d3dsurface.h"
#include "platform/gdi.h"

int DrawTextOnBackBuffer(int x, int y, const char* text, uint32_t colour) {
    platform::Surface* back = g_3dDevice.m_backBuffer;
    if (!back || !text) return 0;
    CDCSurface surface(static_cast<int>(back->Width()), static_cast<int>(back->Height()), back);
    CTextDC dc(&surface);
    dc.SetFont(0, 12, false, false);
    dc.SetTextColor(colour);
    dc.SetBkMode(platform::TRANSPARENT);
    // One run in the face's own character set: no escapes are read.
    dc.DrawRun(x, y, text, static_cast<int>(std::strlen(text)), dc.m_charset);
    return 0;
}

TextExtent* MeasureTextOnBackBuffer(TextExtent* size, const char* text, int length, int face, int height, bool bold) {
    if (!size) return size;
    *size = TextExtent{};
    if (!text || (length == 0 && text[0] == '\0')) return size;
    platform::Surface* back = g_3dDevice.m_backBuffer;
    if (!back) return size;
    CDCSurface surface(static_cast<int>(back->Width()), static_cast<int>(back->Height()), back);
    CTextDC dc(&surface);
    dc.SetFont(face, height, bold, false);
    platform::SIZE extent;
    // A positive length is passed on as given; zero or a negative one is replaced by the length up
    // to the terminating zero.
    dc.GetTextExtent(text, length > 0 ? length : static_cast<int>(std::strlen(text)), &extent);
    size->cx = extent.cx;
    size->cy = extent.cy;
    return size;
}
