/*
 * Paints one picture from a PictureSpec: paintPicture makes a canvas of the spec's size, and a
 * switch on the look passes both to one painter. The painters keep nothing between calls; they
 * vary with the spec's colours, texts, symbol and frame, and scattered decoration comes from an
 * Lcg seeded anew in each call. Shapes go down from back to front, typically shadow, body, gloss,
 * rim and lettering, so moving a call changes what covers what. Sizes are mostly fractions of the
 * canvas, and painters that read just the width lay out a square.
 */
#include "host/content/PicturePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/content/Symbols.h"

namespace host {
namespace {

constexpr float kPi = 3.14159265358979f;
const char* const kFont = "Arial";
const char* const kBoldFont = "Arial:bold";

// A small generator for decorations, seeded from the file name so every picture has
// its own, fixed pattern.
class Lcg {
public:
    // Each byte is XORed in and the result multiplied, in the manner of FNV-1a, so names that
    // differ in one character or in order start apart. The cast to uint8_t stops bytes above 127
    // from being sign-extended where char is signed.
    explicit Lcg(const std::string& seedText) {
        for (const char ch : seedText) state_ = (state_ ^ uint8_t(ch)) * 1099511628211ull;
    }
    float next() {  // [0, 1)
        // The multiplication is meant to wrap at 64 bits, which unsigned arithmetic defines.
        // Changing either constant redraws the decoration of the pictures that use it.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // Uses the top 24 bits, as the low bits of such a generator repeat after short periods. A
        // float holds 24 bits exactly, so the largest result is 16777215/16777216 and cannot round
        // up to 1.
        return float((state_ >> 40) & 0xFFFFFF) / float(0x1000000);
    }
    // Takes one value from the sequence, so an added or removed call shifts all later ones:
    // range(20, 90) gives 55 when next() returns 0.5.
    float range(float a, float b) { return a + (b - a) * next(); }

private:
    uint64_t state_ = 1469598103934665603ull;
};

// White is given c's own alpha, so mixing changes the tone and not the transparency; darker does
// the same with black.
Rgba lighter(Rgba c, float t) { return mix(c, Rgba{1, 1, 1, c.a}, t); }
Rgba darker(Rgba c, float t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }
Rgba withAlpha(Rgba c, float a) { return Rgba{c.r, c.g, c.b, a}; }

void backdrop(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height());
    c.fillAll(verticalGradient(rgb(s.colour), rgb(s.accent), 0, h));
    Lcg rnd(s.file);
    // Soft round lights.
    for (int i = 0; i < 14; ++i) {
        // Separate declarators run from left to right, which fixes the order of the draws: x, y,
        // radius, then the alpha in the call below.
        const float x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(20, 90);
        c.fillCircle(x, y, r, radialGradient(Rgba{1, 1, 1, rnd.range(0.06f, 0.16f)}, Rgba{1, 1, 1, 0}, x, y, r));
    }
    // Faint notes drifting across.
    for (int i = 0; i < 6; ++i)
        drawSymbol(c, Symbol::Note, rnd.range(40, w - 40), rnd.range(40, h - 40), rnd.range(40, 80),
                   Rgba{1, 1, 1, 0.10f}, Rgba{});
    // A light band near the bottom, like a stage floor.
    c.fillEllipse(w / 2, h * 1.02f, w * 0.9f, h * 0.14f,
                  radialGradient(Rgba{1, 1, 1, 0.18f}, Rgba{1, 1, 1, 0}, w / 2, h * 1.02f, w * 0.9f));
}

void panel(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height());
    // The margin leaves room for the rim and shadow: a width of 400 gives 8 pixels, while one of
    // 100 would give 2 and is raised to 4.
    const float m = std::max(4.0f, w * 0.02f);
    const float radius = std::min(w, h) * 0.1f;
    c.fillRoundRect(m + 3, m + 6, w - 2 * m, h - 2 * m, radius, solid(Rgba{0, 0, 0, 0.25f}));
    c.fillRoundRect(m, m, w - 2 * m, h - 2 * m, radius, verticalGradient(rgb(s.colour), rgb(s.accent), m, h - m));
    // A white rim on coloured panels; a light panel gets a rim of its own darker tone.
    const Rgba body = rgb(s.colour);
    // A weighted brightness with green counting most: pure yellow gives 0.3 + 0.59 = 0.89 and is
    // light, pure green gives 0.59 and is not.
    const bool light = 0.3f * body.r + 0.59f * body.g + 0.11f * body.b > 0.8f;
    c.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, radius, m * 0.9f,
                      solid(light ? darker(rgb(s.accent), 0.25f) : Rgba{1, 1, 1, 0.9f}));
    if (!s.text.empty()) {
        // A title up to 0.3h high, centred at 0.28h, ends by 0.43h and so stays clear of the line
        // at 0.48h.
        const float size = fitTextSize(s.text, kBoldFont, w * 0.8f, h * 0.3f, 60);
        c.drawText(s.text, kBoldFont, size, w / 2, h * 0.28f, rgb(0xFFFFFF), 3, darker(rgb(s.accent), 0.4f));
        // A gloss line under the title.
        c.strokeLine({w * 0.2f, h * 0.48f}, {w * 0.8f, h * 0.48f}, 3, solid(Rgba{1, 1, 1, 0.5f}));
    }
}

