// The vertices of the blended layers drawn late (the Blend stream) handed to
// the device in one upload before they are drawn. A stream's runs are drawn
// from where they lie; a back end that draws from memory of its own (a
// buffer object) would otherwise have its driver copy each draw's vertices,
// one draw after another on this thread. Copied here at once, the copy is
// split over the draw workers, with the depth sorts of the lists drawn late,
// while this thread draws the lists that come before the stream.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "3dlib/drawworkers.h"
#include "3dlib/renderer.h"
#include "3dlib/renderer_order.h"
#include "3dlib/renderer_part.h"
#include "3dlib/renderer_stream.h"
#include "base/drawworker.h"
#include "platform/d3ddevice.h"

namespace {

// The stretches of memory a stream's runs lie in: runs that follow each
// other in memory make one stretch.
void AddRunRanges(const render_stream::InOrderStream& stream, std::vector<platform::UploadedRange>& ranges) {
    for (const render_stream::Run& run : stream.Runs()) {
        if (!run.vertices || run.count == 0) continue;
        const auto* data = reinterpret_cast<const uint8_t*>(run.vertices);
        const size_t bytes = size_t{run.verticesEach} * run.count * sizeof(TLVertex);
        if (!ranges.empty() && ranges.back().data + ranges.back().bytes == data) {
            ranges.back().bytes += bytes;
            continue;
        }
        ranges.push_back({data, bytes, 0});
    }
}

// Copies n bytes into the upload with streaming stores: the back end reads
// it, not this processor, so its lines are not fetched into the cache first
// (and a driver's write-combined memory takes no other stores well).
void StreamCopy(uint8_t* to, const uint8_t* from, size_t n) {
#if defined(__SSE2__)
    const size_t head = (16 - (reinterpret_cast<uintptr_t>(to) & 15)) & 15;
    if (n < head + 64) {
        std::memcpy(to, from, n);
        return;
    }
    std::memcpy(to, from, head);
    to += head;
    from += head;
    n -= head;
    for (; n >= 64; n -= 64, to += 64, from += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 48));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 48), d);
    }
#endif
    std::memcpy(to, from, n);
}

// The streaming stores of a thread's copies are ordered before what it
// does next (its share's end, which the renderer's thread waits for).
void StreamCopyDone() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace

void CRenderer::StartSideWork() {
    const size_t workers = static_cast<size_t>(std::max(m_drawWorkers, 1));
    const size_t sorts = workers > 1 ? QueueAheadSorts() : 0;
    const size_t slices = UploadStreamVertices(workers);
    if (sorts + slices == 0) return;
    // The sorts first: the lists they are for are drawn before the upload
    // is needed.
    if (!m_workers) m_workers = std::make_unique<DrawWorkerPool>();
    m_aheadSortShares = sorts;
    m_uploadSlices = slices;
    if (!m_sideWork)
        m_sideWork = [this](int share) {
            const auto s = static_cast<size_t>(share);
            if (s < m_aheadSortShares) return RunAheadSort(s);
            const size_t slice = s - m_aheadSortShares;
            CopyUpload(m_uploadBytes * slice / m_uploadSlices, m_uploadBytes * (slice + 1) / m_uploadSlices);
        };
    m_workers->Start(static_cast<int>(workers), static_cast<int>(sorts + slices), m_sideWork);
    m_sideWorkPending = true;
}

size_t CRenderer::UploadStreamVertices(size_t workers) {
    if (!m_device || !m_streamedLists) return 0;
    std::vector<platform::UploadedRange>& ranges = m_uploadRanges;
    ranges.clear();
    // The blended layers drawn late: their copy goes on while this thread
    // sorts and draws the lists before them. The layers drawn first come
    // before nearly every list: they are drawn from where they lie.
    AddRunRanges(m_own->streams.blend, ranges);
    if (ranges.empty()) return 0;
    // The device takes the ranges in the order of their memory, apart: the
    // runs of the workers' parts lie in chunks of their own, and the runs
    // queued here after a split pass go on in this part's chunk.
    std::sort(ranges.begin(), ranges.end(), [](const platform::UploadedRange& a, const platform::UploadedRange& b) {
        return reinterpret_cast<uintptr_t>(a.data) < reinterpret_cast<uintptr_t>(b.data);
    });
    size_t merged = 0;
    for (size_t i = 1; i < ranges.size(); ++i) {
        platform::UploadedRange& last = ranges[merged];
        if (last.data + last.bytes == ranges[i].data)
            last.bytes += ranges[i].bytes;
        else
            ranges[++merged] = ranges[i];
    }
    ranges.resize(merged + 1);
    size_t total = 0;
    for (platform::UploadedRange& range : ranges) {
        range.offset = total;
        total += range.bytes;
    }
    m_upload = m_device->BeginVertexUpload(total);
    if (!m_upload) return 0;
    m_uploadBytes = total;
    if (workers <= 1 || total < kLeastSplitUploadBytes) {
        CopyUpload(0, total);
        m_device->EndVertexUpload(ranges);
        return 0;
    }
    // A few slices a worker, taken by the first worker free: this thread,
    // once it has drawn what comes before the upload, takes those left.
    return std::min(workers * 4, static_cast<size_t>(draw_worker::kMostWorkers) - m_aheadSorts->Count());
}

void CRenderer::FinishSideWork() {
    if (!m_sideWorkPending) return;
    m_sideWorkPending = false;
    m_workers->Finish();
    if (m_uploadSlices > 0) m_device->EndVertexUpload(m_uploadRanges);
    m_uploadSlices = 0;
}

void CRenderer::CopyUpload(size_t begin, size_t end) const {
    const std::vector<platform::UploadedRange>& ranges = m_uploadRanges;
    auto it = std::upper_bound(ranges.begin(), ranges.end(), begin,
                               [](size_t at, const platform::UploadedRange& range) { return at < range.offset; });
    for (--it; begin < end; ++it) {
        const size_t from = begin - it->offset, n = std::min(it->bytes - from, end - begin);
        StreamCopy(m_upload + begin, it->data + from, n);
        begin += n;
    }
    StreamCopyDone();
}
