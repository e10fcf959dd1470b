/*
 * Builds each car's meshes from a small table of measurements. A design is picked by type and
 * skin, CarBuilder turns it into a body mesh and a wheel mesh, and Build packs both into a model
 * with its counts, bounds and effect points. Within the body the order matters: the cabin step
 * records the roof's final measures, which the roof extras then read. The window count is likewise
 * complete only once the body has been built.
 */
#include "art/CarModels.h"

#include <algorithm>
#include <vector>

#include "art/MeshBuilder.h"

namespace {

enum class RoofExtra { None, Stripes, AirCon, Rack };

// The glasshouse: a band of windows on the lower body, then a roof rim rounded by `roofRound`.
struct Cabin {
    float rearBottom, frontBottom;  // z at the beltline
    float rearTop, frontTop;        // z where the windows end
    float roof;                     // height of the roof
    float insetBottom, insetTop;    // how far the glasshouse stands in from the body's sides
    float roofRound;
    int sideWindows;
};

// Heights are measured from the ground and z from the car's centre, with the nose on the positive
// side. The brace lists in DesignFor fill the fields by position as far as wheelWidth, so
// reordering fields would silently give numbers a new meaning.
struct CarDesign {
    float sill, belt, bevel;  // lower body from the sill to the beltline
    Cabin cabin;
    std::vector<float> axles;  // z of each axle
    float wheelRadius, wheelWidth;
    bool roundLights = false, chrome = false, whitewall = false, fins = false, busFront = false;
    bool creamBand = false;  // the window band wears the skin's cream (two-tone), not the paint
    RoofExtra extra = RoofExtra::None;
};

// Sets up the classic design first, then lets the retro skin override parts of it. A retro cabin
// replaces all nine cabin values, while sill, belt and wheels carry over from the classic numbers.
CarDesign DesignFor(CarType type, CarSkin skin) {
    const bool retro = skin == CarSkin::Retro;
    CarDesign d{};
    switch (type) {
        case CarType::Compact3x5:  // a short-nosed hatchback: the roof runs almost to the tail
            d = {0.42f,           1.12f, 0.16f, {-2.12f, 0.85f, -1.98f, 0.02f, 1.98f, 0.10f, 0.30f, 0.08f, 2},
                 {1.42f, -1.42f}, 0.46f, 0.42f};
            d.extra = RoofExtra::Stripes;
            if (retro) {  // a bubble car: rounder roof, round lamps, a luggage rack
                d.cabin = {-1.95f, 0.70f, -1.55f, -0.05f, 2.02f, 0.12f, 0.38f, 0.26f, 2};
                d.bevel = 0.22f;
                d.extra = RoofExtra::Rack;
            }
            break;
        case CarType::Sedan3x6:  // three boxes: hood, cabin, trunk
            d = {0.40f,           1.02f, 0.15f, {-1.55f, 1.05f, -1.00f, 0.30f, 1.80f, 0.10f, 0.30f, 0.08f, 2},
                 {1.86f, -1.86f}, 0.46f, 0.42f};
            if (retro) {  // a finned cruiser: longer hood, tail fins
                d.cabin = {-1.45f, 0.80f, -0.95f, 0.10f, 1.84f, 0.12f, 0.34f, 0.20f, 2};
                d.fins = true;
            }
            break;
        case CarType::Bus3x9:  // a city bus: one long glasshouse, six wheels
            d = {0.45f,
                 1.25f,
                 0.18f,
                 {-4.18f, 4.20f, -4.08f, 3.98f, 2.95f, 0.04f, 0.10f, 0.10f, 5},
                 {2.95f, -2.35f, -3.35f},
                 0.52f,
                 0.46f};
            d.busFront = true;
            d.extra = RoofExtra::AirCon;
            if (retro) {  // a school-bus nose: a short hood ahead of the windscreen, rounded roof
                d.cabin = {-4.18f, 2.95f, -4.05f, 2.80f, 2.90f, 0.04f, 0.12f, 0.30f, 4};
                // Clearing this drops the destination sign and the side doors as well, because
                // Cabin ties both to the same flag.
                d.busFront = false;
                d.extra = RoofExtra::Rack;
            }
            break;
    }
    if (retro) {
        // The bus keeps its window band in the body paint, even in the retro skin.
        d.creamBand = type != CarType::Bus3x9;
        d.roundLights = true;
        d.chrome = true;
        d.whitewall = true;
    }
    return d;
}

// The slot stays current until the next call, so everything added after it takes the same palette
// uv. The vertex colour is white so that it leaves the palette's colour unchanged.
void Slot(MeshBuilder& b, CarSlot slot) { b.SetPaint({Color(1.0f), CarPalette::SlotUv(slot)}); }

// A cylinder lying along x, centred on `center`.
void AxleCylinder(MeshBuilder& b, Vector3 center, float radius, float halfWidth, int segments) {
    // A quarter turn about z lays the cylinder's upright axis along x. Starting at -halfWidth and
    // running for twice that keeps it centred on `center`.
    MatrixScope scope(b, MeshOps::Trs(center, Vector3(0, 0, 90)));
    b.Cylinder(Vector3(0, -halfWidth, 0), radius, halfWidth * 2.0f, segments);
}

// A cylinder lying along z (lamps), its back face on z = `back`.
void LampCylinder(MeshBuilder& b, Vector3 center, float radius, float depth, float facing) {
    // The sign of the quarter turn decides which way the depth grows: toward +z for a positive
    // `facing`, toward -z otherwise.
    MatrixScope scope(b, MeshOps::Trs(center, Vector3(facing > 0 ? 90.0f : -90.0f, 0, 0)));
    b.Cylinder(Vector3(0.0f), radius, depth, 10);
}

// Good for one car: Body adds to the window count instead of resetting it, so a second call would
// count the windows twice.
class CarBuilder {
public:
    // The inset comes off each side: a 3 by 5 footprint gives half sizes 1.5 - 0.19 = 1.31 and 2.5
    // - 0.19 = 2.31.
    CarBuilder(const CarDesign& design, Vector2Int footprint)
        : d_(design),
          halfWidth_(static_cast<float>(footprint.x) * 0.5f - CarModels::kInset),
          halfLength_(static_cast<float>(footprint.y) * 0.5f - CarModels::kInset) {}