void pill(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height());
    const float m = 4;
    c.fillRoundRect(m, m + 3, w - 2 * m, h - 2 * m, h / 2, solid(Rgba{0, 0, 0, 0.3f}));
    // The body ends at h - 6 and the shadow at h - 1, so 5 pixels of shadow lie below it before
    // the rim is drawn. The rim repeats the body's rectangle, including the extra 2 taken off the
    // height.
    c.fillRoundRect(m, m, w - 2 * m, h - 2 * m - 2, h / 2, verticalGradient(lighter(rgb(s.colour), 0.25f), rgb(s.accent), m, h - m));
    c.fillRoundRect(m + h * 0.2f, m + 4, w - 2 * m - h * 0.4f, h * 0.3f, h * 0.15f,
                    verticalGradient(Rgba{1, 1, 1, 0.45f}, Rgba{1, 1, 1, 0.05f}, m + 4, m + 4 + h * 0.3f));
    c.strokeRoundRect(m, m, w - 2 * m, h - 2 * m - 2, h / 2, 4, solid(Rgba{1, 1, 1, 0.95f}));
    // A symbol, when there is one, stands left of the text.
    float textCx = w / 2, textW = w * 0.72f;
    if (s.symbol != Symbol::None) {
        const float size = h * 0.62f;
        drawSymbol(c, s.symbol, m + h * 0.62f, h / 2 - 1, size, rgb(0xFFFFFF), rgb(s.accent));
        // The text area runs from m + 1.05h to w - m - 0.3h; this is its middle, and textW is its
        // length. With w = 300 and h = 80 it runs from 88 to 272, giving a centre of 180 and a
        // width of 184. Change both lines together or the text drifts towards the symbol.
        textCx = (m + h * 1.05f + w - m - h * 0.3f) / 2;
        textW = w - 2 * m - h * 1.35f;
    }
    const float size = fitTextSize(s.text, kBoldFont, textW, h * 0.62f, 64);
    c.drawText(s.text, kBoldFont, size, textCx, h / 2 - 1, rgb(0xFFFFFF), std::max(2.0f, h * 0.035f), darker(rgb(s.accent), 0.45f));
}

void roundIcon(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width());
    // The height is not read: cy comes from the width, so this look expects a square picture.
    const float cx = w / 2, cy = w / 2, r = w * 0.45f;
    // The shadow's lower edge comes to 0.5 + 0.03 + 0.45 = 0.98 of the width, so there is little
    // room for a larger radius.
    c.fillCircle(cx + w * 0.015f, cy + w * 0.03f, r, solid(Rgba{0, 0, 0, 0.3f}));
    c.fillCircle(cx, cy, r, verticalGradient(lighter(rgb(s.colour), 0.2f), rgb(s.accent), cy - r, cy + r));
    c.fillEllipse(cx, cy - r * 0.5f, r * 0.7f, r * 0.38f,
                  verticalGradient(Rgba{1, 1, 1, 0.4f}, Rgba{1, 1, 1, 0.0f}, cy - r * 0.9f, cy - r * 0.1f));
    // The radius is pulled in by half the stroke width, which puts the outer edge of a centred
    // stroke on the edge of the disc.
    c.strokeCircle(cx, cy, r - w * 0.025f, w * 0.05f, solid(Rgba{1, 1, 1, 0.95f}));
    const float size = r * 1.25f;
    // A dark copy, moved down and to the right, goes first and acts as the symbol's shadow; the
    // white one must follow to lie on top.
    drawSymbol(c, s.symbol, cx + w * 0.015f, cy + w * 0.025f, size, Rgba{0, 0, 0, 0.3f}, Rgba{0, 0, 0, 0});
    drawSymbol(c, s.symbol, cx, cy, size, rgb(0xFFFFFF), rgb(s.accent));
}

void plate(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height());
    const float m = 3, radius = h * 0.3f;
    c.fillRoundRect(m, m, w - 2 * m, h - 2 * m, radius, verticalGradient(rgb(s.colour), rgb(s.accent), m, h - m));
    c.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, radius, 3, solid(Rgba{1, 1, 1, 0.85f}));
    // A symbol plate keeps its symbol in a disc at the left end; the game writes a number
    // over the rest.
    if (s.symbol != Symbol::None) {
        const float r = h * 0.36f, cx = m + h * 0.5f;
        // A coin goes straight onto the plate; other symbols get a white disc, as they are drawn
        // in the accent colour that the plate also uses.
        if (s.symbol != Symbol::Coin) c.fillCircle(cx, h / 2, r, solid(Rgba{1, 1, 1, 0.95f}));
        drawSymbol(c, s.symbol, cx, h / 2, r * 2.0f, rgb(s.accent), rgb(0xFFFFFF));
    }
    // The text is centred on the whole plate and, unlike in pill, is not moved aside for a symbol.
    if (!s.text.empty()) {
        const float size = fitTextSize(s.text, kBoldFont, w * 0.8f, h * 0.6f, 48);
        c.drawText(s.text, kBoldFont, size, w / 2, h / 2, rgb(0xFFFFFF), 2, darker(rgb(s.accent), 0.4f));
    }
}

