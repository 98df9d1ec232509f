/*
 * Holds a sound as a complete WAV image, turning IMA ADPCM into 16-bit PCM on the way in.
 * CWave::Load reads the file and LoadFromMemory picks the path: ParseWav finds the format and data
 * chunks, then DecodeImaAdpcmWav expands the blocks nibble by nibble and writes a new header in
 * front of the samples. Other content is kept byte for byte. m_decoded tells the two cases apart.
 */
#include "resource/wave.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/bytereader.h"
#include "base/bytewriter.h"
#include "base/errormsg.h"
#include "resource/resfile.h"

namespace {
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatImaAdpcm = 0x11;

// The halves are equal because bit 8 of a nibble only carries the sign.
constexpr int16_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
// The table has 89 entries, hence the 0 to 88 limit on the index used with it.
constexpr int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

struct WavFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// Finds the format and data chunks of a RIFF/WAVE image.
bool ParseWav(std::span<const uint8_t> wav, WavFormat& format, std::span<const uint8_t>& data) {
    ByteReader in(wav);
    char riff[4], wave[4];
    in.Bytes(riff, 4);
    in.U32();
    in.Bytes(wave, 4);
    if (in.Failed() || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(wave, "WAVE", 4) != 0) return false;
    bool haveFormat = false, haveData = false;
    // The two chunks may come in either order, and reading stops once both are found.
    while (in.CanRead(8) && !(haveFormat && haveData)) {
        char id[4];
        in.Bytes(id, 4);
        const uint32_t size = in.U32();
        // A chunk claiming more than is left keeps what is there.
        const size_t take = size < in.Remaining() ? size : in.Remaining();
        const auto body = in.Span(take);
        if (std::memcmp(id, "fmt ", 4) == 0) {
            ByteReader f(body);
            format.tag = f.U16();
            format.channels = f.U16();
            format.rate = f.U32();
            f.U32();
            format.blockAlign = f.U16();
            format.bits = f.U16();
            // A format chunk of fewer than 16 bytes fails the whole parse.
            if (f.Failed()) return false;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            // Only a view: it stays valid as long as the caller's wav bytes do.
            data = body;
            haveData = true;
        }
        if (take & 1) in.Skip(1);  // chunks are padded to even sizes
    }
    return haveFormat && haveData;
}

// With predictor 0 and index 0 the step is 7: nibble 7 gives 0 + 7 + 3 + 1 = 11, so the predictor
// becomes 11 and the index 8; nibble 15 gives -11.
int16_t DecodeNibble(uint8_t nibble, int& predictor, int& index) {
    const int step = kStepTable[index];
    int diff = step >> 3;
    if (nibble & 4) diff += step;
    if (nibble & 2) diff += step >> 1;
    if (nibble & 1) diff += step >> 2;
    predictor += (nibble & 8) ? -diff : diff;
    if (predictor > 32767) predictor = 32767;
    if (predictor < -32768) predictor = -32768;
    index += kIndexTable[nibble & 15];
    if (index < 0) index = 0;
    if (index > 88) index = 88;
    return static_cast<int16_t>(predictor);
}
}  // namespace

// False also for data that is no WAV at all, which makes LoadFromMemory keep it unchanged.
bool IsImaAdpcmWav(std::span<const uint8_t> wav) {
    WavFormat format;
    std::span<const uint8_t> data;
    return ParseWav(wav, format, data) && format.tag == kFormatImaAdpcm;
}

bool DecodeImaAdpcmWav(std::span<const uint8_t> wav, std::vector<uint8_t>& pcmWav) {
    WavFormat format;
    std::span<const uint8_t> data;
    if (!ParseWav(wav, format, data) || format.tag != kFormatImaAdpcm) return false;
    const size_t channels = format.channels;
    // A block holds a 4-byte header per channel and then groups of 4 bytes per
    // channel (8 samples each).
    if (channels < 1 || channels > 8 || format.bits != 4 || format.blockAlign < 4 * channels ||
        (format.blockAlign % (4 * channels)) != 0)
        return false;

    std::vector<int16_t> samples;
    samples.reserve(data.size() * 2 + 16);
    std::vector<int> predictor(channels), index(channels);
    std::vector<int16_t> group(8 * channels);
    for (size_t blockStart = 0; blockStart < data.size(); blockStart += format.blockAlign) {
        const size_t blockSize = std::min<size_t>(format.blockAlign, data.size() - blockStart);
        if (blockSize < 4 * channels) break;  // a torn last header carries no sound
        const uint8_t* block = data.data() + blockStart;
        for (size_t c = 0; c < channels; ++c) {
            // The cast restores the sign: bytes FF FF give -1, not 65535.
            predictor[c] = static_cast<int16_t>(block[4 * c] | block[4 * c + 1] << 8);
            index[c] = block[4 * c + 2];
            // A larger index would read past the end of kStepTable.
            if (index[c] > 88) return false;
            // The header's predictor is itself the first sample of its channel.
            samples.push_back(static_cast<int16_t>(predictor[c]));
        }
        // Incomplete groups at the end are dropped. A mono block of 256 bytes gives 1 + 63 * 8 =
        // 505 samples.
        for (size_t pos = 4 * channels; pos + 4 * channels <= blockSize; pos += 4 * channels) {
            for (size_t c = 0; c < channels; ++c) {
                const uint8_t* bytes = block + pos + 4 * c;
                for (size_t i = 0; i < 4; ++i) {
                    // Each channel's eight samples come together but are output interleaved: in
                    // stereo, the first byte of channel 1 fills group[1] and group[3]. The low
                    // nibble must be decoded first, since each result feeds the next.
                    group[(2 * i) * channels + c] = DecodeNibble(bytes[i] & 0x0F, predictor[c], index[c]);
                    group[(2 * i + 1) * channels + c] = DecodeNibble(bytes[i] >> 4, predictor[c], index[c]);
                }
            }
            samples.insert(samples.end(), group.begin(), group.end());
        }
    }
    if (samples.empty()) return false;

    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    ByteWriter out;
    // 36 is 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header.
    out.Bytes("RIFF").U32(36 + dataBytes).Bytes("WAVE");
    out.Bytes("fmt ").U32(16).U16(kFormatPcm).U16(format.channels).U32(format.rate);
    out.U32(format.rate * format.channels * 2).U16(static_cast<uint16_t>(format.channels * 2)).U16(16);
    out.Bytes("data").U32(dataBytes).Bytes(samples.data(), dataBytes);
    pcmWav = out.Take();
    return true;
}

std::unique_ptr<CRes> CWave::Clone() { return std::make_unique<CWave>(); }

void CWave::Reset() {
    // Swapping with an empty vector gives the memory back, which clear would not do.
    std::vector<uint8_t>().swap(m_image);
    m_decoded = 0;
}

bool CWave::Load(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadResourceFile(path, bytes)) {
        LoadErrorMsg(std::string("Wave :: Cannot find File : ") + path);
        return false;
    }
    return LoadFromMemory(std::move(bytes));
}

bool CWave::LoadFromMemory(std::vector<uint8_t> bytes) {
    // Must come first: if decoding fails, no earlier sound remains and m_decoded is 0.
    Reset();
    if (IsImaAdpcmWav(bytes)) {
        // A sound that cannot be decoded is a failed load: there is nothing to play.
        if (!DecodeImaAdpcmWav(bytes, m_image)) return false;
        m_decoded = 1;
        return true;
    }
    m_image = std::move(bytes);
    return true;
}