    int windows = 0;

    MeshData Body() {
        MeshBuilder& b = body_;
        LowerBody(b);
        FrontAndRear(b);
        // Must run before Extras, which places its parts from the roof measures stored here.
        Cabin(b);
        Extras(b);
        return b.Take();
    }

    // Makes two wheels per axle and reports the number through `count`; the bus, with three axles,
    // gets six.
    MeshData Wheels(int& count) {
        MeshBuilder& b = wheels_;
        count = 0;
        for (float z : d_.axles) {
            for (float side : {-1.0f, 1.0f}) {
                // The centre sits one radius above the ground, so the tyre touches y = 0. Its
                // outer face ends 0.04 outside the body.
                const Vector3 c(side * (halfWidth_ - d_.wheelWidth * 0.5f + 0.04f), d_.wheelRadius, z);
                Slot(b, CarSlot::Tyre);
                AxleCylinder(b, c, d_.wheelRadius, d_.wheelWidth * 0.5f, 12);
                const Vector3 outer = c + Vector3(side * (d_.wheelWidth * 0.5f + 0.012f), 0, 0);
                // Whitewall and hub are ever smaller discs set further out, so each leaves a ring
                // of the one beneath visible. The hub's outer face reaches 0.092 beyond the body,
                // still within the 0.19 inset.
                if (d_.whitewall) {
                    Slot(b, CarSlot::Stripe);
                    AxleCylinder(b, outer, d_.wheelRadius * 0.78f, 0.012f, 12);
                }
                Slot(b, CarSlot::Hub);
                AxleCylinder(b, outer + Vector3(side * 0.02f, 0, 0), d_.wheelRadius * 0.5f, 0.02f, 8);
                ++count;
            }
        }
        return b.Take();
    }