void bar(Canvas& c, const PictureSpec& s, bool track) {
    const float w = float(c.width()), h = float(c.height());
    const float m = 2;
    // Track and filling share margin and outline, so the two pictures line up when made at the
    // same size. The track returns early because it has a rim and no gloss.
    if (track) {
        c.fillRoundRect(m, m, w - 2 * m, h - 2 * m, h / 2, solid(withAlpha(rgb(s.colour), 0.85f)));
        c.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, h / 2, 3, solid(rgb(s.accent)));
        return;
    }
    c.fillRoundRect(m, m, w - 2 * m, h - 2 * m, h / 2, verticalGradient(rgb(s.colour), rgb(s.accent), m, h - m));
    c.fillRoundRect(m + h * 0.3f, m + 3, w - 2 * m - h * 0.6f, h * 0.25f, h * 0.12f, solid(Rgba{1, 1, 1, 0.45f}));
}

void ball(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), cx = w / 2, r = w * 0.44f;
    // The gradient's centre sits up and to the left to suggest a light from there. The far edge of
    // the ball is about 1.42r from that centre, within the 1.6r reach, so the shading runs on
    // across the whole ball.
    c.fillCircle(cx, cx, r, radialGradient(lighter(rgb(s.colour), 0.4f), rgb(s.accent), cx - r * 0.3f, cx - r * 0.3f, r * 1.6f));
    c.strokeCircle(cx, cx, r - w * 0.03f, w * 0.06f, solid(Rgba{1, 1, 1, 0.9f}));
}

void sunshine(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), cx = w / 2, R = w / 2 - 2;
    const int rays = 16;
    const Rgba inner = rgb(s.colour, 0.85f), outer = rgb(s.accent, 0.0f);
    // The first function gives each pixel's coverage from 0 to 1, which cuts the rays out of the
    // gradient passed after it.
    c.fill(0, 0, w, w,
           [=](float x, float y) {
               const float dx = x - cx, dy = y - cx, d = std::hypot(dx, dy);
               if (d > R) return 0.0f;
               // The angle is moved from -pi..pi to 0..2pi and scaled to 0..16, so the whole part
               // tells the ray and the fraction the place within its period. Straight right gives
               // 8, fraction 0, which is the middle of a gap.
               float f = (std::atan2(dy, dx) + kPi) / (2 * kPi) * float(rays);
               f -= std::floor(f);
               // Half of each period is a ray; its edge distance in pixels at this radius.
               const float edge = (0.25f - std::fabs(f - 0.5f)) * 2 * kPi * d / float(rays);
               // Adding half a pixel before clamping makes a soft edge one pixel wide.
               return std::min(1.0f, std::max(0.0f, edge + 0.5f));
           },
           radialGradient(inner, outer, cx, cx, R));
    // The sun itself: a glow, then a bright disc.
    c.fillCircle(cx, cx, w * 0.26f, radialGradient(rgb(s.colour, 0.8f), rgb(s.colour, 0.0f), cx, cx, w * 0.26f));
    c.fillCircle(cx, cx, w * 0.14f, radialGradient(rgb(0xFFFFFF), rgb(s.colour), cx, cx, w * 0.14f));
}

void firework(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), cx = w / 2;
    // Frames outside 1 to 6 are drawn as the nearest one, which keeps the widths and fades below
    // in their intended range.
    const int f = std::clamp(s.frame, 1, 6);
    const float t = float(f) / 6.0f;
    const float fade = f <= 3 ? 1.0f : (f == 4 ? 0.85f : (f == 5 ? 0.55f : 0.28f));
    // The square root makes the burst spread fast and then slow down: about 0.24w in frame 1,
    // 0.41w in frame 4 and 0.48w in frame 6.
    const float outerR = w * (0.08f + 0.4f * std::sqrt(t));
    Lcg rnd("firework");  // the same sparks in every frame, so the frames read as one burst
    // The central flash belongs to the first two frames and shrinks from 0.09w to 0.06w.
    if (f <= 2)
        c.fillCircle(cx, cx, w * (0.12f - 0.03f * float(f)),
                     radialGradient(Rgba{1, 1, 1, 1}, rgb(s.colour, 0), cx, cx, w * 0.12f));
    const int sparks = 16;
    for (int i = 0; i < sparks; ++i) {
        // Sparks are 22.5 degrees apart and the jitter is under 5 degrees either way, so
        // neighbours cannot cross. Each spark takes two draws in every frame; a draw made in some
        // frames alone would shift the sparks after it.
        const float a = 2 * kPi * float(i) / float(sparks) + rnd.range(-0.08f, 0.08f);
        const float reach = outerR * rnd.range(0.85f, 1.0f);
        const Rgba col = withAlpha((i % 2) ? rgb(s.colour) : rgb(s.accent), fade);
        // Later streaks begin further out, at 45% of their reach instead of 20%, so the middle
        // empties as the burst grows.
        const float tail = reach * (f <= 2 ? 0.2f : 0.45f);
        const Pt tip{cx + reach * std::cos(a), cx + reach * std::sin(a)};
        const Pt back{cx + tail * std::cos(a), cx + tail * std::sin(a)};
        // withAlpha replaces the alpha that col already holds, so the fade is applied once: in
        // frame 5 the streak has 0.55 * 0.8 = 0.44.
        c.strokeLine(back, tip, w * (0.045f - 0.003f * float(f)), solid(withAlpha(col, fade * 0.8f)));
        c.fillCircle(tip.x, tip.y, w * (0.036f - 0.0025f * float(f)), solid(withAlpha(lighter(col, 0.5f), fade)));
        if (f >= 4) {  // falling glitter at the ends
            // Y grows downwards, so the glitter sinks from 0.03w below the tip in frame 4 to 0.09w
            // in frame 6.
            c.fillCircle(tip.x, tip.y + w * 0.03f * float(f - 3), w * 0.012f, solid(withAlpha(lighter(col, 0.6f), fade)));
        }
    }
}

