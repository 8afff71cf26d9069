/*
 * Turns a render queue into an image by drawing its commands in order into one float buffer, so
 * later commands cover earlier ones. render() owns the buffer, drawCommand() finds the pixels a
 * command covers and blends them, and sample() and texel() supply the texture colour. Commands use
 * a y axis that points up, while the buffer and textures are stored from the top row, so y is
 * flipped once for the destination row and once for the texture coordinate.
 */
#pragma once
// The first software renderer, kept as the reference the fast one is held against: every
// pixel in floating point, sampled through the inverse transform at its centre, blended
// source-over in premultiplied colour onto opaque black and rounded once at the end. Slow
// and simple on purpose; tests and the render benchmark use it, the game does not.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/texture/Image.h"
#include "engine/texture/Texture2D.h"

namespace reference {

struct Rgba {
    float r, g, b, a;  // premultiplied, 0..1
};

inline Rgba texel(const engine::Texture2D& tex, int x, int y) {
    // Coordinates outside the texture repeat its edge texels. Bilinear sampling relies on this,
    // since at u = 0.2 it asks for column -1.
    x = std::clamp(x, 0, tex.getPixelsWide() - 1);
    y = std::clamp(y, 0, tex.getPixelsHigh() - 1);
    const uint8_t* p = tex.getPixels().data() + (size_t(y) * size_t(tex.getPixelsWide()) + size_t(x)) * 4;
    const float a = p[3] / 255.0f;
    // Pixels already multiplied by alpha are only scaled to 0..1; multiplying again would darken
    // translucent areas.
    if (tex.hasPremultipliedAlpha()) return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, a};
    return {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
}

inline Rgba sample(const engine::Texture2D& tex, float u, float v) {
    if (!tex.isAntiAlias()) return texel(tex, int(std::floor(u)), int(std::floor(v)));
    // Texel centres lie at half coordinates. u = 2.5 gives fx = 2 and tx = 0, so texel 2 alone,
    // while u = 3.0 gives tx = 0.5, an even mix of texels 2 and 3.
    const float fx = u - 0.5f, fy = v - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    const Rgba a = texel(tex, x0, y0), b = texel(tex, x0 + 1, y0);
    const Rgba c = texel(tex, x0, y0 + 1), d = texel(tex, x0 + 1, y0 + 1);
    auto mix = [](const Rgba& p, const Rgba& q, float t) {
        return Rgba{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    };
    return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

inline void drawCommand(const engine::DrawCommand& cmd, std::vector<float>& frame, int width, int height) {
    using namespace engine;
    // Besides skipping what can't be seen, this keeps the divisions by width and height below from
    // dividing by zero.
    if (cmd.size.width <= 0 || cmd.size.height <= 0 || cmd.color.a == 0) return;
    Rect bounds = cmd.transform.applyToRect(Rect(0, 0, cmd.size.width, cmd.size.height));
    float minX = std::max(0.0f, bounds.getMinX()), maxX = std::min(float(width), bounds.getMaxX());
    float minY = std::max(0.0f, bounds.getMinY()), maxY = std::min(float(height), bounds.getMaxY());
    if (cmd.hasClip) {
        minX = std::max(minX, cmd.clip.getMinX());
        maxX = std::min(maxX, cmd.clip.getMaxX());
        minY = std::max(minY, cmd.clip.getMinY());
        maxY = std::min(maxY, cmd.clip.getMaxY());
    }
    if (minX >= maxX || minY >= maxY) return;
    const AffineTransform inv = cmd.transform.inverse();
    // A transform whose inverse has no linear part can't map pixels back to the quad, so nothing
    // is drawn.
    if (inv.a == 0 && inv.b == 0 && inv.c == 0 && inv.d == 0) return;

    const float tint[4] = {cmd.color.r / 255.0f, cmd.color.g / 255.0f, cmd.color.b / 255.0f, cmd.color.a / 255.0f};
    const Texture2D* tex = cmd.texture.get();
    // The range is rounded outwards and the centre test decides. With minX = 1.6 it starts at
    // column 1, whose centre 1.5 is skipped, so column 2 is the first candidate.
    const int x0 = int(std::floor(minX)), x1 = int(std::ceil(maxX));
    const int y0 = int(std::floor(minY)), y1 = int(std::ceil(maxY));
    for (int sy = y0; sy < y1; ++sy) {
        const float cy = float(sy) + 0.5f;
        if (cy < minY || cy > maxY) continue;
        // Row 0 of the buffer is the top, so with height 100 the lowest line, sy = 0, goes to row
        // 99.
        float* row = frame.data() + size_t(height - 1 - sy) * size_t(width) * 4;
        for (int sx = x0; sx < x1; ++sx) {
            const float cx = float(sx) + 0.5f;
            if (cx < minX || cx > maxX) continue;
            const Vec2 local = inv.apply(Vec2(cx, cy));
            // The bounds cover a rotated quad's whole box, so each centre is tested in local
            // space. The far edges are excluded, so a centre exactly on the border of two
            // adjoining quads isn't drawn twice.
            if (local.x < 0 || local.y < 0 || local.x >= cmd.size.width || local.y >= cmd.size.height) continue;
            Rgba src{};
            if (tex) {
                const float u = cmd.source.origin.x + local.x / cmd.size.width * cmd.source.size.width;
                // local.y = 0 is the quad's bottom and maps to the lower end of the source
                // rectangle, because v grows downwards.
                const float v = cmd.source.origin.y + (1.0f - local.y / cmd.size.height) * cmd.source.size.height;
                const Rgba t = sample(*tex, u, v);
                // The texel is premultiplied already, so its colour takes the tint's colour and
                // alpha both, while its alpha takes only the tint's alpha.
                src = {t.r * tint[0] * tint[3], t.g * tint[1] * tint[3], t.b * tint[2] * tint[3], t.a * tint[3]};
            } else {
                src = {tint[0] * tint[3], tint[1] * tint[3], tint[2] * tint[3], tint[3]};
            }
            float* dst = row + size_t(sx) * 4;
            // For example, red 0.25 at alpha 0.25 over 0.5 gives 0.25 + 0.5 * 0.75 = 0.625. The
            // buffer's fourth value is left alone because the background is opaque.
            const float keep = 1.0f - src.a;
            dst[0] = src.r + dst[0] * keep;
            dst[1] = src.g + dst[1] * keep;
            dst[2] = src.b + dst[2] * keep;
        }
    }
}

// The frame, width x height pixels, rows from the top.
inline engine::Image render(const engine::RenderQueue& queue, int width, int height) {
    engine::Image image;
    if (width <= 0 || height <= 0) return image;
    std::vector<float> frame(size_t(width) * size_t(height) * 4, 0.0f);
    for (const engine::DrawCommand& cmd : queue.commands()) drawCommand(cmd, frame, width, height);
    std::vector<uint8_t> rgba(frame.size());
    for (size_t i = 0; i < frame.size(); i += 4) {
        // The clamp keeps the conversion within a byte, and adding 0.5 rounds to nearest: 0.5
        // becomes 127.5 + 0.5 = 128.
        for (int k = 0; k < 3; ++k)
            rgba[i + size_t(k)] = uint8_t(std::clamp(frame[i + size_t(k)], 0.0f, 1.0f) * 255.0f + 0.5f);
        rgba[i + 3] = 255;
    }
    (void)image.initWithRawData(rgba.data(), rgba.size(), width, height);
    return image;
}

}  // namespace reference