    // Halfway up the lower body on the nose face: the compact gives y = (0.42 + 1.12) / 2 = 0.77
    // and z = 2.31.
    Vector3 HitPoint() const { return Vector3(0, (d_.sill + d_.belt) * 0.5f, halfLength_); }
    // Matches the tip of the tail pipe drawn in FrontAndRear: same x and height, 0.05 behind the
    // tail. Change both together, or the point leaves the pipe.
    Vector3 ExhaustPoint() const { return Vector3(halfWidth_ * 0.55f, d_.sill * 0.6f, -halfLength_ - 0.05f); }

private:
    void LowerBody(MeshBuilder& b) {
        const float height = d_.belt - d_.sill;
        Slot(b, CarSlot::Underbody);
        // Reaches from 0.16 above the ground to 0.05 above the sill, overlapping the lower body so
        // that no gap shows between them.
        b.Box(Vector3(0, (0.16f + d_.sill + 0.05f) * 0.5f, 0),
              Vector3(halfWidth_ * 2 - 0.5f, d_.sill + 0.05f - 0.16f, halfLength_ * 2 - 0.7f));
        Slot(b, CarSlot::Paint);
        b.BeveledBox(Vector3(0, d_.sill + height * 0.5f, 0), Vector3(halfWidth_ * 2, height, halfLength_ * 2),
                     d_.bevel);
        // Lower panels a tone darker, and a chrome strip on the retro skin.
        const float flatHalf = halfLength_ - d_.bevel - 0.02f;
        // The darker panel starts above the bevel, where the side is flat. On the classic compact
        // it spans 0.42 + 0.16 = 0.58 to 0.42 + 0.70 × 0.42 = 0.714. A bevel above 0.42 of the
        // body's height would turn the panel's height negative.
        const float bandLow = d_.sill + d_.bevel, bandHigh = d_.sill + height * 0.42f;
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 out(side, 0, 0), along(0, 0, 1);
            Slot(b, CarSlot::PaintShade);
            b.RectPlate(Vector3(halfWidth_ * side, (bandLow + bandHigh) * 0.5f, 0), out, along, flatHalf,
                        (bandHigh - bandLow) * 0.5f, 0.012f);
            if (d_.chrome) {
                Slot(b, CarSlot::Chrome);
                b.RectPlate(Vector3(halfWidth_ * side, d_.sill + height * 0.62f, 0), out, along, flatHalf, 0.035f,
                            0.02f);
            }
        }
        if (d_.fins) {
            Slot(b, CarSlot::Paint);
            for (float side : {-1.0f, 1.0f}) {
                // The offsets are half the fin's 0.22 height above the beltline, and half its 1.2
                // length plus 0.02 in from the tail.
                MatrixScope scope(
                    b, MeshOps::Trs(Vector3(side * (halfWidth_ - 0.14f), d_.belt + 0.11f, -halfLength_ + 0.62f),
                                    Vector3(0, 180, 0)));
                b.Wedge(Vector3(0.0f), Vector3(0.2f, 0.22f, 1.2f));
            }
        }
    }

    void FrontAndRear(MeshBuilder& b) {
        // Lamps and grille are sized from the flat strip between the two bevels, so they follow
        // the design's sill, belt and bevel.
        const float faceLow = d_.sill + d_.bevel, faceHigh = d_.belt - d_.bevel;
        const float faceMid = (faceLow + faceHigh) * 0.5f, faceHalf = (faceHigh - faceLow) * 0.5f;
        const float lampX = halfWidth_ - d_.bevel - 0.26f;
        // `end` picks the face and also serves as the outward sign, so adding end × distance moves
        // a part away from the car at both nose and tail.
        for (float end : {1.0f, -1.0f}) {
            const float z = end * halfLength_;
            const Vector3 out(0, 0, end), across(1, 0, 0);
            const bool front = end > 0;
            const CarSlot lamp = front ? CarSlot::Headlight : CarSlot::Taillight;
            for (float side : {-1.0f, 1.0f}) {
                const Vector3 at(side * lampX, faceMid + faceHalf * 0.35f, z);
                if (d_.roundLights) {
                    Slot(b, CarSlot::Chrome);
                    LampCylinder(b, at, 0.2f, 0.05f, end);
                    Slot(b, lamp);
                    // Starts where the 0.05 deep chrome disc ends and is narrower, leaving a
                    // chrome rim 0.05 wide around the lamp.
                    LampCylinder(b, at + Vector3(0, 0, end * 0.05f), 0.15f, 0.03f, end);
                } else {
                    Slot(b, lamp);
                    b.RectPlate(at, out, across, 0.24f, faceHalf * 0.42f, 0.03f);
                }
                Slot(b, CarSlot::Indicator);
                b.RectPlate(Vector3(side * (halfWidth_ - d_.bevel - 0.06f), faceMid + faceHalf * 0.35f, z), out,
                            across, 0.05f, faceHalf * 0.3f, 0.025f);
            }
            if (front) {
                Slot(b, CarSlot::Trim);
                // Stopping 0.38 short of the lamp centres leaves 0.14 clear beside a rectangular
                // lamp, whose half width is 0.24.
                b.RectPlate(Vector3(0, faceMid + faceHalf * 0.15f, z), out, across, lampX - 0.38f,
                            faceHalf * 0.45f, 0.02f);
            }
            // Bumper with its number plate.
            Slot(b, d_.chrome ? CarSlot::Chrome : CarSlot::Trim);
            const float bumperDepth = 0.16f;
            // Shifted 0.02 inward, the 0.16 deep bumper ends 0.06 outside the body face, which is
            // the plane the number plate is then placed on.
            const Vector3 bumper(0, d_.sill + 0.1f, z - end * (bumperDepth * 0.5f - 0.06f));
            b.BeveledBox(bumper, Vector3(halfWidth_ * 2 - 0.08f, 0.26f, bumperDepth), 0.04f);
            Slot(b, CarSlot::Plate);
            b.RectPlate(Vector3(0, bumper.y, z + end * 0.06f), out, across, 0.34f, 0.08f, 0.015f);
            if (!front) {
                Slot(b, CarSlot::Chrome);
                // Begins 0.15 inside the tail and is 0.2 long, so the tip stands 0.05 out.
                LampCylinder(b, Vector3(halfWidth_ * 0.55f, d_.sill * 0.6f, z - end * 0.15f), 0.07f, 0.2f, end);
            }
        }
    }

