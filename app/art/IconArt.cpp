/*
 * Turns an icon id or a skin look into a picture. Shapes are functions from a grid point to a
 * signed distance, negative inside; small helpers combine them and collect them with colours in a
 * Glyph. Each drawing entry point sets up a SpritePainter that maps the design grid to pixels,
 * lets the glyph paint itself and returns what Finish gives. Parts are told apart as layers, which
 * shape the common outline, and details, which do not, and that choice also decides what covers
 * what. Names and prop icons depend on the order of the Icon enumerators.
 */
#include "art/IconArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ColorTools.h"
#include "art/Sdf.h"
#include "art/SpritePainter.h"

namespace {

using ColorTools::Rgb;
using Shape = SpritePainter::Shape;

const Color kInk = Rgb(0x2D3047);
const Color kWhite = Rgb(0xFFFFFF);
const Color kGrey = Rgb(0xB5BCC8);
const Color kRed = Rgb(0xE63946);
const Color kGreen = Rgb(0x3CC86B);
const Color kGold = Rgb(0xFFC928);
const Color kGoldRim = Rgb(0xF5A623);
const Color kGoldDark = Rgb(0xD98A0F);
// In the same units as the shapes, so the rim keeps its proportion to the glyph at any pixel size.
constexpr float kOutline = 5.0f;

struct Layer {
    Shape shape;
    Color color;
};

// A glyph drawn as a sticker: one ink outline around all its layers, then the layers front over back, lit
// from above (a touch lighter at the top of the grid).
class Glyph {
public:
    // Layers paint in the order they are added, so a part that should cover another has to be
    // added after it. Each one also extends the silhouette that the outline follows.
    void Add(Shape shape, Color color) { layers_.push_back({std::move(shape), color}); }
    // A layer that lies inside others and needs no outline of its own.
    void Detail(Shape shape, Color color) { details_.push_back({std::move(shape), color}); }

    // Outline in dashes drawn over the glyph instead of a solid rim behind it (see-through things).
    void Dashed() { dashed_ = true; }

