// The software renderer against the reference renderer kept in the tests: the same pixels,
// within a level or two of rounding, on every screen of the game at two window sizes and
// on small scenes of turned, scaled, mirrored, tinted, clipped and filtered quads; and a
// frame of the same size drawn into the same memory.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/render/software/SoftwareRenderer.h"
#include "engine/texture/Texture2D.h"
#include "tests/engine/render/ReferenceRenderer.h"
#include "tests/engine/render/SceneTour.h"
#include "tests/support/TestGame.h"

using namespace engine;

namespace {

struct Difference {
    int worst = 0;          // largest difference of one channel
    double mean = 0;        // mean absolute difference per colour channel
};

Difference compare(const Image& a, const Image& b) {
    Difference d;
    const size_t pixels = size_t(a.getWidth()) * size_t(a.getHeight());
    double sum = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int pixelWorst = 0;
        for (int k = 0; k < 4; ++k) {
            const int diff = std::abs(int(a.getData()[i * 4 + k]) - int(b.getData()[i * 4 + k]));
            if (k < 3) sum += diff;
            pixelWorst = std::max(pixelWorst, diff);
        }
        d.worst = std::max(d.worst, pixelWorst);

    }
    d.mean = sum / double(pixels * 3);
    return d;
}

// Same size, the same pixels covered and the same texels read; colours apart by rounding
// only (8-bit blending at each layer against floating point to the end, 8-bit filter
// weights), a level or two at most. A pixel covered or left out, or a texel taken from the
// wrong place, is off by far more.
void expectSamePicture(const Image& fast, const Image& reference, const std::string& what) {
    ASSERT_EQ(fast.getWidth(), reference.getWidth()) << what;
    ASSERT_EQ(fast.getHeight(), reference.getHeight()) << what;
    const Difference d = compare(fast, reference);
    EXPECT_LE(d.worst, 3) << what;
    EXPECT_LT(d.mean, 0.1) << what;
}

RefPtr<Texture2D> gradientTexture(int w, int h, bool premultiplied, bool linear) {
    // Colour and alpha ramps in every direction: a texel read from the wrong place shows.
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const int a = 120 + 135 * x / w;
            p[0] = uint8_t(200 - 100 * y / h);
            p[1] = uint8_t(60 + 150 * x / w);
            p[2] = uint8_t(90 + 80 * (x + y) / (w + h));
            p[3] = uint8_t(a);
            if (premultiplied)
                for (int k = 0; k < 3; ++k) p[k] = uint8_t((p[k] * a + 127) / 255);
        }
    RefPtr<Texture2D> t(new Texture2D);
    t->release();  // the RefPtr keeps the one reference
    EXPECT_TRUE(t->initWithData(px.data(), px.size(), w, h, premultiplied));
    if (linear) t->setAntiAliasTexParameters();
    return t;
}

DrawCommand quad(RefPtr<Texture2D> texture, Rect source, Size size, AffineTransform transform,
                 Color4B color = {255, 255, 255, 255}) {
    DrawCommand c;
    c.texture = std::move(texture);
    c.source = source;
    c.size = size;
    c.transform = transform;
    c.color = color;
    return c;
}

}  // namespace

TEST(SoftwareRenderer, DrawsEveryScreenAsTheReferenceDoes) {
    SoftwareRenderer renderer;
    for (const auto& size : {std::pair<int, int>{480, 800}, {720, 1280}}) {
        int moments = 0;
        ASSERT_TRUE(tour::walk(test::assetsDir(), size.first, size.second,
                               [&](const std::string& moment, const RenderQueue& queue) {
                                   ++moments;
                                   expectSamePicture(renderer.draw(queue, size.first, size.second),
                                                     reference::render(queue, size.first, size.second),
                                                     moment + " at " + std::to_string(size.first));
                               }));
        EXPECT_GT(moments, 0);
    }
}