void boom(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), cx = w / 2;
    const int f = std::clamp(s.frame, 1, 3);
    // The radius goes 0.3w, 0.4w, 0.5w over the three frames while alpha falls 1, 0.78, 0.56. At
    // frame 3 the star's tips are level with the picture's edge.
    const float R = w * (0.2f + 0.1f * float(f));
    const float alpha = 1.0f - 0.22f * float(f - 1);
    c.fillCircle(cx, cx, R * 1.35f, radialGradient(rgb(s.colour, 0.5f * alpha), rgb(s.accent, 0), cx, cx, R * 1.35f));
    std::vector<Pt> star;
    const int points = 12;
    // Twelve points need 24 corners, 15 degrees apart, with tips at even indices and notches at
    // odd ones.
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * float(i) / float(points);
        const float r = (i % 2) ? R * 0.55f : R;
        star.push_back({cx + r * std::cos(a), cx + r * std::sin(a)});
    }
    c.fillPolygon(star, radialGradient(Rgba{1, 1, 0.85f, alpha}, rgb(s.accent, alpha), cx, cx, R));
    c.fillCircle(cx, cx, R * 0.35f, radialGradient(Rgba{1, 1, 1, alpha}, rgb(s.colour, 0), cx, cx, R * 0.35f));
}

void fog(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width());
    Lcg rnd(s.file);
    for (int i = 0; i < 9; ++i) {
        // The ranges keep the puffs inside the picture: the furthest centre, 0.75w, plus the
        // largest radius, 0.25w, just reaches the edge. Widen one range and the other has to
        // shrink.
        const float x = rnd.range(w * 0.25f, w * 0.75f), y = rnd.range(w * 0.3f, w * 0.7f), r = rnd.range(w * 0.15f, w * 0.25f);
        const Rgba col = mix(rgb(s.colour), rgb(s.accent), rnd.next());
        c.fillCircle(x, y, r, radialGradient(withAlpha(col, 0.35f), withAlpha(col, 0), x, y, r));
    }
}

void titleBadge(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), cx = w / 2, r = w * 0.46f;
    std::vector<Pt> burst;
    const int points = 14;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * float(i) / float(points);
        // The notches stay at 0.86r, outside the 0.8r disc drawn next, so a white border of at
        // least 0.06r remains all round.
        const float rr = (i % 2) ? r * 0.86f : r;
        burst.push_back({cx + rr * std::cos(a), cx + rr * std::sin(a)});
    }
    c.fillPolygon(burst, solid(rgb(0xFFFFFF, 0.95f)));
    c.fillCircle(cx, cx, r * 0.8f, verticalGradient(lighter(rgb(s.colour), 0.15f), rgb(s.accent), cx - r, cx + r));
    const float size = fitTextSize(s.text, kBoldFont, r * 1.45f, r * 1.2f, 90);
    c.drawText(s.text, kBoldFont, size, cx, cx, rgb(0xFFFFFF), std::max(2.0f, w * 0.025f), darker(rgb(s.accent), 0.5f));
}

void levelTile(Canvas& c, const PictureSpec& s, bool open) {
    const float w = float(c.width()), m = w * 0.05f, radius = w * 0.2f;
    c.fillRoundRect(m + w * 0.01f, m + w * 0.03f, w - 2 * m, w - 2 * m, radius, solid(Rgba{0, 0, 0, 0.3f}));
    c.fillRoundRect(m, m, w - 2 * m, w - 2 * m, radius, verticalGradient(rgb(s.colour), rgb(s.accent), m, w - m));
    c.fillRoundRect(m + w * 0.1f, m + w * 0.05f, w - 2 * m - w * 0.2f, w * 0.25f, w * 0.12f,
                    verticalGradient(Rgba{1, 1, 1, 0.45f}, Rgba{1, 1, 1, 0}, m, m + w * 0.3f));
    c.strokeRoundRect(m, m, w - 2 * m, w - 2 * m, radius, w * 0.045f, solid(Rgba{1, 1, 1, 0.95f}));
    // The padlock is the one difference between the two looks, so an open and a closed tile of the
    // same size and colours match exactly elsewhere.
    if (!open) drawSymbol(c, Symbol::Padlock, w / 2, w / 2, w * 0.55f, rgb(0xECEFF1), darker(rgb(s.accent), 0.3f));
}