    // The order is rim, layers, details, dashes. Details come after all layers whatever the order
    // of the calls, so a detail of an early part covers a layer added later where the two overlap.
    // The rim lies behind everything, so no ink line appears where two layers meet.
    void Paint(SpritePainter& painter) const {
        auto silhouette = [this](Vector2 p) {
            float d = 1e9f;
            // The smallest distance to any layer is the distance to their union. Without layers it
            // stays at 1e9, which is outside everywhere.
            for (const Layer& l : layers_) d = std::min(d, l.shape(p));
            return d;
        };
        if (!dashed_) painter.Outline(silhouette, kOutline, kInk);
        for (const std::vector<Layer>* list : {&layers_, &details_})
            for (const Layer& l : *list)
                painter.Fill(l.shape, [c = l.color](Vector2 p) {
                    // Brightness runs from 0.9 at y = 0 through 0.98 at y = 50 to 1.06 at y = 100.
                    // The clamp holds it there for the skin pictures, whose grid is 110 high.
                    // Alpha is left out of the scaling.
                    return Color(Vector3(c) * (0.9f + 0.16f * std::clamp(p.y / 100.0f, 0.0f, 1.0f)), c.w);
                });
        if (dashed_) {
            painter.Fill(
                [&](Vector2 p) {
                    // Negative for silhouette distances between −0.7 and 3.7: a ring 4.4 wide,
                    // lying mostly outside the edge.
                    const float band = std::fabs(silhouette(p) - 1.5f) - 2.2f;
                    // Cuts the plane into diagonal stripes by x + y: of every 14 units, those from
                    // 3.5 to 10.5 are inside, which gives dashes and gaps of 7 along a horizontal
                    // or vertical edge. The 1000 keeps the argument positive, since fmod takes the
                    // sign of its first operand.
                    const float stripe = std::fabs(std::fmod(p.x + p.y + 1000.0f, 14.0f) - 7.0f) - 3.5f;
                    return Sdf::Intersect(band, stripe);
                },
                kInk);
        }
    }

private:
    std::vector<Layer> layers_, details_;
    bool dashed_ = false;
};

// This and the helpers below capture by value, because the returned shape is kept in a glyph long
// after the arguments are gone.
Shape Circle(Vector2 c, float r) {
    return [=](Vector2 p) { return Sdf::Circle(p, c, r); };
}
Shape Box(Vector2 c, Vector2 half, float r) {
    return [=](Vector2 p) { return Sdf::Box(p, c, half, r); };
}
Shape Segment(Vector2 a, Vector2 b, float hw) {
    return [=](Vector2 p) { return Sdf::Segment(p, a, b, hw); };
}
// A polygon with its corners rounded by `round` (the polygon is the shape's skeleton, grown by `round`).
Shape Polygon(std::vector<Vector2> v, float round = 0.0f) {
    // Subtracting `round` moves the edge outward, so the shape is larger than its corners say: the
    // roof of Home has its base at y = 52 and, with a rounding of 4, ends at y = 48.
    return [v = std::move(v), round](Vector2 p) { return Sdf::Polygon(p, v) - round; };
}
// The result holds its own copies of both shapes, so unions can be nested in a loop, as the gear's
// teeth are; every sample then evaluates all of them.
Shape Union(Shape a, Shape b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}
// The order of the arguments matters: `b` is the part taken out of `a`.
Shape Cut(Shape a, Shape b) {
    return [=](Vector2 p) { return Sdf::Cut(a(p), b(p)); };
}

// A small round badge with a plus or a minus, for the props that add or take away.
void Badge(Glyph& g, Vector2 c, Color color, bool plus) {
    // The disc is a layer, so it gets the ink rim and must be added after the art it should cover.
    // The strokes reach 8 + 3.5 = 11.5 from the centre and stay inside its radius of 16.
    g.Add(Circle(c, 16.0f), color);
    g.Detail(Segment(c - Vector2(8, 0), c + Vector2(8, 0), 3.5f), kWhite);
    if (plus) g.Detail(Segment(c - Vector2(0, 8), c + Vector2(0, 8), 3.5f), kWhite);
}

// A car seen from the side, nose to the right: body, cabin with a window, two wheels.
void SideCar(Glyph& g, Vector2 c, float length, Color paint, float alpha = 1.0f) {
    // Only the horizontal measures follow `length`; heights are fixed, from c.y − 22 at the wheels
    // to c.y + 24 at the roof. A length of 80 at (50, 34) covers x 10..90 and y 12..58.
    const float h = length * 0.5f;
    const Color body = ColorTools::WithAlpha(paint, alpha);
    g.Add(Polygon({{c.x - h * 0.55f, c.y + 5},
                   {c.x + h * 0.35f, c.y + 5},
                   {c.x + h * 0.12f, c.y + 20},
                   {c.x - h * 0.42f, c.y + 20}},
                  4.0f),
          body);
    g.Add(Box(c + Vector2(0, -4), Vector2(h, 9), 7.0f), body);
    // The window is inset from the cabin's outline and is a detail, so it shows over the paint.
    // Its alpha never drops below 0.6, nor that of the wheels below 0.7, which keeps a see-through
    // car readable: at 0.5 only the body is that faint.
    g.Detail(Polygon({{c.x - h * 0.44f, c.y + 6},
                      {c.x + h * 0.22f, c.y + 6},
                      {c.x + h * 0.06f, c.y + 17},
                      {c.x - h * 0.34f, c.y + 17}},
                     1.5f),
             ColorTools::WithAlpha(Rgb(0xBDE6F7), std::max(alpha, 0.6f)));
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 wheel(c.x + side * h * 0.55f, c.y - 13);
        g.Add(Circle(wheel, 9.0f), ColorTools::WithAlpha(kInk, std::max(alpha, 0.7f)));
        g.Detail(Circle(wheel, 4.0f), ColorTools::WithAlpha(kGrey, std::max(alpha, 0.7f)));
    }
}

// An arrow along a line, head at `to`.
void Arrow(Glyph& g, Vector2 from, Vector2 to, Color color) {
    // The two points must differ, or there is no direction to normalize, and should be more than
    // 12 apart, the length of the head, or the shaft would run backwards.
    const Vector2 dir = glm::normalize(to - from), side(-dir.y, dir.x);
    // The shaft stops at the base of the head. From (10, 76) to (42, 76) the base is (30, 76) and
    // the head's other corners are (30, 86) and (30, 66).
    const Vector2 base = to - dir * 12.0f;
    g.Add(Union(Segment(from, base, 4.0f), Polygon({to, base + side * 10.0f, base - side * 10.0f}, 2.0f)), color);
}