    // Lofts the window band and the rounded roof above it, lays the glass on the sloping faces,
    // adds bus details and mirrors, and finally stores the measures that Extras needs.
    void Cabin(MeshBuilder& b) {
        // The leading :: is needed because this method's name hides the struct's inside the class.
        const ::Cabin& c = d_.cabin;
        const float wb = halfWidth_ - c.insetBottom, wt = halfWidth_ - c.insetTop;
        // Capped at 30% of the roof's length, so drawing in both ends still leaves at least 40% of
        // it flat. The width has no such cap: the rounding must stay below the rim's half width.
        const float round = std::min(c.roofRound, (c.frontTop - c.rearTop) * 0.3f);
        const float rim = c.roof - round;
        // Corners run rear left, rear right, front right, front left. The rings joined by a loft
        // share this order, so matching corners connect.
        auto ring = [](float y, float w, float rear, float front) {
            return std::vector<Vector3>{{-w, y, rear}, {w, y, rear}, {w, y, front}, {-w, y, front}};
        };
        // The band's top edge sits on the rim: interpolate the windscreen and rear slopes up to it.
        const float t = (rim - d_.belt) / (c.roof - d_.belt);
        // On the classic compact the rim lies at 1.98 - 0.08 = 1.90, so t = 0.78 / 0.86, about
        // 0.907, and the rear edge moves from -2.12 to about -1.993. The roof must be higher than
        // the beltline, or the division fails.
        const float rimRear = c.rearBottom + (c.rearTop - c.rearBottom) * t;
        const float rimFront = c.frontBottom + (c.frontTop - c.frontBottom) * t;
        const float rimWidth = wb + (wt - wb) * t;
        const auto band = ring(d_.belt, wb, c.rearBottom, c.frontBottom);
        const auto rimRing = ring(rim, rimWidth, rimRear, rimFront);
        Slot(b, d_.creamBand ? CarSlot::Stripe : CarSlot::Paint);
        b.Loft({band, rimRing});
        Slot(b, CarSlot::Roof);
        // The upper ring is drawn in by `round` on all four sides while rising by the same amount,
        // which forms the sloped roof edge.
        b.Loft({rimRing, ring(c.roof, rimWidth - round, rimRear + round, rimFront - round)});

        // Windows on the four faces of the band; sides split into panes by pillars.
        const Vector3 inside(0, (d_.belt + rim) * 0.5f, (c.rearBottom + c.frontBottom) * 0.5f);
        const Vector3 bl(-wb, d_.belt, c.rearBottom), br(wb, d_.belt, c.rearBottom);
        const Vector3 fl(-wb, d_.belt, c.frontBottom), fr(wb, d_.belt, c.frontBottom);
        const Vector3 tbl(-rimWidth, rim, rimRear), tbr(rimWidth, rim, rimRear);
        const Vector3 tfl(-rimWidth, rim, rimFront), tfr(rimWidth, rim, rimFront);
        Slot(b, CarSlot::Glass);
        // The bus windscreen ends lower to leave room for the sign, which takes 0.84 to 0.96 of
        // the same face.
        const float screenTop = d_.busFront ? 0.8f : 0.9f;
        b.Plate({fr, fl, tfl, tfr}, inside, Vector2(0.07f, 0.1f), Vector2(0.93f, screenTop), 0.02f);
        b.Plate({bl, br, tbr, tbl}, inside, Vector2(0.1f, 0.18f), Vector2(0.9f, 0.88f), 0.02f);
        windows += 2;
        const int panes = c.sideWindows;
        const float from = 0.06f, to = 0.94f, gap = panes > 2 ? 0.035f : 0.06f;
        // Shares out what remains after the gaps. Two panes get (0.88 - 0.06) / 2 = 0.41 each, at
        // 0.06 to 0.47 and 0.53 to 0.94 along the side.
        const float pane = (to - from - gap * static_cast<float>(panes - 1)) / static_cast<float>(panes);
        for (int i = 0; i < panes; ++i) {
            const float u0 = from + static_cast<float>(i) * (pane + gap);
            b.Plate({br, fr, tfr, tbr}, inside, Vector2(u0, 0.14f), Vector2(u0 + pane, 0.88f), 0.02f);
            // This face runs front to rear and the right one rear to front. The equal margins at
            // both ends make the panes line up across the car.
            b.Plate({fl, bl, tbl, tfl}, inside, Vector2(u0, 0.14f), Vector2(u0 + pane, 0.88f), 0.02f);
            windows += 2;
        }
        if (d_.busFront) {
            Slot(b, CarSlot::Sign);
            b.Plate({fr, fl, tfl, tfr}, inside, Vector2(0.2f, 0.84f), Vector2(0.8f, 0.96f), 0.025f);
            // Doors on the kerb side (the car's right), ahead of the front axle and in the middle.
            for (float centre : {halfLength_ - 0.75f, -0.2f}) {
                Slot(b, CarSlot::Trim);
                b.RectPlate(Vector3(halfWidth_, (d_.sill + d_.belt) * 0.5f + 0.05f, centre), Vector3(1, 0, 0),
                            Vector3(0, 0, 1), 0.5f, (d_.belt - d_.sill) * 0.5f - 0.06f, 0.015f);
                Slot(b, CarSlot::Glass);
                // Set 0.015 further out than the door panel and made smaller, so the panel frames
                // the glass. Door glass is not added to the window count.
                b.RectPlate(Vector3(halfWidth_ + 0.015f, (d_.sill + d_.belt) * 0.5f + 0.1f, centre),
                            Vector3(1, 0, 0), Vector3(0, 0, 1), 0.42f, (d_.belt - d_.sill) * 0.5f - 0.16f, 0.012f);
            }
        }
        // Mirrors just ahead of the side windows.
        Slot(b, d_.chrome ? CarSlot::Chrome : CarSlot::Trim);
        // A mirror's outer edge lies 0.12 beyond the body, which the 0.19 inset still covers.
        for (float side : {-1.0f, 1.0f})
            b.BeveledBox(Vector3(side * (halfWidth_ + 0.04f), d_.belt + 0.16f, c.frontBottom - 0.12f),
                         Vector3(0.16f, 0.14f, 0.1f), 0.02f);

        // These describe the flat top after rounding, not the wider rim, so extras placed by them
        // do not overhang the sloped edge.
        roofTop_ = c.roof;
        roofHalfWidth_ = rimWidth - round;
        roofRear_ = rimRear + round;
        roofFront_ = rimFront - round;
        hoodRear_ = c.frontBottom;
    }

