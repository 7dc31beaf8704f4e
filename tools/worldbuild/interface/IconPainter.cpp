/*
 * Paints the icon in layers from back to front: plate, sky, sun, ground, head frame, letter and
 * rivets. Positions are either fractions of the canvas or lengths on a 256-pixel design multiplied
 * by one scale, so the picture keeps its proportions at other square sizes. Order matters, since
 * the ground must hide the lower part of the sun.
 */
#include "interface/IconPainter.h"

#include "interface/Canvas.h"
#include "interface/TextFace.h"

void PaintIcon(const TextFace& face, Canvas& canvas)
{
    // Taken from the width alone. A 64-pixel icon gets s = 0.25, so its margin is 2 pixels and its
    // corner radius 10.
    const float s = static_cast<float>(canvas.Width()) / 256.0f;
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float margin = 8 * s, corner = 40 * s;
    // The plate, then the sky inside it: the icon keeps a transparent margin like its neighbours.
    canvas.FillRoundRect(margin, margin, w - margin, h - margin, corner, Argb(255, 20, 18, 16));
    const float inner = margin + 6 * s;
    canvas.FillShape(
        inner, inner, w - inner, h - inner,
        [&](float x, float y) {
            // The radius shrinks by the same 6 * s as the inset, which keeps the rim equally wide
            // round the corners.
            const float r = corner - 6 * s;
            const float cx = x < inner + r ? inner + r : (x > w - inner - r ? w - inner - r : x);
            const float cy = y < inner + r ? inner + r : (y > h - inner - r ? h - inner - r : y);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        },
        [&](float, float y) {
            return Mix(Argb(255, 70, 24, 30), Argb(255, 230, 120, 50), (y - inner) / (h - 2 * inner));
        });
    // A low sun behind the head frame.
    canvas.FillEllipse(w * 0.5f, h * 0.62f, 52 * s, 52 * s, Argb(255, 255, 196, 90));
    // The ground and the head frame's legs and wheel.
    canvas.FillRect(inner, h * 0.72f, w - inner, h - inner - 20 * s, Argb(255, 30, 26, 24));
    const std::uint32_t steel = Argb(255, 28, 30, 34);
    canvas.StrokeLine(w * 0.30f, h * 0.72f, w * 0.50f, h * 0.30f, 9 * s, steel);
    canvas.StrokeLine(w * 0.70f, h * 0.72f, w * 0.50f, h * 0.30f, 9 * s, steel);
    canvas.StrokeLine(w * 0.38f, h * 0.55f, w * 0.62f, h * 0.55f, 6 * s, steel);
    canvas.FillEllipse(w * 0.5f, h * 0.30f, 22 * s, 22 * s, steel);
    // The sky's lower colour inside the steel disc makes it read as an open ring.
    canvas.FillEllipse(w * 0.5f, h * 0.30f, 12 * s, 12 * s, Argb(255, 230, 120, 50));
    canvas.StrokeLine(w * 0.5f, h * 0.30f, w * 0.5f, h * 0.72f, 3 * s, steel);
    // The initial, lower right, amber on the ground.
    canvas.DrawText(face, 70 * s, w * 0.5f, h - inner - 28 * s, "K", Argb(255, 250, 196, 70), 1);
    // Placed to fit inside the rounded corner: at size 256 the centre lies about 28 from the
    // corner's centre, and its radius of 4 still stays within 34.
    canvas.FillEllipse(inner + 14 * s, inner + 14 * s, 4 * s, 4 * s, Argb(255, 120, 128, 134));
    canvas.FillEllipse(w - inner - 14 * s, inner + 14 * s, 4 * s, 4 * s, Argb(255, 120, 128, 134));
}