// A layer rather than a detail, so its ends beyond the glyph get the ink rim as well.
void Slash(Glyph& g) { g.Add(Segment(Vector2(18, 82), Vector2(82, 18), 5.0f), kRed); }

void Speaker(Glyph& g, Color color) {
    g.Add(Polygon({{14, 38}, {30, 38}, {50, 20}, {50, 80}, {30, 62}, {14, 62}}, 3.0f), color);
}

void Notes(Glyph& g, Color color) {
    auto head = [](Vector2 c) {
        // Rotating the sample point about the centre tilts the ellipse, which itself stays aligned
        // to the axes.
        return [c](Vector2 p) { return Sdf::Ellipse(Sdf::Rotate(p, c, 20.0f), c, Vector2(12, 8.5f)); };
    };
    g.Add(head(Vector2(30, 26)), color);
    g.Add(head(Vector2(68, 34)), color);
    // The second note is the first one moved by (38, 8), heads and stems alike, and the beam rises
    // by the same 8 to join them. Move these points together.
    g.Add(Segment(Vector2(39, 29), Vector2(39, 78), 4.0f), color);
    g.Add(Segment(Vector2(77, 37), Vector2(77, 86), 4.0f), color);
    g.Add(Segment(Vector2(39, 76), Vector2(77, 84), 7.0f), color);
}

void Phone(Glyph& g, Color color) {
    g.Add(Box(Vector2(50, 50), Vector2(17, 31), 6.0f), color);
    g.Detail(Box(Vector2(50, 52), Vector2(11, 22), 2.5f), Rgb(0x8ECAE6));
    for (float side : {-1.0f, 1.0f}) {
        // Each side gets a zigzag between 26 and 34 from the centre line. Even steps go outward
        // and odd ones back, so every segment starts where the last one ended, from y = 30 up to y
        // = 70.
        const float x0 = 50 + side * 26, x1 = 50 + side * 34;
        for (int i = 0; i < 4; ++i) {
            const float y0 = 30 + 10 * static_cast<float>(i), y1 = y0 + 10;
            g.Add(Segment(Vector2(i % 2 == 0 ? x0 : x1, y0), Vector2(i % 2 == 0 ? x1 : x0, y1), 2.6f), color);
        }
    }
}