void gameCard(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height()), m = 8, radius = w * 0.1f;
    c.fillRoundRect(m + 3, m + 6, w - 2 * m, h - 2 * m, radius, solid(Rgba{0, 0, 0, 0.3f}));
    c.fillRoundRect(m, m, w - 2 * m, h - 2 * m, radius, verticalGradient(lighter(rgb(s.colour), 0.1f), rgb(s.accent), m, h - m));
    Lcg rnd(s.file);
    for (int i = 0; i < 8; ++i) {
        const float x = rnd.range(m + 20, w - m - 20), y = rnd.range(m + 20, h - m - 20), r = rnd.range(12, 40);
        c.fillCircle(x, y, r, radialGradient(Rgba{1, 1, 1, 0.15f}, Rgba{1, 1, 1, 0}, x, y, r));
    }
    c.strokeRoundRect(m + 6, m + 6, w - 2 * m - 12, h - 2 * m - 12, radius * 0.8f, 5, solid(Rgba{1, 1, 1, 0.9f}));
    // The disc is sized from the width but placed by the height. The title's band starts at 0.47h,
    // so the disc clears it while the width is below about 0.79 of the height; wider cards need a
    // smaller disc.
    const float discY = h * 0.28f, discR = w * 0.24f;
    c.fillCircle(w / 2, discY, discR, solid(Rgba{1, 1, 1, 0.95f}));
    drawSymbol(c, s.symbol, w / 2, discY, discR * 1.3f, rgb(s.accent), rgb(0xFFFFFF));
    const float size = fitTextSize(s.text, kBoldFont, w * 0.8f, h * 0.3f, 64);
    c.drawText(s.text, kBoldFont, size, w / 2, h * 0.62f, rgb(0xFFFFFF), 3, darker(rgb(s.accent), 0.5f));
    if (!s.caption.empty()) {
        // The strip covers 0.8h to 0.89h, and the caption's centre at 0.845h is its middle; move
        // them together.
        c.fillRoundRect(w * 0.2f, h * 0.8f, w * 0.6f, h * 0.09f, h * 0.045f, solid(Rgba{0, 0, 0, 0.25f}));
        const float capSize = fitTextSize(s.caption, kFont, w * 0.5f, h * 0.07f, 30);
        c.drawText(s.caption, kFont, capSize, w / 2, h * 0.845f, rgb(0xFFFFFF));
    }
}

void star(Canvas& c, const PictureSpec& s) {
    // A five-pointed star reaches R above its centre but about 0.81R below, so the centre is set
    // lower than the middle. The star then spans about 0.07w to 0.90w.
    const float w = float(c.width()), cx = w / 2, cy = w * 0.53f, R = w * 0.46f;
    std::vector<Pt> pts;
    for (int i = 0; i < 10; ++i) {
        // Starting at -pi/2 puts the first tip straight up, because y grows downwards; the corners
        // follow every 36 degrees.
        const float a = -kPi / 2 + kPi * float(i) / 5.0f;
        const float r = (i % 2) ? R * 0.45f : R;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    c.fillPolygon(pts, verticalGradient(lighter(rgb(s.colour), 0.3f), rgb(s.accent), cy - R, cy + R));
}

void clock(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), cx = w / 2, r = w * 0.42f;
    c.fillCircle(cx, cx, r, solid(rgb(s.colour)));
    c.strokeCircle(cx, cx, r, w * 0.08f, solid(rgb(s.accent)));
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * float(i) / 12.0f;
        // The ticks end at 0.82r, short of the rim's inner edge at about 0.9r, so a ring of face
        // colour stays between them.
        c.strokeLine({cx + r * 0.72f * std::cos(a), cx + r * 0.72f * std::sin(a)},
                     {cx + r * 0.82f * std::cos(a), cx + r * 0.82f * std::sin(a)}, w * 0.03f, solid(rgb(s.accent)));
    }
    // The longer hand points to twelve and the shorter one below it a little past three.
    c.strokeLine({cx, cx}, {cx, cx - r * 0.6f}, w * 0.06f, solid(rgb(s.accent)));
    c.strokeLine({cx, cx}, {cx + r * 0.45f, cx + r * 0.1f}, w * 0.06f, solid(rgb(s.accent)));
}


void coinBadge(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height());
    c.fillRoundRect(2, 2, w - 4, h - 4, h / 2 - 2, solid(Rgba{0, 0, 0, 0.45f}));
    drawSymbol(c, Symbol::Coin, h / 2, h / 2, h * 0.95f, Rgba{}, Rgba{});
    // The coin takes a square of side h on the left and the text gets the rest: with w = 200 and h
    // = 60 it is 130 wide around x = 126. The picture must be wider than h + 10, or no width is
    // left to fit the text in.
    const float size = fitTextSize(s.text, kBoldFont, w - h - 10, h * 0.8f, 90);
    c.drawText(s.text, kBoldFont, size, h + (w - h) / 2 - 4, h / 2, rgb(s.colour), 3, rgb(s.accent));
}

// Size alone matters to this look; the spec's colours, text and symbol are not read.
void coin(Canvas& c, const PictureSpec&) {
    const float w = float(c.width());
    drawSymbol(c, Symbol::Coin, w / 2, w / 2, w, Rgba{}, Rgba{});
}

void mark(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), cx = w / 2, r = w * 0.45f;
    c.fillCircle(cx + w * 0.01f, cx + w * 0.025f, r, solid(Rgba{0, 0, 0, 0.3f}));
    c.fillCircle(cx, cx, r, verticalGradient(lighter(rgb(s.colour), 0.2f), rgb(s.accent), cx - r, cx + r));
    // Pulled in by half the stroke width, as in roundIcon, so the rim ends level with the disc.
    c.strokeCircle(cx, cx, r - w * 0.03f, w * 0.06f, solid(Rgba{1, 1, 1, 1}));
    drawSymbol(c, s.symbol, cx, cx, r * 1.5f, rgb(0xFFFFFF), rgb(s.accent));
}

