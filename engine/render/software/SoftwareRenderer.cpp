#include "engine/render/software/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/render/RenderQueue.h"
#include "engine/render/software/SpanBlend.h"
#include "engine/render/software/SpanSample.h"
#include "engine/texture/Texture2D.h"

namespace engine {

namespace {

// The pixel columns [first, last] whose centres x + 0.5 satisfy lo <= x + 0.5 <= hi.
inline void centresWithin(double lo, double hi, int limitFirst, int limitLast, int& first, int& last) {
    lo = std::max(lo, double(limitFirst) - 1.0);
    hi = std::min(hi, double(limitLast) + 2.0);
    first = std::max(limitFirst, int(std::ceil(lo - 0.5)));
    last = std::min(limitLast, int(std::floor(hi - 0.5)));
}

// The range of c where 0 <= k + slope * c < size (an interval, maybe empty or unbounded),
// widened by `slack` on both sides.
inline bool insideRange(double k, double slope, double size, double slack, double& lo, double& hi) {
    if (slope == 0) {
        if (k < 0 || k >= size) return false;
        lo = -1e30, hi = 1e30;
        return true;
    }
    double a = (0 - k) / slope, b = (size - k) / slope;
    if (a > b) std::swap(a, b);
    lo = a - slack, hi = b + slack;
    return true;
}

}  // namespace

const Image& SoftwareRenderer::draw(const RenderQueue& queue, int width, int height) {
    if (!frame_.resetBlank(width, height)) return frame_;
    // Opaque black: the first row made, the others copied from it.
    uint8_t* pixels = frame_.pixels().data();
    const size_t rowBytes = size_t(width) * 4;
    for (size_t i = 0; i < rowBytes; i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 0, pixels[i + 3] = 255;
    for (int y = 1; y < height; ++y) std::memcpy(pixels + size_t(y) * rowBytes, pixels, rowBytes);
    if (scratch_.size() < size_t(width)) {
        scratch_.resize(size_t(width));
        columns_.resize(size_t(width));
        filterColumns_.resize(size_t(width));
    }
    premultiplied_.dropUnused();
    for (const DrawCommand& cmd : queue.commands()) drawCommand(cmd);
    return frame_;
}

Image SoftwareRenderer::render(const RenderQueue& queue, int width, int height) {
    (void)draw(queue, width, height);
    return std::move(frame_);  // handed over whole; the next draw makes a new frame
}

void SoftwareRenderer::drawCommand(const DrawCommand& cmd) {
    const int width = frame_.getWidth(), height = frame_.getHeight();
    if (cmd.size.width <= 0 || cmd.size.height <= 0 || cmd.color.a == 0) return;
    const Rect bounds = cmd.transform.applyToRect(Rect(0, 0, cmd.size.width, cmd.size.height));
    float minX = std::max(0.0f, bounds.getMinX()), maxX = std::min(float(width), bounds.getMaxX());
    float minY = std::max(0.0f, bounds.getMinY()), maxY = std::min(float(height), bounds.getMaxY());
    if (cmd.hasClip) {
        minX = std::max(minX, cmd.clip.getMinX());
        maxX = std::min(maxX, cmd.clip.getMaxX());
        minY = std::max(minY, cmd.clip.getMinY());
        maxY = std::min(maxY, cmd.clip.getMaxY());
    }
    if (!(minX < maxX && minY < maxY)) return;
    const AffineTransform inv = cmd.transform.inverse();
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return;

    const float w = cmd.size.width, h = cmd.size.height;
    // Whether the pixel centre (cx, cy) lies in the quad, computed as a single pixel is.
    auto inside = [&](float cx, float cy) {
        const Vec2 local = inv.apply(Vec2(cx, cy));
        return !(local.x < 0 || local.y < 0 || local.x >= w || local.y >= h);
    };

    int colFirst = 0, colLast = -1, rowFirst = 0, rowLast = -1;
    centresWithin(minX, maxX, 0, width - 1, colFirst, colLast);
    centresWithin(minY, maxY, 0, height - 1, rowFirst, rowLast);
    if (colFirst > colLast || rowFirst > rowLast) return;

    Texture2D* tex = cmd.texture.get();
    if (tex && (tex->getPixelsWide() <= 0 || tex->getPixelsHigh() <= 0 ||
                tex->getPixels().size() < size_t(tex->getPixelsWide()) * size_t(tex->getPixelsHigh()) * 4))
        return;  // a texture with no pixels shows nothing
    const SpanTint tint = makeSpanTint(cmd.color);
    const bool bilinear = tex && tex->isAntiAlias();
    const bool premultiplied = bilinear || (tex && tex->hasPremultipliedAlpha());
    TexelMap map;
    map.inverse = inv;
    map.w = w;
    map.h = h;
    map.source = cmd.source;
    // Upright pictures: every row reads the same texture columns, found once.
    const bool upright = tex && map.upright();
    bool inOrder = false;
    const uint8_t* filtered = nullptr;
    if (bilinear) {
        filtered = premultiplied_.texels(*tex);
        if (upright) {
            filterColumns(map, colFirst, colLast - colFirst + 1, tex->getPixelsWide(), filterColumns_.data());
            const size_t need = size_t(tex->getPixelsWide()) + size_t(width);
            if (mixedRow_.size() < need) mixedRow_.resize(need);
        }
    } else if (upright) {
        nearestColumns(map, colFirst, colLast - colFirst + 1, tex->getPixelsWide(), columns_.data());
        inOrder = consecutive(columns_.data(), colLast - colFirst + 1);
    }

    // Unturned, local x depends on screen x alone and local y on screen y: every row that
    // has pixels at all has the same columns, found on the first of them.
    const bool sameColumns = map.upright();
    int knownFirst = 0, knownLast = -1;
    for (int sy = rowFirst; sy <= rowLast; ++sy) {
        const float cy = float(sy) + 0.5f;
        if (cy < minY || cy > maxY) continue;
        int first = 0, last = -1;
        if (sameColumns && knownFirst <= knownLast) {
            if (!inside(float(knownFirst) + 0.5f, cy)) continue;
            first = knownFirst, last = knownLast;
        } else {
            // The quad's columns on this row: 0 <= local x < w and 0 <= local y < h, solved for x.
            double loX = 0, hiX = 0, loY = 0, hiY = 0;
            if (!insideRange(double(inv.c) * cy + inv.tx, inv.a, w, 1.0, loX, hiX)) continue;
            if (!insideRange(double(inv.d) * cy + inv.ty, inv.b, h, 1.0, loY, hiY)) continue;
            centresWithin(std::max({loX, loY, double(minX)}), std::min({hiX, hiY, double(maxX)}), colFirst, colLast,
                          first, last);
            // The solved range is a pixel wider on each side; the end pixels decide exactly.
            while (first <= last && !inside(float(first) + 0.5f, cy)) ++first;
            while (last >= first && !inside(float(last) + 0.5f, cy)) --last;
            knownFirst = first, knownLast = last;
        }
        const int count = last - first + 1;
        if (count <= 0) continue;

        uint8_t* dst = frame_.pixels().data() + (size_t(height - 1 - sy) * size_t(width) + size_t(first)) * 4;
        if (!tex) {
            fillSpan(dst, count, cmd.color);
            continue;
        }
        const uint8_t* src = nullptr;
        if (bilinear && upright) {
            sampleBilinearUpright(filtered, tex->getPixelsWide(), tex->getPixelsHigh(), spanCoords(map, first, cy).v,
                                  filterColumns_.data() + (first - colFirst), count, mixedRow_.data(),
                                  scratch_.data());
        } else if (upright) {
            const int row = nearestRow(map, cy, tex->getPixelsHigh());
            const int32_t* columns = columns_.data() + (first - colFirst);
            if (inOrder) {
                src = tex->getPixels().data() + (size_t(row) * size_t(tex->getPixelsWide()) + size_t(columns[0])) * 4;
            } else {
                gatherRow(*tex, row, columns, count, scratch_.data());
            }
        } else if (bilinear) {
            sampleBilinear(filtered, tex->getPixelsWide(), tex->getPixelsHigh(), spanCoords(map, first, cy), count,
                           scratch_.data());
        } else {
            sampleNearest(*tex, map, first, count, cy, columns_.data(), scratch_.data());
        }
        if (!src) src = reinterpret_cast<const uint8_t*>(scratch_.data());
        blendSpan(dst, src, count, premultiplied, tint);
    }
}

}  // namespace engine