// Builds the glyph on the 100 × 100 grid, y up. Nothing is painted here, so the caller decides the
// size.
Glyph Design(Icon icon) {
    Glyph g;
    switch (icon) {
        case Icon::AddSteps: {
            // Two shoe prints walking up-right: a sole and a separate heel each.
            auto foot = [](Vector2 c, float turn) {
                return [c, turn](Vector2 p) {
                    // The sole and heel are laid out for an upright foot; turning the point
                    // instead of the shapes tilts both together about `c`.
                    const Vector2 q = Sdf::Rotate(p, c, turn);
                    return Sdf::Union(Sdf::Ellipse(q, c + Vector2(0, 8), Vector2(10, 13.5f)),
                                      Sdf::Ellipse(q, c + Vector2(0, -16), Vector2(7.5f, 7)));
                };
            };
            const Color sole = Rgb(0x3A86FF);
            g.Add(foot(Vector2(30, 36), 16.0f), sole);
            g.Add(foot(Vector2(58, 62), -8.0f), sole);
            Badge(g, Vector2(76, 24), kGreen, true);
            break;
        }
        case Icon::RemoveCar:
            SideCar(g, Vector2(44, 44), 66.0f, Rgb(0x3A86FF));
            Badge(g, Vector2(76, 74), kRed, false);
            break;
        case Icon::AddTime:
            g.Add(Box(Vector2(46, 86), Vector2(8, 5), 2.0f), Rgb(0xFF9F1C));
            g.Add(Circle(Vector2(46, 48), 34.0f), Rgb(0xFF9F1C));
            g.Detail(Circle(Vector2(46, 48), 26.0f), kWhite);
            // The hands start at the dial's centre, one straight up and one to the right, so the
            // clock shows three.
            g.Detail(Segment(Vector2(46, 48), Vector2(46, 66), 3.5f), kInk);
            g.Detail(Segment(Vector2(46, 48), Vector2(60, 48), 3.5f), kInk);
            Badge(g, Vector2(78, 78), kGreen, true);
            break;
        case Icon::ShortenCar:
            SideCar(g, Vector2(50, 34), 80.0f, Rgb(0xFFC23C));
            // The arrows point at each other above the car and leave a gap around x = 50.
            Arrow(g, Vector2(10, 76), Vector2(42, 76), kGreen);
            Arrow(g, Vector2(90, 76), Vector2(58, 76), kGreen);
            break;
        case Icon::TransparentCar:
            // A ghost of a car: see-through paint, a dashed outline, two sparkles.
            SideCar(g, Vector2(46, 40), 72.0f, Rgb(0x8FE3FF), 0.5f);
            g.Dashed();
            for (const Vector2 c : {Vector2(78, 78), Vector2(60, 88)}) {
                // The position picks the size: 13 for the sparkle at x = 78, 7 for the one at x =
                // 60. As details they stay out of the silhouette, so the dashes follow the car
                // alone.
                const float r = c.x > 70 ? 13.0f : 7.0f;
                g.Detail(Polygon(Sdf::StarPoints(c, r, r * 0.3f, 4), 1.0f), kWhite);
            }
            break;
        case Icon::Coin:
            g.Add(Circle(Vector2(50, 50), 40.0f), kGoldRim);
            g.Detail(Circle(Vector2(50, 50), 31.0f), kGold);
            g.Detail(Polygon(Sdf::StarPoints(Vector2(50, 49), 19.0f, 8.0f, 5), 1.5f), kGoldDark);
            // The glint runs along the middle of the rim: 35.5 lies halfway between the radii 31
            // and 40. Angles are in degrees counter-clockwise from +x, so 110 to 160 is the upper
            // left.
            g.Detail([](Vector2 p) { return Sdf::Arc(p, Vector2(50, 50), 35.5f, 2.2f, 110.0f, 160.0f); },
                     ColorTools::WithAlpha(kWhite, 0.7f));
            break;
        case Icon::Stamina:
            g.Add(Polygon({{56, 94}, {20, 46}, {45, 46}, {36, 6}, {80, 58}, {55, 58}, {70, 94}}, 2.0f),
                  Rgb(0xFFD23F));
            break;
        case Icon::Settings: {
            Shape gear = Circle(Vector2(50, 50), 29.0f);
            for (int i = 0; i < 8; ++i) {
                const float a = 45.0f * static_cast<float>(i);
                // All teeth use the same box above the centre, with the point turned by a multiple
                // of 45 degrees. The box starts at y = 77 and the disc reaches y = 79, so no gap
                // opens at the root.
                gear = Union(gear, [a](Vector2 p) {
                    const Vector2 q = Sdf::Rotate(p, Vector2(50, 50), a);
                    return Sdf::Box(q, Vector2(50, 50 + 35), Vector2(8, 8), 3.0f);
                });
            }
            // The hole belongs to the layer's shape, so the background shows through it and the
            // outline follows its edge too.
            g.Add(Cut(gear, Circle(Vector2(50, 50), 12.0f)), Rgb(0x8D99AE));
            break;
        }
        case Icon::Close:
            g.Add(Union(Segment(Vector2(24, 24), Vector2(76, 76), 9.0f),
                        Segment(Vector2(24, 76), Vector2(76, 24), 9.0f)),
                  kWhite);
            break;
        case Icon::Play:
            g.Add(Polygon({{34, 22}, {34, 78}, {80, 50}}, 5.0f), kWhite);
            break;
        case Icon::Lock:
            g.Add(
                [](Vector2 p) {
                    // The half circle ends at x = 50 ± 17, exactly where the legs begin, with the
                    // same half width of 5.5. The legs go down to y = 46, below the body's top at
                    // y = 54, and the body is added afterwards to hide their ends.
                    float d = Sdf::Arc(p, Vector2(50, 56), 17.0f, 5.5f, 0.0f, 180.0f);
                    d = std::min(d, Sdf::Segment(p, Vector2(33, 56), Vector2(33, 46), 5.5f));
                    return std::min(d, Sdf::Segment(p, Vector2(67, 56), Vector2(67, 46), 5.5f));
                },
                kGrey);
            g.Add(Box(Vector2(50, 32), Vector2(29, 22), 7.0f), kGold);
            g.Detail(Union(Circle(Vector2(50, 36), 6.0f), Segment(Vector2(50, 36), Vector2(50, 22), 3.0f)), kInk);
            break;
        case Icon::Star:
            g.Add(Polygon(Sdf::StarPoints(Vector2(50, 47), 40.0f, 18.0f, 5), 3.0f), kGold);
            g.Detail(Polygon(Sdf::StarPoints(Vector2(50, 49), 20.0f, 9.0f, 5), 1.0f),
                     ColorTools::Mix(kGold, kWhite, 0.45f));
            break;
        case Icon::Video:
            g.Add(Box(Vector2(50, 50), Vector2(40, 29), 12.0f), kRed);
            g.Detail(Polygon({{41, 36}, {41, 64}, {64, 50}}, 3.0f), kWhite);
            break;
        case Icon::SoundOn:
            Speaker(g, kWhite);
            // Both waves are centred on the speaker's wide end at x = 50 and open 45 degrees to
            // either side of +x.
            g.Add([](Vector2 p) { return Sdf::Arc(p, Vector2(50, 50), 16.0f, 4.0f, -45.0f, 45.0f); }, kWhite);
            g.Add([](Vector2 p) { return Sdf::Arc(p, Vector2(50, 50), 30.0f, 4.0f, -45.0f, 45.0f); }, kWhite);
            break;
        case Icon::SoundOff:
            Speaker(g, kGrey);
            g.Add(Union(Segment(Vector2(62, 38), Vector2(84, 62), 4.0f),
                        Segment(Vector2(62, 62), Vector2(84, 38), 4.0f)),
                  kRed);
            break;
        case Icon::MusicOn:
            Notes(g, kWhite);
            break;
        case Icon::MusicOff:
            Notes(g, kGrey);
            Slash(g);
            break;
        case Icon::VibrationOn:
            Phone(g, kWhite);
            break;
        case Icon::VibrationOff:
            Phone(g, kGrey);
            Slash(g);
            break;
        case Icon::Home:
            g.Add(
                Union(Polygon({{14, 52}, {50, 84}, {86, 52}}, 4.0f), Box(Vector2(50, 36), Vector2(26, 22), 4.0f)),
                kWhite);
            g.Detail(Box(Vector2(50, 26), Vector2(8, 12), 2.0f), kInk);
            break;
        case Icon::Pause:
            g.Add(Union(Box(Vector2(36, 50), Vector2(9, 30), 4.0f), Box(Vector2(64, 50), Vector2(9, 30), 4.0f)),
                  kWhite);
            break;
        // The index finger's line at x = 44 has to agree with kHandTip in the header: (44 − 50) /
        // 100 = −0.06. Moving the finger means changing that constant as well.
        case Icon::Hand: {
            // The index finger up, the other three curled over the palm, the thumb out to the left.
            g.Add(Segment(Vector2(44, 84), Vector2(44, 50), 9.0f), kWhite);
            g.Add(Box(Vector2(55, 36), Vector2(22, 17), 11.0f), kWhite);
            g.Add(Segment(Vector2(60, 52), Vector2(61, 46), 8.0f), kWhite);
            g.Add(Segment(Vector2(73, 49), Vector2(74, 43), 7.5f), kWhite);
            g.Add(Segment(Vector2(35, 36), Vector2(23, 50), 7.5f), kWhite);
            g.Add(Box(Vector2(57, 12), Vector2(18, 8), 3.0f), Rgb(0x3A86FF));
            const Color crease = ColorTools::WithAlpha(kInk, 0.55f);
            g.Detail(Segment(Vector2(53, 46), Vector2(53, 40), 1.6f), crease);
            g.Detail(Segment(Vector2(67, 44), Vector2(67, 38), 1.6f), crease);
            break;
        }
        // Not an icon: the glyph stays empty and nothing is painted.
        case Icon::Count:
            break;
    }
    return g;
}

