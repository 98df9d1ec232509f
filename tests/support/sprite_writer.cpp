/*
 * Turns in-memory sprite, palette and action descriptions into file bytes, appending each field to
 * a ByteWriter in the order it has in the file. The version number in the description decides
 * which optional fields are written, so content that the version has no place for is left out
 * without notice. The one-picture helper fills a sprite and an action description and passes them
 * through the same two writers, so its output follows the same rules.
 */
#include "support/sprite_writer.h"

#include "base/bytewriter.h"
#include "resource/sprres.h"

std::vector<uint8_t> WriteSpr(const SprFile& file) {
    ByteWriter w;
    w.Bytes("SP").U16(file.version).U16(static_cast<uint16_t>(file.palettePictures.size()));
    if (file.version >= 0x200) w.U16(static_cast<uint16_t>(file.argbPictures.size()));
    for (const SprPicture& p : file.palettePictures) {
        w.U16(static_cast<uint16_t>(p.width)).U16(static_cast<uint16_t>(p.height));
        if (file.version >= 0x201) {
            // A ready-made `encoded` stream goes in unaltered, which lets a test store bytes the
            // encoder would not produce; an empty one is made from the indices.
            const std::vector<uint8_t> encoded =
                p.encoded.empty() ? CSprRes::EncodeImage(p.indices.data(), p.width, p.height) : p.encoded;
            w.U16(static_cast<uint16_t>(encoded.size())).Bytes(encoded.data(), encoded.size());
        } else {
            w.Bytes(p.indices.data(), p.indices.size());
        }
    }
    if (file.version >= 0x200) {
        for (const SprPicture& p : file.argbPictures) {
            w.U16(static_cast<uint16_t>(p.width)).U16(static_cast<uint16_t>(p.height));
            // Rows go out bottom first although `argb` holds the top row first: a height of 3
            // writes rows 2, 1, 0.
            for (int row = p.height - 1; row >= 0; --row)
                for (int x = 0; x < p.width; ++x) {
                    const uint32_t v = p.argb[static_cast<size_t>(row) * p.width + x];
                    // The byte order is alpha, blue, green, red: 0x11223344 is written as 11 44 33
                    // 22.
                    w.U8(static_cast<uint8_t>(v >> 24)).U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8));
                    w.U8(static_cast<uint8_t>(v >> 16));
                }
        }
    }
    if (file.version >= 0x101) {
        // A palette of any other size is replaced by zeros as a whole, so the block always takes
        // 1024 bytes.
        if (file.palette.size() == 1024)
            w.Bytes(file.palette.data(), 1024);
        else
            w.Zeros(1024);
    }
    return w.Take();
}

std::vector<uint8_t> WritePal(const std::vector<uint8_t>& rgbx) { return rgbx; }

std::vector<uint8_t> WriteAct(const ActFile& file) {
    ByteWriter w;
    w.Bytes("AC").U16(file.version).U16(static_cast<uint16_t>(file.actions.size())).Zeros(10);
    for (const auto& action : file.actions) {
        w.I32(static_cast<int32_t>(action.size()));
        for (const ActMotion& m : action) {
            for (int32_t v : m.range1) w.I32(v);
            for (int32_t v : m.range2) w.I32(v);
            // The override changes only the stored count, not the clips that follow: an override
            // of 5 with two clips writes 5 and then two clips.
            w.I32(m.clipCountOverride >= 0 ? m.clipCountOverride : static_cast<int32_t>(m.clips.size()));
            for (const ActClip& c : m.clips) {
                w.I32(c.x).I32(c.y).I32(c.sprIndex).I32(c.mirror);
                if (file.version < 0x200) continue;
                w.U8(c.r).U8(c.g).U8(c.b).U8(c.a).F32(c.zoomX);
                if (file.version >= 0x204) w.F32(c.zoomY);
                w.I32(c.angle).I32(c.sprType);
                if (file.version >= 0x205) w.I32(c.width).I32(c.height);
            }
            if (file.version >= 0x200) w.I32(m.eventId);
            if (file.version >= 0x203) {
                w.I32(static_cast<int32_t>(m.attach.size()));
                for (const ActAttach& a : m.attach) w.I32(0).I32(a.x).I32(a.y).I32(a.attribute);
            }
        }
    }
    if (file.version >= 0x201) {
        w.I32(static_cast<int32_t>(file.sounds.size()));
        for (const std::string& s : file.sounds) w.FixedString(s, 40);
    }
    // No count precedes the delays, so the loop runs over the actions; surplus delays are dropped.
    if (file.version >= 0x202)
        for (size_t i = 0; i < file.actions.size(); ++i) w.F32(i < file.delays.size() ? file.delays[i] : 4.0f);
    return w.Take();
}

OnePictureLayer WriteOnePictureLayer(int w, int h, int emptyClips, uint32_t rgb) {
    SprFile spr;
    spr.palette.assign(1024, 0);
    // An entry takes four bytes, so entry 1 starts at byte 4; an `rgb` of 0x102030 puts 10 20 30
    // there.
    spr.palette[4] = static_cast<uint8_t>(rgb >> 16);
    spr.palette[5] = static_cast<uint8_t>(rgb >> 8);
    spr.palette[6] = static_cast<uint8_t>(rgb);
    SprPicture picture;
    picture.width = w;
    picture.height = h;
    picture.indices.assign(static_cast<size_t>(w * h), 1);
    spr.palettePictures.push_back(picture);
    ActFile act;
    for (int a = 0; a < 8; ++a) {
        ActMotion motion;
        for (int c = 0; c < emptyClips; ++c) motion.clips.push_back(ActClip{});
        ActClip shown;
        shown.sprIndex = 0;
        // A 24 x 40 picture gets the offset (-12, -40). Odd widths round toward zero, so 5 gives
        // -2.
        shown.x = -w / 2;
        shown.y = -h;
        motion.clips.push_back(shown);
        act.actions.push_back({motion});
    }
    return {WriteAct(act), WriteSpr(spr)};
}