void sparkle(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), cx = w / 2;
    const int f = std::clamp(s.frame, 1, 13);
    // Grows over the first seven frames, then fades while it turns.
    const float grow = f <= 7 ? float(f) / 7.0f : 1.0f;
    // Alpha stays at 1 up to frame 7 and falls to 0.25 in frame 13, so the last frame is still
    // faintly visible.
    const float alpha = f <= 7 ? 1.0f : 1.0f - 0.75f * float(f - 7) / 6.0f;
    // The turn is 0.12 radians a frame, from the first frame on, and does not wait for the fade.
    const float R = w * 0.48f * grow, turn = float(f) * 0.12f;
    c.fillCircle(cx, cx, R * 0.7f, radialGradient(rgb(s.accent, 0.6f * alpha), rgb(s.accent, 0), cx, cx, R * 0.7f));
    std::vector<Pt> pts;
    for (int i = 0; i < 8; ++i) {
        const float a = turn + kPi * float(i) / 4.0f;
        // Eight corners alternate between R and 0.22R, which gives four thin points.
        const float r = (i % 2) ? R * 0.22f : R;
        pts.push_back({cx + r * std::cos(a), cx + r * std::sin(a)});
    }
    c.fillPolygon(pts, radialGradient(Rgba{1, 1, 1, alpha}, rgb(s.colour, alpha), cx, cx, R));
}

void hand(Canvas& c, const PictureSpec& s) {
    // A bold pointer aimed up and to the left (at the tile it stands beside), pushed
    // further that way in frame 2.
    const float w = float(c.width());
    // Any frame other than 2 gives the resting position. The same shift goes to x and y, so the
    // pointer moves along its own diagonal.
    const float shift = s.frame == 2 ? -w * 0.07f : 0.0f;
    const float ox = w * 0.55f + shift, oy = w * 0.55f + shift;
    auto shape = [&](float grow) {
        // In the pointer's own frame it points along -y; then turned by 45 degrees.
        const Pt local[] = {{0, -0.46f}, {0.26f, -0.12f}, {0.1f, -0.12f}, {0.1f, 0.38f},
                            {-0.1f, 0.38f}, {-0.1f, -0.12f}, {-0.26f, -0.12f}};
        std::vector<Pt> pts;
        for (const Pt& p : local) {
            const float x = p.x * grow, y = p.y * grow;
            // Turns the point 45 degrees anticlockwise on screen and scales it by the width. The
            // tip (0, -0.46) becomes about (-0.325, -0.325), which lands at 0.225w from the left
            // and the top in the resting frame.
            pts.push_back({ox + (x + y) * 0.7071f * w, oy + (y - x) * 0.7071f * w});
        }
        return pts;
    };
    // The outline is the same shape 1.18 times as large about the same origin, filled first so
    // that its edge shows around the body.
    std::vector<Pt> outline = shape(1.18f), body = shape(1.0f);
    c.fillPolygon(outline, solid(rgb(s.accent)));
    c.fillPolygon(body, verticalGradient(rgb(0xFFFFFF), rgb(s.colour), w * 0.1f, w * 0.9f));
}