// The same 15:11 shape as the picture, so a grid unit is equally long both ways, up to the
// rounding of the height.
constexpr Vector2 kPictureGrid{150.0f, 110.0f};
const Color kRoad = Rgb(0x4A4E5C);

Glyph CarSkin(const IconArt::SkinLook& look) {
    Glyph g;
    // The backdrop is a layer that contains the whole car, so the ink outline runs around the card
    // and not around the car.
    g.Add(Box(Vector2(75, 55), Vector2(72, 52), 16.0f), Rgb(0xDDEBF7));
    g.Detail(Box(Vector2(75, 18), Vector2(70, 13), 6.0f), kRoad);
    for (float x : {30.0f, 75.0f, 120.0f}) g.Detail(Box(Vector2(x, 18), Vector2(10, 2), 1.0f), kWhite);
    SideCar(g, Vector2(75, 52), 104.0f, look.paint);
    // Has to be a detail, since the body is a layer and would otherwise need to be added before
    // it.
    g.Detail(Box(Vector2(75, 50), Vector2(46, 3), 1.5f), look.trim);
    return g;
}

Glyph LotSkin(const IconArt::SkinLook& look) {
    Glyph g;
    // Layers paint in order and the car's come last, so it stands on the lot (all inside the sky: one outline).
    g.Add(Box(Vector2(75, 55), Vector2(72, 52), 16.0f), look.trim);
    g.Add(Box(Vector2(75, 30), Vector2(70, 26), 10.0f), look.paint);
    g.Add(Box(Vector2(75, 32), Vector2(52, 18), 3.0f), kRoad);
    // Layers, not details, because details would be painted over the car that stands across them.
    for (float x : {42.0f, 64.0f, 86.0f, 108.0f}) g.Add(Box(Vector2(x, 32), Vector2(1.5f, 14), 0.5f), kWhite);
    g.Add(Circle(Vector2(122, 88), 10.0f), Rgb(0xFFF1B8));
    SideCar(g, Vector2(64, 40), 44.0f, Rgb(0xE63946));
    return g;
}

}  // namespace