TEST(SoftwareRenderer, DrawsTurnedScaledMirroredTintedAndClippedQuadsAsTheReferenceDoes) {
    const RefPtr<Texture2D> straight = gradientTexture(37, 23, false, false);
    const RefPtr<Texture2D> premultiplied = gradientTexture(37, 23, true, false);
    const RefPtr<Texture2D> linear = gradientTexture(37, 23, false, true);
    const Rect whole(0, 0, 37, 23);
    const AffineTransform turned = AffineTransform::translation(60.3f, 41.7f) * AffineTransform::rotation(33) *
                                   AffineTransform::scaling(1.7f, 1.3f) * AffineTransform::translation(-18.5f, -11.5f);
    struct Case {
        const char* what;
        std::vector<DrawCommand> commands;
        bool clip = false;
    };
    std::vector<Case> cases = {
        {"unscaled at whole pixels", {quad(straight, whole, {37, 23}, AffineTransform::translation(10, 20))}},
        {"unscaled at half pixels", {quad(straight, whole, {37, 23}, AffineTransform::translation(10.5f, 20.5f))}},
        {"scaled up and down", {quad(straight, whole, {37, 23}, AffineTransform::translation(3.2f, 5.9f) *
                                                                    AffineTransform::scaling(2.6f, 0.45f))}},
        {"turned and scaled", {quad(straight, whole, {37, 23}, turned)}},
        {"negatively scaled", {quad(straight, whole, {37, 23}, AffineTransform::translation(90, 70) *
                                                                   AffineTransform::scaling(-1.5f, -2))}},
        {"mirrored source", {quad(straight, Rect(37, 0, -37, 23), {37, 23}, AffineTransform::translation(7, 9)),
                             quad(straight, Rect(5, 20, 20, -15), {40, 30}, AffineTransform::translation(60, 50))}},
        {"part of the texture", {quad(straight, Rect(4.5f, 3.25f, 20, 11), {50, 30}, turned)}},
        {"premultiplied, tinted and faded",
         {quad(premultiplied, whole, {37, 23}, turned, {255, 128, 0, 128}),
          quad(straight, whole, {37, 23}, AffineTransform::translation(30, 10), {40, 200, 255, 77})}},
        {"filtered", {quad(linear, whole, {37, 23}, turned),
                      quad(linear, whole, {74, 46}, AffineTransform::translation(2.3f, 60.6f), {255, 255, 0, 200})}},
        {"solid and layered",
         {quad(straight, whole, {37, 23}, AffineTransform::scaling(3, 4)),
          quad(nullptr, Rect(), {80, 50}, turned, {0, 0, 0, 140}),
          quad(nullptr, Rect(), {30.4f, 12.2f}, AffineTransform::translation(50.6f, 3.3f), {250, 30, 90, 255})}},
        {"clipped", {quad(straight, whole, {37, 23}, turned), quad(linear, whole, {70, 40}, turned)}, true},
        {"off the frame", {quad(straight, whole, {37, 23}, AffineTransform::translation(-20, 90) *
                                                              AffineTransform::scaling(3, 3))}},
    };
    SoftwareRenderer renderer;
    for (Case& c : cases) {
        RenderQueue queue;
        if (c.clip) queue.pushClip(Rect(20.5f, 17.25f, 55.3f, 41));
        for (DrawCommand& cmd : c.commands) queue.add(cmd);
        expectSamePicture(renderer.draw(queue, 120, 100), reference::render(queue, 120, 100), c.what);
    }
}

TEST(SoftwareRenderer, AFrameOfTheSameSizeReusesItsMemory) {
    const RefPtr<Texture2D> texture = gradientTexture(16, 16, false, false);
    RenderQueue queue;
    queue.add(quad(texture, Rect(0, 0, 16, 16), {16, 16}, AffineTransform::translation(4, 4)));
    SoftwareRenderer renderer;
    const uint8_t* first = renderer.draw(queue, 64, 48).getData();
    EXPECT_EQ(renderer.draw(queue, 64, 48).getData(), first);
    const Image& empty = renderer.draw(queue, 0, 48);
    EXPECT_EQ(empty.getDataLen(), 0u);
}