void dancer(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height());
    // For this look the caption is not lettering but the number of frames in the cycle. An empty
    // one means 3, and one that atoi reads as zero or less becomes 1, which keeps the division
    // below valid.
    const int frames = std::max(1, s.caption.empty() ? 3 : std::atoi(s.caption.c_str()));
    // Frame 1 is phase 0 and the step is a full turn divided by the frame count, so the frame
    // after the last would equal the first and the cycle closes. Three frames stand at 0, 120 and
    // 240 degrees.
    const float phase = 2 * kPi * float(std::max(1, s.frame) - 1) / float(frames);
    // The sway swings once per cycle to either side. The absolute value makes the bob peak twice
    // per cycle, and since it is added to top it lowers the body, by 0.03h at most.
    const float sway = std::sin(phase) * w * 0.04f, bob = std::fabs(std::cos(phase)) * h * 0.03f;
    const Rgba dress = rgb(s.colour), dark = rgb(s.accent), skin = rgb(0xFFD7B5), hair = rgb(0x4E342E);
    const float cx = w / 2 + sway, top = h * 0.1f + bob;
    // A soft spotlight on the floor.
    c.fillEllipse(w / 2, h * 0.93f, w * 0.32f, h * 0.05f, solid(Rgba{0, 0, 0, 0.25f}));
    // Legs, stepping in turn.
    const float step = std::sin(phase) * w * 0.06f;
    // cx already contains the sway, so taking off step, which is half as large again, leaves the
    // feet moving a mere 0.02w against the hips. Legs and arms come before the dress, which covers
    // their upper ends.
    c.strokeLine({cx - w * 0.06f, h * 0.62f}, {cx - w * 0.1f - step, h * 0.9f}, w * 0.05f, solid(skin));
    c.strokeLine({cx + w * 0.06f, h * 0.62f}, {cx + w * 0.1f - step, h * 0.9f}, w * 0.05f, solid(skin));
    // Arms: raised and lowered with the beat.
    const float shoulderY = top + h * 0.27f;
    for (int side = -1; side <= 1; side += 2) {
        // The half-turn between the sides makes one arm rise as the other falls. With lift between
        // -0.8 and 0.8 an arm stands 0.2 to 1.8 radians from straight up, that is from nearly
        // upright to just below level.
        const float lift = std::sin(phase + (side < 0 ? 0.0f : kPi)) * 0.8f;
        const float a = -kPi / 2 + float(side) * (1.0f + lift);
        const Pt shoulder{cx + float(side) * w * 0.09f, shoulderY};
        const Pt handPt{shoulder.x + std::cos(a) * w * 0.26f * float(side) * float(side), shoulder.y + std::sin(a) * h * 0.2f};
        c.strokeLine(shoulder, handPt, w * 0.045f, solid(skin));
        c.fillCircle(handPt.x, handPt.y, w * 0.035f, solid(skin));
    }
    // Dress: a flared shape, and a belt.
    c.fillPolygon({{cx - w * 0.09f, shoulderY - h * 0.02f}, {cx + w * 0.09f, shoulderY - h * 0.02f},
                   {cx + w * 0.24f + sway * 0.5f, h * 0.66f}, {cx - w * 0.24f + sway * 0.5f, h * 0.66f}},
                  verticalGradient(lighter(dress, 0.15f), dark, shoulderY, h * 0.66f));
    c.strokeLine({cx - w * 0.11f, top + h * 0.38f}, {cx + w * 0.11f, top + h * 0.38f}, h * 0.02f, solid(Rgba{1, 1, 1, 0.9f}));
    // Head with hair and a smile.
    const float headY = top + h * 0.13f, headR = w * 0.1f;
    // The hair is a larger disc behind the face, raised so that both end at the same height at the
    // chin; it shows above and at the sides. It must be drawn before the face.
    c.fillCircle(cx, headY - headR * 0.15f, headR * 1.15f, solid(hair));
    c.fillCircle(cx, headY, headR, solid(skin));
    c.fillCircle(cx - headR * 0.35f, headY - headR * 0.1f, headR * 0.1f, solid(rgb(0x212121)));
    c.fillCircle(cx + headR * 0.35f, headY - headR * 0.1f, headR * 0.1f, solid(rgb(0x212121)));
    // With y growing downwards, the angles from 0.2pi to 0.8pi cover the lower part of the circle,
    // which makes the mouth curve up at its ends.
    c.strokeArc(cx, headY + headR * 0.1f, headR * 0.45f, headR * 0.1f, kPi * 0.2f, kPi * 0.8f, solid(rgb(0xC62828)));
    // Notes float around her, moving with the frames.
    for (int i = 0; i < 3; ++i) {
        const float a = phase + 2 * kPi * float(i) / 3.0f;
        drawSymbol(c, Symbol::Note, w / 2 + std::cos(a) * w * 0.36f, h * 0.3f + std::sin(a) * h * 0.12f, w * 0.14f,
                   rgb(0xFFFFFF, 0.9f), Rgba{});
    }
}

void vinyl(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), cx = w / 2, cy = w * 0.55f, r = w * 0.38f;
    // Nine frames make one full turn, 40 degrees each, so a tenth would repeat the first. Frames
    // below 1 count as 1 here.
    const float turn = float(std::max(1, s.frame) - 1) * 2 * kPi / 9.0f;
    c.fillCircle(cx, cy, r, solid(rgb(0x212121)));
    // Draws five grooves, at 0.45, 0.57, 0.69, 0.81 and 0.93 of the radius. The limit lies well
    // away from any step, so float rounding cannot change their number.
    for (float g = 0.45f; g < 0.95f; g += 0.12f) c.strokeCircle(cx, cy, r * g, 1.5f, solid(rgb(0x424242)));
    // A light glint that turns with the record.
    c.strokeArc(cx, cy, r * 0.75f, r * 0.18f, turn, turn + 0.6f, solid(Rgba{1, 1, 1, 0.25f}));
    c.fillCircle(cx, cy, r * 0.32f, solid(rgb(s.colour)));
    c.fillCircle(cx, cy, r * 0.06f, solid(rgb(0xFFFFFF)));
    // The dot shares the glint's starting angle and sits at 0.2r, inside the 0.32r label, so both
    // turn together.
    const float nx = cx + std::cos(turn) * r * 0.2f, ny = cy + std::sin(turn) * r * 0.2f;
    c.fillCircle(nx, ny, r * 0.05f, solid(rgb(s.accent)));
    // Notes rising from it, higher in each frame.
    for (int i = 0; i < 3; ++i) {
        const float x = w * (0.18f + 0.32f * float(i));
        // Each note climbs in steps of 0.05w and drops back after three frames; adding i keeps the
        // three at different heights. Three such rounds fit the nine frames of one turn, so both
        // motions repeat together.
        const float y = w * 0.2f - float((s.frame + i) % 3) * w * 0.05f;
        drawSymbol(c, Symbol::Note, x, y, w * 0.2f, rgb(i == 1 ? s.accent : s.colour), Rgba{});
    }
}