    void Extras(MeshBuilder& b) {
        const float roofLength = roofFront_ - roofRear_, roofMid = (roofFront_ + roofRear_) * 0.5f;
        switch (d_.extra) {
            case RoofExtra::None:
                break;
            case RoofExtra::Stripes: {
                Slot(b, CarSlot::Stripe);
                // The hood stripe runs from 0.06 ahead of the windscreen's foot to the front
                // bevel: on the classic compact from 0.91 to 2.15, so its middle is 1.53 and its
                // half length 0.62.
                const float hoodFront = halfLength_ - d_.bevel, hoodMid = (hoodRear_ + 0.06f + hoodFront) * 0.5f;
                for (float x : {-0.24f, 0.24f}) {
                    b.RectPlate(Vector3(x, roofTop_, roofMid), Vector3(0, 1, 0), Vector3(1, 0, 0), 0.1f,
                                roofLength * 0.5f - 0.05f, 0.012f);
                    b.RectPlate(Vector3(x, d_.belt, hoodMid), Vector3(0, 1, 0), Vector3(1, 0, 0), 0.1f,
                                (hoodFront - hoodRear_ - 0.06f) * 0.5f, 0.012f);
                }
                break;
            }
            case RoofExtra::AirCon:
                Slot(b, CarSlot::Chrome);
                // Raised by half its own 0.26 height so that it stands on the roof, and moved
                // toward the tail to leave space for the smaller box ahead.
                b.RoundedBox(Vector3(0, roofTop_ + 0.13f, roofMid - roofLength * 0.15f),
                             Vector3(roofHalfWidth_ * 1.1f, 0.26f, std::min(2.4f, roofLength * 0.3f)), 0.2f, 2,
                             0.06f);
                Slot(b, CarSlot::Trim);
                b.Box(Vector3(0, roofTop_ + 0.04f, roofMid + roofLength * 0.3f), Vector3(0.8f, 0.08f, 0.6f));
                break;
            case RoofExtra::Rack: {
                Slot(b, CarSlot::Chrome);
                // Short roofs set the rack's length, long ones meet the cap: about 0.61 on the
                // retro compact, 1.6 on the retro bus.
                const float halfRack = std::min(roofLength * 0.5f - 0.05f, 1.6f);
                for (float x : {-roofHalfWidth_ + 0.1f, roofHalfWidth_ - 0.1f})
                    b.Beam(Vector3(x, roofTop_ + 0.08f, roofMid - halfRack),
                           Vector3(x, roofTop_ + 0.08f, roofMid + halfRack), 0.06f);
                // The crossbars sit 0.04 lower than the rails, between them and the roof.
                for (float z : {roofMid - halfRack + 0.1f, roofMid + halfRack - 0.1f})
                    b.Beam(Vector3(-roofHalfWidth_ + 0.07f, roofTop_ + 0.04f, z),
                           Vector3(roofHalfWidth_ - 0.07f, roofTop_ + 0.04f, z), 0.05f);
                Slot(b, CarSlot::Trim);
                // The size is a full length, so passing halfRack makes the luggage cover half of
                // the rack.
                b.BeveledBox(Vector3(0.05f, roofTop_ + 0.2f, roofMid),
                             Vector3(roofHalfWidth_ * 1.1f, 0.22f, halfRack), 0.04f);
                break;
            }
        }
    }

