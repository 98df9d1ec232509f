/*
 * Builds test media in memory and returns it as byte vectors. The animation, position and WAV
 * writers put out their fields by hand through a ByteWriter, so the order of the calls is the file
 * layout. The ADPCM writer passes its samples through EncodeSample, which keeps a decoder's state
 * for each channel. The MPEG sound and the video clip come from FFmpeg encoders: a frame is sent,
 * the finished packets are drained, and a null frame flushes what the MP2 and FFV1 encoders still
 * hold. A missing encoder or one that cannot be opened throws std::runtime_error.
 */
#include "support/media_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <stdexcept>

#include "base/bytewriter.h"

std::vector<uint8_t> WriteStr(uint32_t version, int32_t frames, const std::vector<StrLayer>& layers,
                              int32_t layerCountOverride) {
    ByteWriter w;
    w.Bytes("STRM").U32(version).I32(7).I32(frames);
    // An override changes only the number written. The real layers still follow, so a test can
    // make the count disagree with the data.
    w.I32(layerCountOverride >= 0 ? layerCountOverride : static_cast<int32_t>(layers.size())).Zeros(16);
    for (const StrLayer& layer : layers) {
        w.I32(layer.textureCountOverride >= 0 ? layer.textureCountOverride
                                              : static_cast<int32_t>(layer.textures.size()));
        for (const std::string& name : layer.textures) w.FixedString(name, 128);
        w.I32(layer.keyCount);
        for (int32_t k = 0; k < layer.keyCount; ++k) {
            w.I32(k).I32(k == 0 ? 0 : 1);
            // The values tell key and slot apart: key 2 holds 200 to 225. With the two integers
            // before and the three after, a key is 31 fields of 4 bytes, 124 in all.
            for (int i = 0; i < 26; ++i) w.F32(static_cast<float>(k * 100 + i));
            w.I32(2).I32(6).I32(k);
        }
    }
    return w.Take();
}

CEZKeyFrame StrSquareKey(int32_t frame, float x, float y, float half) {
    CEZKeyFrame k;
    k.frame = frame;
    k.kind = 0;
    k.x = x;
    k.y = y;
    k.us = k.vs = 1.0f;
    // The corners go round the square: (-half, -half), (half, -half), (half, half), (-half, half).
    // They are offsets from (x, y), not screen positions.
    const float ax[4] = {-half, half, half, -half}, ay[4] = {-half, -half, half, half};
    std::copy(ax, ax + 4, k.ax);
    std::copy(ay, ay + 4, k.ay);
    k.crR = k.crG = k.crB = k.crA = 255.0f;
    k.srcalpha = 5;
    k.destalpha = 2;
    return k;
}

std::vector<uint8_t> WriteStrKeys(int32_t frames, const std::vector<StrKeyedLayer>& layers) {
    ByteWriter w;
    w.Bytes("STRM").U32(CEZeffectRes::kVersion).I32(7).I32(frames);
    w.I32(static_cast<int32_t>(layers.size())).Zeros(16);
    for (const StrKeyedLayer& layer : layers) {
        w.I32(static_cast<int32_t>(layer.textures.size()));
        for (const std::string& name : layer.textures) w.FixedString(name, 128);
        w.I32(static_cast<int32_t>(layer.keys.size()));
        for (const CEZKeyFrame& k : layer.keys) {
            w.I32(k.frame).I32(k.kind);
            // These ten floats, the eight corner values, the four animation fields and the four
            // colours fill the same 26 slots that WriteStr numbers, so a change of order here
            // shifts every later field of the key.
            for (float f : {k.x, k.y, k.u, k.v, k.us, k.vs, k.u2, k.v2, k.us2, k.vs2}) w.F32(f);
            for (float f : k.ax) w.F32(f);
            for (float f : k.ay) w.F32(f);
            w.F32(k.aniframe).I32(k.anitype).F32(k.anidelta).F32(k.rz);
            w.F32(k.crR).F32(k.crG).F32(k.crB).F32(k.crA);
            w.I32(k.srcalpha).I32(k.destalpha).I32(k.mtpreset);
        }
    }
    return w.Take();
}

std::vector<uint8_t> WriteImf(float version, const std::vector<std::vector<std::vector<ImfMotion>>>& layers) {
    ByteWriter w;
    // The header stores the highest layer index, not the count: three layers write 2, and an empty
    // list writes -1.
    w.F32(version).U32(0).I32(static_cast<int32_t>(layers.size()) - 1);
    for (const auto& layer : layers) {
        w.I32(static_cast<int32_t>(layer.size()));
        for (const auto& action : layer) {
            w.I32(static_cast<int32_t>(action.size()));
            for (const ImfMotion& m : action) w.I32(m.priority).I32(m.x).I32(m.y);
        }
    }
    return w.Take();
}