void resultPanel(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height()), m = 6, radius = w * 0.07f;
    c.fillRoundRect(m + 3, m + 6, w - 2 * m, h - 2 * m, radius, solid(Rgba{0, 0, 0, 0.3f}));
    // The body's cream tones are fixed; the spec's colours go to the band, the rim and the
    // lettering.
    c.fillRoundRect(m, m, w - 2 * m, h - 2 * m, radius, verticalGradient(rgb(0xFFFDF5), rgb(0xF3E9D2), m, h - m));
    const float band = h * 0.22f;
    c.fillRoundRect(m, m, w - 2 * m, band, radius, verticalGradient(lighter(rgb(s.colour), 0.1f), rgb(s.accent), m, m + band));
    // The band was drawn with all four corners rounded. Covering its lower half with a
    // square-cornered strip leaves the rounding at the top, where it follows the panel.
    c.fillRoundRect(m, m + band * 0.5f, w - 2 * m, band * 0.5f, 0, solid(rgb(s.accent)));
    // Drawn after the band so that the rim runs unbroken over its edges.
    c.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, radius, 5, solid(rgb(s.accent)));
    const float size = fitTextSize(s.text, kBoldFont, w * 0.8f, band * 0.7f, 60);
    c.drawText(s.text, kBoldFont, size, w / 2, m + band / 2, rgb(0xFFFFFF), 3, darker(rgb(s.accent), 0.4f));
    if (!s.caption.empty()) {
        const float capSize = fitTextSize(s.caption, kBoldFont, w * 0.8f, h * 0.12f, 40);
        c.drawText(s.caption, kBoldFont, capSize, w / 2, m + band + h * 0.14f, darker(rgb(s.accent), 0.2f));
    }
}

void answerButton(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height()), m = 4, radius = h * 0.4f;
    c.fillRoundRect(m + 2, m + 4, w - 2 * m, h - 2 * m, radius, solid(Rgba{0, 0, 0, 0.3f}));
    c.fillRoundRect(m, m, w - 2 * m, h - 2 * m - 2, radius, verticalGradient(rgb(0xFFFFFF), rgb(0xE8EEF3), m, h - m));
    c.strokeRoundRect(m, m, w - 2 * m, h - 2 * m - 2, radius, 4, solid(rgb(s.colour)));
    const float r = h * 0.34f, cx = m + h * 0.5f;
    c.fillCircle(cx, h / 2 - 1, r, verticalGradient(lighter(rgb(s.colour), 0.2f), rgb(s.accent), h / 2 - r, h / 2 + r));
    // The text is fitted to a square of side 1.3r, whose diagonal is about 1.84r, so it stays
    // inside the disc's 2r even at the corners. The rest of the button is left blank.
    const float size = fitTextSize(s.text, kBoldFont, r * 1.3f, r * 1.3f, 60);
    c.drawText(s.text, kBoldFont, size, cx, h / 2 - 1, rgb(0xFFFFFF));
}

void textBox(Canvas& c, const PictureSpec& s) {
    const float w = float(c.width()), h = float(c.height()), m = 4;
    const float radius = std::min(w, h) * 0.12f;
    c.fillRoundRect(m, m, w - 2 * m, h - 2 * m, radius, solid(rgb(s.colour, 0.96f)));
    // The rim is 2% of the shorter side but at least 3 pixels, so it thickens once that side
    // passes 150.
    c.strokeRoundRect(m, m, w - 2 * m, h - 2 * m, radius, std::max(3.0f, std::min(w, h) * 0.02f), solid(rgb(s.accent)));
    if (!s.text.empty()) {
        const float size = fitTextSize(s.text, kBoldFont, w * 0.85f, h * 0.22f, 48);
        // The title may fill 0.19h to 0.41h and the caption 0.43h to 0.57h, so the two do not
        // meet; a larger limit for either needs the other moved.
        c.drawText(s.text, kBoldFont, size, w / 2, h * 0.3f, darker(rgb(s.accent), 0.2f));
    }
    if (!s.caption.empty()) {
        const float size = fitTextSize(s.caption, kFont, w * 0.85f, h * 0.14f, 32);
        c.drawText(s.caption, kFont, size, w / 2, h * 0.5f, rgb(0x37474F));
    }
}

}  // namespace

Canvas paintPicture(const PictureSpec& s) {
    // A look without a case below returns this canvas as constructed.
    Canvas c(s.width, s.height);
    switch (s.look) {
        case Look::Backdrop: backdrop(c, s); break;
        // Here colour is not an RGB value but the opacity in percent: 60 gives black at alpha 0.6.
        case Look::Dim: c.fillAll(solid(Rgba{0, 0, 0, float(s.colour) / 100.0f})); break;
        case Look::Panel: panel(c, s); break;
        case Look::Pill: pill(c, s); break;
        case Look::RoundIcon: roundIcon(c, s); break;
        case Look::Plate: plate(c, s); break;
        case Look::Bar: bar(c, s, false); break;
        case Look::BarTrack: bar(c, s, true); break;
        case Look::Ball: ball(c, s); break;
        case Look::Sunshine: sunshine(c, s); break;
        case Look::Firework: firework(c, s); break;
        case Look::Boom: boom(c, s); break;
        case Look::Fog: fog(c, s); break;
        case Look::TitleBadge: titleBadge(c, s); break;
        case Look::LevelOpen: levelTile(c, s, true); break;
        case Look::LevelClosed: levelTile(c, s, false); break;
        case Look::GameCard: gameCard(c, s); break;
        case Look::Star: star(c, s); break;
        case Look::Clock: clock(c, s); break;
        case Look::Coin: coin(c, s); break;
        case Look::CoinBadge: coinBadge(c, s); break;
        case Look::Mark: mark(c, s); break;
        case Look::Sparkle: sparkle(c, s); break;
        case Look::Hand: hand(c, s); break;
        case Look::Dancer: dancer(c, s); break;
        case Look::Vinyl: vinyl(c, s); break;
        case Look::ResultPanel: resultPanel(c, s); break;
        case Look::AnswerButton: answerButton(c, s); break;
        case Look::TextBox: textBox(c, s); break;
    }
    return c;
}

}  // namespace host
