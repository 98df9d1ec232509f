#include "clientdata/mapnamebanner_draw.h"

// The text bitmap and the quads are drawn through the GDI surfaces and the
// screen quads; until those are built the banner queues nothing.
void BannerBitmapDeleter::operator()(CDCBitmap*) const {}

BannerBitmapPtr MakeBannerTextBitmap(int, int, float, const std::string&, const std::string&) { return nullptr; }

void QueueBannerPicture(CTexture*, int, int, int, int, uint32_t) {}

void QueueBannerText(CDCBitmap*, int, int, int, uint32_t) {}