std::vector<uint8_t> WritePcmWav(int channels, int rate, const std::vector<int16_t>& samples) {
    ByteWriter w;
    // samples holds all channels interleaved, so its size is already the total and is not
    // multiplied by channels.
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    // 36 is "WAVE" (4), the whole fmt chunk (8 + 16) and the data chunk's header (8). 100 samples
    // give 200 data bytes and a RIFF size of 236.
    w.Bytes("RIFF").U32(36 + bytes).Bytes("WAVE");
    w.Bytes("fmt ").U32(16).U16(1).U16(static_cast<uint16_t>(channels)).U32(static_cast<uint32_t>(rate));
    w.U32(static_cast<uint32_t>(rate * channels * 2)).U16(static_cast<uint16_t>(channels * 2)).U16(16);
    w.Bytes("data").U32(bytes).Bytes(samples.data(), bytes);
    return w.Take();
}

namespace {
// Change of the step index for each nibble. Bit 3 is the sign, so both halves are equal; small
// magnitudes shrink the step and large ones grow it.
constexpr int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Coder state of one channel: the last decoded value and the position in kStepTable (0 to 88).
struct ImaState {
    int predictor = 0;
    int index = 0;
};

// Encodes one sample and updates the state exactly as a decoder would.
uint8_t EncodeSample(ImaState& s, int sample) {
    // From predictor 0 and index 0 (step 7), sample 10 gives: 10 >= 7 sets bit 4 and leaves 3, 3
    // >= 3 sets bit 2 and leaves 0, and 0 >= 1 fails. The nibble is 6, delta is 0 + 7 + 3 = 10,
    // and the index moves to 6.
    const int step = kStepTable[s.index];
    int diff = sample - s.predictor;
    uint8_t nibble = 0;
    if (diff < 0) {
        nibble = 8;
        diff = -diff;
    }
    int tempStep = step;
    if (diff >= tempStep) {
        nibble |= 4;
        diff -= tempStep;
    }
    tempStep >>= 1;
    if (diff >= tempStep) {
        nibble |= 2;
        diff -= tempStep;
    }
    tempStep >>= 1;
    if (diff >= tempStep) nibble |= 1;
    // The change is rebuilt from the nibble alone, since a decoder has nothing else. Adding the
    // true difference instead would let the two drift apart.
    int delta = step >> 3;
    if (nibble & 4) delta += step;
    if (nibble & 2) delta += step >> 1;
    if (nibble & 1) delta += step >> 2;
    s.predictor += (nibble & 8) ? -delta : delta;
    // The limits keep the predictor within 16 bits, so the casts to int16_t lose nothing, and the
    // index within the step table.
    if (s.predictor > 32767) s.predictor = 32767;
    if (s.predictor < -32768) s.predictor = -32768;
    s.index += kIndexTable[nibble];
    if (s.index < 0) s.index = 0;
    if (s.index > 88) s.index = 88;
    return nibble;
}
}  // namespace