namespace IconArt {

PixelImage SkinPicture(const SkinLook& look, int width) {
    // Rounded to the nearest pixel: a width of 300 gives 220, and 100 gives 73 from 73.3.
    const int height = static_cast<int>(std::lround(width * kPictureGrid.y / kPictureGrid.x));
    SpritePainter painter(width, height, kPictureGrid);
    (look.lot ? LotSkin(look) : CarSkin(look)).Paint(painter);
    return painter.Finish();
}

PixelImage Draw(Icon icon, int size) {
    SpritePainter painter(size, size, Vector2(100.0f));
    Design(icon).Paint(painter);
    return painter.Finish();
}

PixelImage DrawAppIcon(int size, bool maskable) {
    SpritePainter painter(size, size, Vector2(100.0f));
    const Color lot = Rgb(0x1F2430);
    // A constant negative distance counts as inside at every point, so the colour reaches the
    // corners of the square.
    if (maskable)
        painter.Fill([](Vector2) { return -1.0f; }, lot);
    else
        painter.Fill(Box(Vector2(50, 50), Vector2(46, 46), 20.0f), lot);
    // Two side lines and the one below form a bay open at the top. They are filled before the
    // glyph is painted, so the car and its outline cover them.
    for (const float x : {24.0f, 76.0f}) painter.Fill(Segment(Vector2(x, 24), Vector2(x, 40), 1.8f), kGrey);
    painter.Fill(Segment(Vector2(24, 24), Vector2(76, 24), 1.8f), kGrey);
    Glyph g;
    SideCar(g, Vector2(50, 40), 56.0f, kRed);
    Arrow(g, Vector2(34, 72), Vector2(70, 72), kGreen);
    g.Paint(painter);
    return painter.Finish();
}

const char* Name(Icon icon) {
    // Indexed by the enumerator's value, so the names must keep the order of Icon. The array takes
    // its size from the list, and the compiler does not compare it with kIconCount: a new icon
    // needs its name here at the same position.
    static const char* const names[] = {"AddSteps", "RemoveCar", "AddTime",     "ShortenCar",   "TransparentCar",
                                        "Coin",     "Stamina",   "Settings",    "Close",        "Play",
                                        "Lock",     "Star",      "Video",       "SoundOn",      "SoundOff",
                                        "MusicOn",  "MusicOff",  "VibrationOn", "VibrationOff", "Home",
                                        "Pause",    "Hand"};
    const int i = static_cast<int>(icon);
    // Icon::Count and values outside the enum give "Unknown". The strings are literals, so the
    // caller never frees them.
    return i >= 0 && i < kIconCount ? names[i] : "Unknown";
}

Icon PropIcon(int propIndex) {
    // The cast relies on the five props being the first enumerators in prop order, so index 3 is
    // ShortenCar. Any other index falls back to AddSteps.
    return propIndex >= 0 && propIndex < 5 ? static_cast<Icon>(propIndex) : Icon::AddSteps;
}

}  // namespace IconArt
