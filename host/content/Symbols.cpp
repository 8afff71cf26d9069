/*
 * Draws each icon from a few filled shapes and strokes, placed around a centre and scaled by one
 * size, so an icon keeps its proportions at any scale. Shapes go down in order: the silhouette in
 * the ink colour first, then details in the cut colour on top. Positive y points down, so angles
 * grow clockwise on screen and the range from pi to 2 pi is the upper half of a circle. The
 * helpers hold the drawings that are longer or used by more than one symbol.
 */
#include "host/content/Symbols.h"

#include <cmath>

namespace host {
namespace {

constexpr float kPi = 3.14159265358979f;

// For s = 100 the body runs from cy - 8 to cy + 44 and the shackle's centre line peaks at cy - 36,
// which keeps the whole lock roughly centred on cy.
void padlock(Canvas& c, float cx, float cy, float s, Rgba ink, Rgba cut) {
    const float bodyW = s * 0.72f, bodyH = s * 0.52f;
    const float bodyTop = cy - s * 0.08f;
    // Shackle: an upper half ring with two legs down into the body.
    const float r = s * 0.22f, shackleY = bodyTop - s * 0.06f, w = s * 0.11f;
    c.strokeArc(cx, shackleY, r, w, kPi, 2 * kPi, solid(ink));
    // The legs end one stroke width below the top of the body, so the overlap hides the joint and
    // no gap can show between shackle and body.
    c.strokeLine({cx - r, shackleY}, {cx - r, bodyTop + w}, w, solid(ink));
    c.strokeLine({cx + r, shackleY}, {cx + r, bodyTop + w}, w, solid(ink));
    c.fillRoundRect(cx - bodyW / 2, bodyTop, bodyW, bodyH, s * 0.08f, solid(ink));
    // Keyhole.
    const float ky = bodyTop + bodyH * 0.42f;
    c.fillCircle(cx, ky, s * 0.07f, solid(cut));
    // The slot starts at the circle's centre and widens downwards, from 0.07 s to 0.12 s, so
    // circle and slot merge into one keyhole.
    c.fillPolygon({{cx - s * 0.035f, ky}, {cx + s * 0.035f, ky}, {cx + s * 0.06f, ky + s * 0.16f},
                   {cx - s * 0.06f, ky + s * 0.16f}},
                  solid(cut));
}

// Fills only the left part of the symbol's area, from cx - 0.42 s to cx + 0.04 s. The room to the
// right is for the sound waves or the cross that drawSymbol adds.
void speaker(Canvas& c, float cx, float cy, float s, Rgba ink) {
    const float left = cx - s * 0.42f;
    c.fillPolygon({{left, cy - s * 0.14f},
                   {left + s * 0.2f, cy - s * 0.14f},
                   {left + s * 0.46f, cy - s * 0.38f},
                   {left + s * 0.46f, cy + s * 0.38f},
                   {left + s * 0.2f, cy + s * 0.14f},
                   {left, cy + s * 0.14f}},
                  solid(ink));
}

// The right note sits 0.08 s higher than the left one: its head, stem and beam end all carry that
// same offset, so change them together.
void note(Canvas& c, float cx, float cy, float s, Rgba ink) {
    // Two beamed eighth notes.
    const float stem = s * 0.07f;
    const float lx = cx - s * 0.26f, rx = cx + s * 0.3f;
    const float headY = cy + s * 0.3f;
    c.fillEllipse(lx - s * 0.1f, headY, s * 0.16f, s * 0.12f, solid(ink));
    c.fillEllipse(rx - s * 0.1f, headY - s * 0.08f, s * 0.16f, s * 0.12f, solid(ink));
    // Each stem ends at the height of its head's centre and overlaps the head's right side, so the
    // two join without a gap.
    c.fillRoundRect(lx + s * 0.02f, cy - s * 0.36f, stem, s * 0.66f, stem / 2, solid(ink));
    c.fillRoundRect(rx + s * 0.02f, cy - s * 0.44f, stem, s * 0.66f, stem / 2, solid(ink));
    // The beam runs from the outer edge of the left stem to the outer edge of the right one, hence
    // the extra stem width on the right. It is 0.16 s thick at both ends.
    c.fillPolygon({{lx + s * 0.02f, cy - s * 0.36f},
                   {rx + s * 0.02f + stem, cy - s * 0.44f},
                   {rx + s * 0.02f + stem, cy - s * 0.28f},
                   {lx + s * 0.02f, cy - s * 0.2f}},
                  solid(ink));
}

}  // namespace

// The cut colour is painted over the ink, not punched out of it, so details look like holes only
// if it matches the background. There is no default case: a value without a case draws nothing.
void drawSymbol(Canvas& c, Symbol symbol, float cx, float cy, float s, Rgba ink, Rgba cut) {
    const float line = s * 0.17f;
    switch (symbol) {
        case Symbol::None:
            break;
        case Symbol::Cross: {
            const float d = s * 0.32f;
            c.strokeLine({cx - d, cy - d}, {cx + d, cy + d}, line, solid(ink));
            c.strokeLine({cx - d, cy + d}, {cx + d, cy - d}, line, solid(ink));
            break;
        }
        case Symbol::BackArrow: {
            // All three strokes start at the tip. For s = 100 the shaft runs from cx - 38 to cx +
            // 38 and the arms end at cx - 8, 30 above and below the shaft, which makes them 45
            // degree lines.
            const float tip = cx - s * 0.38f, d = s * 0.3f;
            c.strokeLine({tip, cy}, {cx + s * 0.38f, cy}, line, solid(ink));
            c.strokeLine({tip, cy}, {tip + d, cy - d}, line, solid(ink));
            c.strokeLine({tip, cy}, {tip + d, cy + d}, line, solid(ink));
            break;
        }
        case Symbol::Prev:
            // The tip lies farther from cx than the base (0.34 s against 0.24 s), because a
            // triangle's weight sits near its base. Next is the exact mirror image, so keep the
            // two in step.
            c.fillPolygon({{cx - s * 0.34f, cy}, {cx + s * 0.24f, cy - s * 0.36f}, {cx + s * 0.24f, cy + s * 0.36f}},
                          solid(ink));
            break;
        case Symbol::Next:
            c.fillPolygon({{cx + s * 0.34f, cy}, {cx - s * 0.24f, cy - s * 0.36f}, {cx - s * 0.24f, cy + s * 0.36f}},
                          solid(ink));
            break;
        case Symbol::Home: {
            c.fillPolygon({{cx, cy - s * 0.42f}, {cx + s * 0.44f, cy - s * 0.02f}, {cx - s * 0.44f, cy - s * 0.02f}},
                          solid(ink));
            // The walls begin 0.04 s above the roof's lower edge so that the two fills overlap.
            // The door, drawn last, ends level with the bottom of the walls at cy + 0.38 s.
            c.fillRoundRect(cx - s * 0.3f, cy - s * 0.06f, s * 0.6f, s * 0.44f, s * 0.03f, solid(ink));
            c.fillRoundRect(cx - s * 0.08f, cy + s * 0.12f, s * 0.16f, s * 0.26f, s * 0.02f, solid(cut));
            break;
        }
        case Symbol::Retry: {
            const float r = s * 0.3f;
            // From -63 to 243 degrees the arc covers 306 degrees and leaves a 54 degree gap
            // centred on the top. The start is at the upper right, where the head goes.
            const float a0 = -kPi * 0.35f, a1 = kPi * 1.35f;
            c.strokeArc(cx, cy, r, line, a0, a1, solid(ink));
            // Arrow head at the start of the arc, pointing along it (counter-clockwise).
            const Pt end{cx + r * std::cos(a0), cy + r * std::sin(a0)};
            const float h = s * 0.2f;
            c.fillPolygon({{end.x - h, end.y - h * 0.9f}, {end.x + h * 0.9f, end.y - h * 0.2f}, {end.x - h * 0.1f, end.y + h}},
                          solid(ink));
            break;
        }
        case Symbol::SpeakerOn:
            speaker(c, cx, cy, s, ink);
            // Both waves are centred on the right edge of the speaker's cone and open 56 degrees
            // above and below the horizontal. Moving the cone means moving this centre too.
            c.strokeArc(cx + s * 0.04f, cy, s * 0.2f, s * 0.08f, -kPi / 3.2f, kPi / 3.2f, solid(ink));
            c.strokeArc(cx + s * 0.04f, cy, s * 0.36f, s * 0.08f, -kPi / 3.2f, kPi / 3.2f, solid(ink));
            break;
        case Symbol::SpeakerOff: {
            speaker(c, cx, cy, s, ink);
            // The cross spans cx + 0.13 s to cx + 0.41 s, clear of the cone, which ends at cx +
            // 0.04 s.
            const float x = cx + s * 0.27f, d = s * 0.14f;
            c.strokeLine({x - d, cy - d}, {x + d, cy + d}, s * 0.09f, solid(ink));
            c.strokeLine({x - d, cy + d}, {x + d, cy - d}, s * 0.09f, solid(ink));
            break;
        }
        case Symbol::Bubble: {
            c.fillRoundRect(cx - s * 0.42f, cy - s * 0.34f, s * 0.84f, s * 0.56f, s * 0.16f, solid(ink));
            // The tail starts 0.04 s above the bottom of the bubble so that they join.
            c.fillPolygon({{cx - s * 0.22f, cy + s * 0.18f}, {cx - s * 0.02f, cy + s * 0.18f}, {cx - s * 0.3f, cy + s * 0.42f}},
                          solid(ink));
            // The dots sit on the middle line of the bubble's body, which is 0.06 s above cy
            // because the tail takes up room below.
            for (int i = -1; i <= 1; ++i) c.fillCircle(cx + float(i) * s * 0.2f, cy - s * 0.06f, s * 0.065f, solid(cut));
            break;
        }
        case Symbol::Person: {
            // Head and shoulders are shifted left by 0.06 s to make room for the badge.
            c.fillCircle(cx - s * 0.06f, cy - s * 0.2f, s * 0.17f, solid(ink));
            c.fillEllipse(cx - s * 0.06f, cy + s * 0.3f, s * 0.3f, s * 0.26f, solid(ink));
            // A minus badge: the account goes away.
            const float bx = cx + s * 0.26f, by = cy + s * 0.2f;
            // The larger cut disc must come between the figure and the ink disc: it leaves a ring
            // 0.04 s wide that separates the badge from the shoulders.
            c.fillCircle(bx, by, s * 0.17f, solid(cut));
            c.fillCircle(bx, by, s * 0.13f, solid(ink));
            c.strokeLine({bx - s * 0.07f, by}, {bx + s * 0.07f, by}, s * 0.05f, solid(cut));
            break;
        }
        case Symbol::Shield: {
            c.fillPolygon({{cx, cy - s * 0.42f},
                           {cx + s * 0.34f, cy - s * 0.28f},
                           {cx + s * 0.3f, cy + s * 0.08f},
                           {cx, cy + s * 0.42f},
                           {cx - s * 0.3f, cy + s * 0.08f},
                           {cx - s * 0.34f, cy - s * 0.28f}},
                          solid(ink));
            // The two strokes of the tick share an end point, so move both when changing it.
            c.strokeLine({cx - s * 0.14f, cy}, {cx - s * 0.03f, cy + s * 0.12f}, s * 0.08f, solid(cut));
            c.strokeLine({cx - s * 0.03f, cy + s * 0.12f}, {cx + s * 0.16f, cy - s * 0.12f}, s * 0.08f, solid(cut));
            break;
        }
        case Symbol::Document: {
            const float w = s * 0.58f, h = s * 0.76f, x = cx - w / 2, y = cy - h / 2, fold = s * 0.18f;
            // The page leaves out its upper right corner, and the triangle drawn next lies just
            // inside that diagonal, as the paper folded over.
            c.fillPolygon({{x, y}, {x + w - fold, y}, {x + w, y + fold}, {x + w, y + h}, {x, y + h}}, solid(ink));
            c.fillPolygon({{x + w - fold, y}, {x + w - fold, y + fold}, {x + w, y + fold}}, solid(cut));
            for (int i = 0; i < 4; ++i) {
                // For s = 100 the page is 76 high and the lines lie about 27, 39, 50 and 62 below
                // its top, all under the fold, which ends at 18. The last line is shorter, like
                // the end of a paragraph.
                const float ly = y + h * 0.36f + float(i) * h * 0.15f;
                c.strokeLine({x + w * 0.18f, ly}, {x + w * (i == 3 ? 0.55f : 0.82f), ly}, s * 0.05f, solid(cut));
            }
            break;
        }
        case Symbol::Padlock:
            padlock(c, cx, cy, s, ink, cut);
            break;
        case Symbol::Note:
            note(c, cx, cy, s, ink);
            break;
        case Symbol::Check:
            c.strokeLine({cx - s * 0.3f, cy + s * 0.02f}, {cx - s * 0.08f, cy + s * 0.25f}, s * 0.14f, solid(ink));
            c.strokeLine({cx - s * 0.08f, cy + s * 0.25f}, {cx + s * 0.32f, cy - s * 0.25f}, s * 0.14f, solid(ink));
            break;
        case Symbol::Play:
            // Reaches farther right than left so that the triangle's centre of mass, not its box,
            // falls close to cx.
            c.fillPolygon({{cx - s * 0.2f, cy - s * 0.3f}, {cx + s * 0.32f, cy}, {cx - s * 0.2f, cy + s * 0.3f}},
                          solid(ink));
            break;
        case Symbol::Stop:
            c.fillRoundRect(cx - s * 0.25f, cy - s * 0.25f, s * 0.5f, s * 0.5f, s * 0.06f, solid(ink));
            break;
        case Symbol::Eraser: {
            // A tilted rubber: a light band over a dark tip, and a line it has wiped.
            const std::vector<Pt> body = {{cx - s * 0.05f, cy - s * 0.38f}, {cx + s * 0.35f, cy - s * 0.02f},
                                          {cx + s * 0.02f, cy + s * 0.3f}, {cx - s * 0.38f, cy - s * 0.06f}};
            c.fillPolygon(body, solid(ink));
            c.fillPolygon({{cx - s * 0.2f, cy - s * 0.22f}, {cx - s * 0.05f, cy - s * 0.08f},
                           {cx - s * 0.22f, cy + s * 0.12f}, {cx - s * 0.38f, cy - s * 0.06f}},
                          solid(cut));
            // Lies below the lowest corner of the rubber, at cy + 0.3 s, so the two stay apart.
            c.strokeLine({cx - s * 0.4f, cy + s * 0.4f}, {cx + s * 0.4f, cy + s * 0.4f}, s * 0.06f, solid(ink));
            break;
        }
        case Symbol::Bulb:
            c.fillCircle(cx, cy - s * 0.1f, s * 0.27f, solid(ink));
            // The base begins 0.05 s above the lowest point of the glass, so the round and the
            // square part overlap; the two cut lines across it suggest the screw thread.
            c.fillRoundRect(cx - s * 0.13f, cy + s * 0.12f, s * 0.26f, s * 0.22f, s * 0.04f, solid(ink));
            c.strokeLine({cx - s * 0.1f, cy + s * 0.2f}, {cx + s * 0.1f, cy + s * 0.2f}, s * 0.03f, solid(cut));
            c.strokeLine({cx - s * 0.1f, cy + s * 0.27f}, {cx + s * 0.1f, cy + s * 0.27f}, s * 0.03f, solid(cut));
            // From 198 to 261 degrees, a highlight in the upper left of the glass.
            c.strokeArc(cx, cy - s * 0.1f, s * 0.15f, s * 0.04f, kPi * 1.1f, kPi * 1.45f, solid(cut));
            break;
        case Symbol::Coin:  // drawn in its own gold, whatever the ink
            // Neither ink nor cut is used here, so a caller cannot tint or dim the coin through
            // them. The face goes first, or it would cover the rings and the half-size note.
            c.fillCircle(cx, cy, s * 0.42f, solid(rgb(0xFFC107)));
            c.strokeCircle(cx, cy, s * 0.42f, s * 0.05f, solid(rgb(0xE08E00)));
            c.strokeCircle(cx, cy, s * 0.3f, s * 0.03f, solid(rgb(0xFFE082)));
            note(c, cx, cy, s * 0.5f, rgb(0xB26A00));
            break;
    }
}

}  // namespace host