std::vector<uint8_t> WriteImaAdpcmWav(int channels, int rate, int blockAlign, const std::vector<int16_t>& samples,
                                      std::vector<int16_t>* decoded) {
    const size_t ch = static_cast<size_t>(channels);
    // A block has 4 header bytes per channel, which carry one sample, then half a byte per sample.
    // Mono blocks of 256 bytes hold 252 * 2 + 1 = 505 samples. blockAlign must be at least 4 *
    // channels, as the subtraction is unsigned, and a multiple of it for full blocks to have
    // exactly that size.
    const size_t perBlock = (static_cast<size_t>(blockAlign) - 4 * ch) * 8 / (4 * ch) + 1;
    const size_t frames = samples.size() / ch;
    ByteWriter data;
    // Declared outside the block loop because the step index carries on from block to block; only
    // the predictor is set afresh.
    std::vector<ImaState> state(ch);
    if (decoded) decoded->clear();
    for (size_t start = 0; start < frames; start += perBlock) {
        const size_t count = std::min(perBlock, frames - start);
        for (size_t c = 0; c < ch; ++c) {
            // The block's first sample is stored exactly, so coding errors do not pass into the
            // next block.
            state[c].predictor = samples[start * ch + c];
            data.I16(static_cast<int16_t>(state[c].predictor)).U8(static_cast<uint8_t>(state[c].index)).U8(0);
        }
        if (decoded)
            for (size_t c = 0; c < ch; ++c) decoded->push_back(samples[start * ch + c]);
        // Groups of 8 samples per channel; the block's last group is padded
        // with the last sample.
        const size_t groups = (count - 1 + 7) / 8;
        // Ten samples in a block leave nine after the header, thus two groups; a block of one
        // sample has none. Channels are written one after the other within a group but decoded
        // samples are interleaved, so they are gathered here first.
        std::vector<int16_t> groupOut(8 * ch);
        for (size_t g = 0; g < groups; ++g) {
            for (size_t c = 0; c < ch; ++c) {
                for (size_t i = 0; i < 4; ++i) {
                    uint8_t byte = 0;
                    for (size_t half = 0; half < 2; ++half) {
                        // The 1 skips the sample in the block header. The min below repeats the
                        // last sample once n runs past the block's count.
                        const size_t n = 1 + g * 8 + 2 * i + half;
                        const size_t frame = start + std::min(n, count - 1);
                        const uint8_t nibble = EncodeSample(state[c], samples[frame * ch + c]);
                        // The earlier sample of each pair goes into the low four bits.
                        byte |= static_cast<uint8_t>(nibble << (4 * half));
                        groupOut[(2 * i + half) * ch + c] = static_cast<int16_t>(state[c].predictor);
                    }
                    data.U8(byte);
                }
            }
            // The padding is included, as a decoder puts it out too: ten mono samples in one block
            // give 1 + 16 = 17 decoded values.
            if (decoded) decoded->insert(decoded->end(), groupOut.begin(), groupOut.end());
        }
    }
    const std::vector<uint8_t>& body = data.Data();
    ByteWriter w;
    w.Bytes("RIFF").U32(static_cast<uint32_t>(4 + 28 + 8 + 8 + body.size())).Bytes("WAVE");
    w.Bytes("fmt ").U32(20).U16(0x11).U16(static_cast<uint16_t>(channels)).U32(static_cast<uint32_t>(rate));
    // Average bytes per second, rounded down: 22050 Hz mono with 256-byte blocks gives 22050 * 256
    // / 505 = 11177.
    w.U32(static_cast<uint32_t>(rate * blockAlign / perBlock)).U16(static_cast<uint16_t>(blockAlign)).U16(4);
    // The fmt extension: its size of 2 bytes, then the samples per block.
    w.U16(2).U16(static_cast<uint16_t>(perBlock));
    w.Bytes("data").U32(static_cast<uint32_t>(body.size())).Bytes(body.data(), body.size());
    return w.Take();
}

std::vector<uint8_t> MakeMpegAudio(int rate, int samples) {
    // Never returns normally; the vector return type only allows "return fail(...)" here.
    auto fail = [](const char* what) -> std::vector<uint8_t> { throw std::runtime_error(what); };
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
    if (!codec) return fail("no MP2 encoder");
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    // The format has to be set before avcodec_open2, which in turn sets the frame_size used by the
    // loop below.
    enc->sample_rate = rate;
    enc->sample_fmt = AV_SAMPLE_FMT_S16;
    enc->bit_rate = 64000;
    av_channel_layout_default(&enc->ch_layout, 1);
    if (avcodec_open2(enc, codec, nullptr) < 0) return fail("cannot open the MP2 encoder");
    std::vector<uint8_t> out;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            out.insert(out.end(), packet->data, packet->data + packet->size);
            av_packet_unref(packet);
        }
    };
    // The MP2 encoder takes whole frames, so the last one is filled up with zeros. With 1152
    // samples a frame, 2000 samples become two frames, 2304 samples long.
    for (int first = 0; first < samples; first += enc->frame_size) {
        // Set again on each round because av_frame_unref clears the fields, and
        // av_frame_get_buffer needs them to size the buffer.
        frame->nb_samples = enc->frame_size;
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = rate;
        av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout);
        av_frame_get_buffer(frame, 0);
        auto* pcm = reinterpret_cast<int16_t*>(frame->data[0]);
        for (int i = 0; i < frame->nb_samples; ++i)
            pcm[i] = first + i < samples ? static_cast<int16_t>((first + i) % 400 * 50 - 10000) : 0;
        frame->pts = first;
        avcodec_send_frame(enc, frame);
        drain();
        av_frame_unref(frame);
    }
    // A null frame ends the input; without it the packets the encoder still holds would be missing
    // from the end.
    avcodec_send_frame(enc, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&enc);
    return out;
}

uint32_t FrameColour(int frame) {
    static constexpr uint32_t kColours[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                             0x00FFFF, 0xFF00FF, 0x808080, 0xFFFFFF};
    return kColours[frame % 8];
}