    // Held by value because Build passes in a temporary that is gone once the constructor returns.
    CarDesign d_;
    float halfWidth_, halfLength_;
    // Zero until Cabin has run.
    float roofTop_ = 0, roofHalfWidth_ = 0, roofRear_ = 0, roofFront_ = 0, hoodRear_ = 0;
    MeshBuilder body_, wheels_;
};

}  // namespace

namespace CarModels {

Vector2Int Footprint(CarType type) {
    switch (type) {
        case CarType::Compact3x5:
            return {3, 5};
        case CarType::Sedan3x6:
            return {3, 6};
        case CarType::Bus3x9:
            return {3, 9};
    }
    // A value outside the enum falls back to the compact's size, as Name falls back to the
    // compact's name.
    return {3, 5};
}

const char* Name(CarType type) {
    switch (type) {
        case CarType::Compact3x5:
            return "Movable3x5";
        case CarType::Sedan3x6:
            return "Movable3x6";
        case CarType::Bus3x9:
            return "Movable3x9";
    }
    return "Movable3x5";
}

CarModel Build(CarType type, CarSkin skin) {
    CarModel car;
    car.type = type;
    car.skin = skin;
    car.footprint = Footprint(type);
    CarBuilder builder(DesignFor(type, skin), car.footprint);
    // The body is built in the car's frame and stored in its own, which the part's yaw of 90 turns back.
    const Vector3 bodyYaw(0, 90, 0);
    // Applying the inverse yaw first means the part's own yaw cancels it: a nose point at z = 2.31
    // is stored at x = -2.31 and shows at z = 2.31 again.
    MeshData body = MeshOps::Transformed(builder.Body(), glm::inverse(MeshOps::Trs(Vector3(0.0f), bodyYaw)));
    car.model.parts.push_back({"body", -1, Vector3(0.0f), bodyYaw, std::move(body)});
    car.model.parts.push_back({"wheels", -1, Vector3(0.0f), Vector3(0.0f), builder.Wheels(car.wheelCount)});
    // Read after Body has run; before that the count is still zero.
    car.windowCount = builder.windows;
    // Needs both parts in the model, since the bounds cover body and wheels together.
    car.bounds = MeshOps::ComputeBounds(car.model.Flatten());
    // These two points are already in the root frame, so they skip the turn the body mesh went
    // through.
    car.hitPoint = builder.HitPoint();
    car.exhaustPoint = builder.ExhaustPoint();
    return car;
}

}  // namespace CarModels