std::vector<uint8_t> MakeVideoClip(int width, int height, int frames, int fps, int audioRate) {
    auto fail = [](const char* what) -> std::vector<uint8_t> { throw std::runtime_error(what); };
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FFV1);
    if (!codec) return fail("no FFV1 encoder");
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "nut", nullptr) < 0) return fail("no NUT muxer");
    AVStream* stream = avformat_new_stream(fmt, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = width;
    enc->height = height;
    // On a little-endian machine 0xRRGGBB stored as a uint32_t has the bytes B, G, R, 0, which is
    // this format, so the colours are written unconverted.
    enc->pix_fmt = AV_PIX_FMT_BGR0;
    // One tick is one frame, so the frame index serves as the timestamp.
    enc->time_base = AVRational{1, fps};
    enc->framerate = AVRational{fps, 1};
    // A container that keeps codec headers in its own header needs this flag set before the
    // encoder is opened.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(enc, codec, nullptr) < 0) return fail("cannot open the encoder");
    avcodec_parameters_from_context(stream->codecpar, enc);
    stream->time_base = enc->time_base;
    stream->avg_frame_rate = enc->framerate;
    AVStream* audio = nullptr;
    AVCodecContext* audioEnc = nullptr;
    if (audioRate > 0) {
        const AVCodec* pcm = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        if (!pcm) return fail("no PCM encoder");
        audio = avformat_new_stream(fmt, nullptr);
        audioEnc = avcodec_alloc_context3(pcm);
        audioEnc->sample_rate = audioRate;
        audioEnc->sample_fmt = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&audioEnc->ch_layout, 1);
        audioEnc->time_base = AVRational{1, audioRate};
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) audioEnc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(audioEnc, pcm, nullptr) < 0) return fail("cannot open the PCM encoder");
        avcodec_parameters_from_context(audio->codecpar, audioEnc);
        audio->time_base = audioEnc->time_base;
    }
    if (avio_open_dyn_buf(&fmt->pb) < 0) return fail("no memory output");
    if (avformat_write_header(fmt, nullptr) < 0) return fail("cannot write the header");

    AVFrame* frame = av_frame_alloc();
    frame->width = width;
    frame->height = height;
    frame->format = AV_PIX_FMT_BGR0;
    av_frame_get_buffer(frame, 0);
    AVPacket* packet = av_packet_alloc();
    auto drain = [&]() {
        while (avcodec_receive_packet(enc, packet) == 0) {
            // avformat_write_header may replace the stream's time base, so timestamps are
            // converted from the encoder's.
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves it blank, hence no unref in this
            // loop.
            av_interleaved_write_frame(fmt, packet);
        }
    };
    for (int i = 0; i < frames; ++i) {
        // The encoder may still refer to the buffer of the previous frame; this gives the frame a
        // buffer of its own before it is painted over.
        av_frame_make_writable(frame);
        const uint32_t colour = FrameColour(i);
        for (int y = 0; y < height; ++y) {
            // Rows are linesize bytes apart, which can be more than width * 4.
            auto* row = reinterpret_cast<uint32_t*>(frame->data[0] + static_cast<ptrdiff_t>(y) * frame->linesize[0]);
            for (int x = 0; x < width; ++x) row[x] = colour;
        }
        frame->pts = i;
        avcodec_send_frame(enc, frame);
        drain();
    }
    avcodec_send_frame(enc, nullptr);
    drain();
    if (audioEnc) {
        // The sound lasts as long as the pictures: 10 frames at 25 fps and 22050 Hz give 8820
        // samples.
        const int total = audioRate * frames / fps;
        constexpr int kChunk = 1024;
        AVFrame* samples = av_frame_alloc();
        for (int first = 0; first < total; first += kChunk) {
            // PCM takes frames of any length, so the last chunk is just shorter and the track
            // needs no padding.
            samples->nb_samples = std::min(kChunk, total - first);
            samples->format = AV_SAMPLE_FMT_S16;
            samples->sample_rate = audioRate;
            av_channel_layout_copy(&samples->ch_layout, &audioEnc->ch_layout);
            av_frame_get_buffer(samples, 0);
            auto* out = reinterpret_cast<int16_t*>(samples->data[0]);
            for (int i = 0; i < samples->nb_samples; ++i) out[i] = static_cast<int16_t>((first + i) % 2000 - 1000);
            samples->pts = first;
            avcodec_send_frame(audioEnc, samples);
            while (avcodec_receive_packet(audioEnc, packet) == 0) {
                av_packet_rescale_ts(packet, audioEnc->time_base, audio->time_base);
                packet->stream_index = audio->index;
                av_interleaved_write_frame(fmt, packet);
            }
            av_frame_unref(samples);
        }
        av_frame_free(&samples);
        avcodec_free_context(&audioEnc);
    }
    av_write_trailer(fmt);
    uint8_t* buffer = nullptr;
    // Only after the trailer is the clip complete. Closing hands the buffer over to the caller,
    // who frees it with av_free, and releases the I/O context, so fmt->pb is cleared.
    const int size = avio_close_dyn_buf(fmt->pb, &buffer);
    std::vector<uint8_t> out(buffer, buffer + size);
    av_free(buffer);
    fmt->pb = nullptr;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    avformat_free_context(fmt);
    return out;
}
