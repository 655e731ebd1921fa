/*
 * Draws a baker in many poses and registers one picture for each animation frame. frames turns a
 * set of small loops into named Pose values, and addCharacterPictures wraps each one in a draw
 * function that calls drawCharacter. That function works out the hands from the arm angles, then
 * paints from back to front: shadow, body layer, face, prop and arms. Some work scenes come as
 * pairs, a body and a separate front with the prop and hands, which line up because both are built
 * from the same numbers.
 */
#include <cmath>  // Required for: std::cos, std::sin
#include <string>

#include "Kit.h"
#include "Pictures.h"

namespace art {

using namespace palette;

namespace {

constexpr int kCharWidth = 130, kCharHeight = 180;
constexpr float kPi = 3.14159265f;

const Color kSkin = Color::hex(0xffe0c8);
const Color kHair = Color::hex(0x8a5230);
const Color kCoat = Color::hex(0xfffaf2);
const Color kApron = Color::hex(0xc98f55);
const Color kShoe = Color::hex(0x6e3f1f);

enum class Eyes { Open, Closed, Happy, Wide };
enum class Prop { None, Mop, Phone, Dough, Pin };
// BodyOnly leaves out the prop if the pose has one. FrontOnly draws nothing but the prop and the
// hands.
enum class Part { Whole, BodyOnly, FrontOnly };

// The defaults describe the baker standing still and facing forward, so a frame sets just what
// differs.
struct Pose {
    // Added to y, so a positive value lowers the upper body and a negative one lifts it, while the
    // shoes stay put.
    float bob = 0;
    float armLeft = 10, armRight = 10;  // degrees from hanging straight down, outward positive
    float stride = 0;                   // -1..1, which leg is forward while walking
    float legSpread = 0;                // how far each foot steps out to the side (exercises)
    bool kneesBent = false;
    Eyes eyes = Eyes::Open;
    bool side = false;
    bool back = false;
    Prop prop = Prop::None;
    // Its meaning depends on the prop: sideways pixels for the mop and pin, and the amount of
    // flattening for the dough. The phone ignores it.
    float propShift = 0;
    int zzz = 0;
    Part part = Part::Whole;
};

// y grows downward, so 0 degrees puts the hand straight below the shoulder and angles past 90
// raise it above. side is -1 or 1 and mirrors the swing. From the left shoulder (41, 106), 30
// degrees gives x = 41 - 15 = 26 and y = 106 + 26 = 132.
Vec2 handAt(float shoulderX, float shoulderY, float degrees, float side, float length = 30) {
    float r = degrees * kPi / 180.0f;
    return {shoulderX + side * std::sin(r) * length, shoulderY + std::cos(r) * length};
}

// Ink goes down first and a narrower shape on top leaves it showing as an outline. The hand comes
// last to cover the end of the sleeve.
void arm(Canvas& c, Vec2 shoulder, Vec2 hand) {
    fill(c, Path::stroke({shoulder, hand}, 17), kInk);
    fill(c, Path::stroke({shoulder, hand}, 12), kCoat);
    fill(c, Path::circle(hand.x, hand.y, 8), kInk);
    fill(c, Path::circle(hand.x, hand.y, 6), kSkin);
}

// The phone follows the hands and the mop handle passes through the right one, but dough and pin
// sit at fixed coordinates, so they hold still while the body bobs.
void prop(Canvas& c, const Pose& p, Vec2 leftHand, Vec2 rightHand) {
    switch (p.prop) {
        case Prop::Mop: {
            // The handle runs from the floor through the hand; the head sweeps left and right on the floor.
            Vec2 foot{98 + p.propShift, 162};
            // The direction from floor to hand is divided by its length, so the hand must not
            // coincide with foot. The top then lies 34 beyond the hand on the same line.
            float dx = rightHand.x - foot.x, dy = rightHand.y - foot.y, len = std::hypot(dx, dy);
            Vec2 top{rightHand.x + dx / len * 34, rightHand.y + dy / len * 34};
            // The wet patch moves against the sweep: a shift of 8 puts the head at 106 and the
            // patch at 91.6.
            fill(c, Path::ellipse(foot.x - p.propShift * 1.8f, 175, 24, 3.5f), kSky.withAlpha(0.45f));
            line(c, {top, foot}, kInk, 7);
            line(c, {top, foot}, Color::hex(0xd9a066), 4);
            std::vector<Vec2> strands;
            for (int i = 0; i < 7; ++i) {
                float t = i / 6.0f - 0.5f;
                // Strands fan from 22 wide at the head to 36 at the floor, and their tips trail by
                // half the shift so they seem to drag.
                Vec2 end{foot.x + t * 36 - p.propShift * 0.5f, 175};
                fill(c, Path::stroke({{foot.x + t * 22, 164}, end}, 6.5f), kInk);
                fill(c, Path::stroke({{foot.x + t * 22, 164}, end}, 3.5f), Color::hex(0xf4efe6));
            }
            shaded(c, Path::roundRect(foot.x - 15, 158, 30, 8, 3), kSky, 2.2f);
            break;
        }
        case Prop::Phone: {
            // Centred between the hands and raised by 6, so uneven arm angles would still keep it
            // in the middle.
            Vec2 h{(leftHand.x + rightHand.x) / 2, (leftHand.y + rightHand.y) / 2 - 6};
            shaded(c, Path::roundRect(h.x - 9, h.y - 14, 18, 26, 4), kRose, 2);
            fill(c, Path::roundRect(h.x - 6, h.y - 11, 12, 17, 2), Color::hex(0xd8f3ff));
            break;
        }
        case Prop::Dough: {
            float squash = p.propShift;
            // Squash 0 gives radii 22 and 11, and squash 1 gives 26 and 9, so the dough widens as
            // it is pressed down.
            Path dough = Path::ellipse(65, 122 - squash * 2, 22 + squash * 4, 11 - squash * 2);
            shaded(c, dough, Color::hex(0xfff1d6), 2.5f, 0.5f);
            for (int i = 0; i < 5; ++i)
                fill(c, Path::circle(44 + i * 10.0f + squash * 3, 108 - (i % 2) * 5.0f, 1.6f),
                     kWhite.withAlpha(0.8f));
            break;
        }
        case Prop::Pin: {
            fill(c, Path::ellipse(65, 128, 34, 6), Color::hex(0xfff1d6));
            outline(c, Path::ellipse(65, 128, 34, 6), kInk, 2);
            // The pin rolls across while the flattened dough beneath stays where it is.
            float x = 65 + p.propShift;
            shaded(c, Path::roundRect(x - 30, 112, 60, 14, 7), Color::hex(0xe8c08a), 2.5f);
            break;
        }
        case Prop::None:
            break;
    }
}

void face(Canvas& c, const Pose& p, float cx, float cy) {
    // A side view is the front face moved 8 to the right; both eyes and cheeks are still drawn.
    float shift = p.side ? 8 : 0;
    float ex = 10;
    for (float s : {-1.0f, 1.0f}) {
        float x = cx + shift + s * ex, y = cy + 2;
        switch (p.eyes) {
            case Eyes::Open:
                fill(c, Path::ellipse(x, y, 3.2f, 4.4f), kInk);
                fill(c, Path::circle(x + 1, y - 1.5f, 1.2f), kWhite);
                break;
            case Eyes::Wide:
                fill(c, Path::circle(x, y, 5), kInk);
                fill(c, Path::circle(x + 1.5f, y - 1.5f, 1.8f), kWhite);
                break;
            case Eyes::Closed:
                line(c, {{x - 4, y}, {x, y + 2}, {x + 4, y}}, kInk, 2);
                break;
            case Eyes::Happy:
                line(c, {{x - 4, y + 1}, {x, y - 3}, {x + 4, y + 1}}, kInk, 2.2f);
                break;
        }
    }
    fill(c, Path::ellipse(cx + shift - 17, cy + 10, 5, 3), kRose.withAlpha(0.55f));
    fill(c, Path::ellipse(cx + shift + 17, cy + 10, 5, 3), kRose.withAlpha(0.55f));
    // Wide eyes bring an open round mouth with them; the other eye styles share the smile.
    if (p.eyes == Eyes::Wide)
        fill(c, Path::ellipse(cx + shift, cy + 14, 3.5f, 4), kInk);
    else
        line(c, {{cx + shift - 4, cy + 12}, {cx + shift, cy + 15}, {cx + shift + 4, cy + 12}}, kInk, 2);
}

void drawCharacter(Canvas& c, const Pose& p) {
    float y0 = p.bob;
    float sx = 65, shoulderY = 106 + y0;
    Vec2 leftShoulder{sx - 24, shoulderY}, rightShoulder{sx + 24, shoulderY};
    Vec2 leftHand = handAt(leftShoulder.x, leftShoulder.y, p.armLeft, -1);
    Vec2 rightHand = handAt(rightShoulder.x, rightShoulder.y, p.armRight, 1);
    // Returns before the shadow and body, so the picture stays transparent apart from prop and
    // hands. Hands are painted after the prop to look as if they hold it.
    if (p.part == Part::FrontOnly) {
        prop(c, p, leftHand, rightHand);
        for (Vec2 h : {leftHand, rightHand}) {
            fill(c, Path::circle(h.x, h.y, 8), kInk);
            fill(c, Path::circle(h.x, h.y, 6), kSkin);
        }
        return;
    }
    // Legs, coat, head and hat are gathered on a separate layer so that rim treats them as one
    // figure, not as single parts. The shadow goes straight to c and stays out of it.
    Canvas body(kCharWidth, kCharHeight);
    dropShadow(c, sx, 174, 30, 5, 0.25f);
    // Legs and shoes, striding when walking.
    for (float s : {-1.0f, 1.0f}) {
        // Stride moves the feet in the side view alone; spread applies in any view.
        float lx = sx + s * (11 + p.legSpread) + (p.side ? p.stride * s * 8 : 0);
        if (p.legSpread > 0 || p.kneesBent) {
            // Feet planted apart: each leg slants from the hip, bending outward at the knee when squatting.
            Vec2 hip{sx + s * 10, 146 + y0}, footAt{lx, 166};
            // The knee is the midpoint of hip and foot, pushed out by 7 when squatting. In the
            // squat frame the right hip is (75, 153) and the foot (85, 166), so the knee lies at
            // (87, 159.5).
            Vec2 knee{(hip.x + footAt.x) / 2 + s * (p.kneesBent ? 7.0f : 0.0f), (hip.y + footAt.y) / 2};
            fill(body, Path::stroke({hip, knee, footAt}, 12), Color::hex(0x7a5a44));
        } else {
            // The height takes back what bob adds to the top: 146 + y0 + 24 - y0 is always 170, so
            // the leg stretches or shortens and still meets the shoe.
            fill(body, Path::roundRect(lx - 6, 146 + y0, 12, 24 - y0, 5), Color::hex(0x7a5a44));
        }
        fill(body, Path::ellipse(lx + (p.side ? 4 : 0) + s * p.legSpread * 0.3f, 172, 10, 6), kShoe);
    }
    // Coat, apron and buttons.
    fill(body, Path::ellipse(sx, 128 + y0, 31, 30), linear({0, 98}, {0, 158}, kCoat, Color::hex(0xefe4d4)));
    // From behind, the apron's front and the buttons give way to a waist string with a bow.
    if (!p.back) {
        Path apron = Path::roundRect(sx - 21, 118 + y0, 42, 36, 10);
        fill(body, apron, linear({0, 118}, {0, 154}, kApron.lighter(0.15f), kApron.darker(0.05f)));
        fill(body, Path::roundRect(sx - 10, 126 + y0, 20, 12, 4), kApron.darker(0.15f));
        for (int i = 0; i < 2; ++i) fill(body, Path::circle(sx, 106 + y0 + i * 9, 2.5f), kHoney);
    } else {
        line(body, {{sx - 26, 126 + y0}, {sx + 26, 126 + y0}}, kApron, 5);
        fill(body, Path::ellipse(sx - 8, 128 + y0, 8, 5), kApron);
        fill(body, Path::ellipse(sx + 8, 128 + y0, 8, 5), kApron);
    }
    // Head, hair and the tall baker's hat.
    float hx = sx, hy = 72 + y0;
    fill(body, Path::circle(hx, hy, 28), kSkin);
    if (p.back) {
        fill(body, Path::ellipse(hx, hy + 2, 28, 26), kHair);
    } else {
        Path fringe;
        // The fringe runs over the crown and back along the brow to its starting point, so the
        // outline closes by itself.
        fringe.moveTo(hx - 28, hy - 2);
        fringe.quadTo(hx - 24, hy - 26, hx, hy - 26);
        fringe.quadTo(hx + 24, hy - 26, hx + 28, hy - 2);
        fringe.quadTo(hx + 10, hy - 14, hx - 4, hy - 10);
        fringe.quadTo(hx - 16, hy - 8, hx - 28, hy - 2);
        fill(body, fringe, kHair);
    }
    // Band and three puffs form one path so that a single gradient runs over them all. It starts
    // at hy - 70, the top of the middle puff (54 + 16).
    Path hat = Path::roundRect(hx - 22, hy - 38, 44, 18, 4);
    hat.add(Path::circle(hx - 15, hy - 46, 13))
        .add(Path::circle(hx + 15, hy - 46, 13))
        .add(Path::circle(hx, hy - 54, 16));
    fill(body, hat, linear({0, hy - 70}, {0, hy - 20}, kWhite, Color::hex(0xe9e2d8)));
    rim(body, 3);
    // The face and arms are drawn after this so that they lie over the finished figure and take no
    // part in its rim.
    c.draw(body);
    line(c, {{hx - 22, hy - 30}, {hx + 22, hy - 30}}, Color::hex(0xd9cfc2), 2);
    if (!p.back) face(c, p, hx, hy);
    bool armsInFront = p.part == Part::Whole;
    // A whole figure holds its prop here, with the arms painted afterwards so the hands overlap
    // it. A BodyOnly pose without a prop would also get its normal arms.
    if (armsInFront || p.prop == Prop::None) {
        prop(c, p, leftHand, rightHand);
        arm(c, leftShoulder, leftHand);
        arm(c, rightShoulder, rightHand);
    } else {
        // The working body keeps its arms reaching down behind the counter; the front part adds the hands.
        arm(c, leftShoulder, {leftHand.x, leftHand.y + 6});
        arm(c, rightShoulder, {rightHand.x, rightHand.y + 6});
    }
    // The letters climb and grow: the first is at (100, 34) with size 14, the second at (109, 22)
    // with size 18.
    for (int i = 0; i < p.zzz; ++i)
        caption(c, "z", 100 + i * 9.0f, 34 - i * 12.0f, 14 + i * 4.0f, 0, kBlue, kWhite, 2);
}

struct FrameDef {
    std::string name;
    Pose pose;
};

// The list order becomes the order in which pictures enter the catalogue. Names must stay unique,
// since the catalogue refuses a repeat.
std::vector<FrameDef> frames() {
    std::vector<FrameDef> out;
    auto add = [&](std::string name, Pose p) { out.push_back({std::move(name), p}); };
    // Two zeros are put before the number, so "char-1-" and 2 give "char-1-002.png". This keeps
    // three digits for i from 0 to 9 only.
    auto num = [](const std::string& stem, int i) { return stem + "00" + std::to_string(i) + ".png"; };
    for (int i = 0; i < 3; ++i) {
        Pose p;
        // Idle loop: the middle frame sinks a little and the last one blinks.
        p.bob = i == 1 ? 1.5f : 0;
        p.eyes = i == 2 ? Eyes::Closed : Eyes::Open;
        p.armLeft = p.armRight = 12 + i * 2;
        add(num("char-1-", i), p);
    }
    for (int i = 0; i < 4; ++i) {
        Pose p;
        p.side = true;
        // Frames 0 and 2 are the two extremes of the step, and 1 and 3 pass through the middle,
        // raised by 2.
        p.stride = (i == 0) ? 1 : (i == 2) ? -1 : 0;
        p.bob = (i % 2) ? -2 : 0;
        // The arms swing in opposition: at stride 1 the left is at 35 degrees and the right at
        // -15, which brings that hand inward across the body.
        p.armLeft = 10 + p.stride * 25;
        p.armRight = 10 - p.stride * 25;
        add(num("char-walk-", i), p);
    }
    for (int i = 0; i < 2; ++i) {
        Pose p;
        p.eyes = Eyes::Closed;
        p.bob = i * 2.0f;
        p.zzz = 2 + i;
        p.armLeft = p.armRight = 6;
        add(num("char-sleep-", i), p);
    }
    for (int i = 0; i < 2; ++i) {
        Pose p;
        p.eyes = Eyes::Wide;
        p.bob = i ? -4.0f : 0.0f;
        // The second frame throws the arms above the shoulders while the body jumps up by 4.
        p.armLeft = p.armRight = i ? 150.0f : 60.0f;
        add(num("char-sleep2-", i), p);
    }
    for (int i = 0; i < 4; ++i) {
        Pose p;
        p.prop = Prop::Mop;
        p.eyes = Eyes::Happy;
        p.armLeft = 30;
        p.armRight = 35;
        // The sweep goes 0, 8, 0, -8, so the last frame leads smoothly back to the first.
        p.propShift = (i == 1) ? 8 : (i == 3) ? -8 : 0;
        p.bob = (i % 2) ? 1.5f : 0;
        add(num("char-mop-", i), p);
    }
    // Reach up, jump out wide, squat with arms out low, bend to one side.
    const float exercise[4][4] = {{172, 172, 0, 0}, {100, 100, 12, 0}, {40, 40, 9, 7}, {165, 25, 8, 0}};
    for (int i = 0; i < 4; ++i) {
        Pose p;
        // The columns are left arm, right arm, leg spread and bob. The third row, with bob 7 and
        // bent knees, is the squat.
        p.armLeft = exercise[i][0];
        p.armRight = exercise[i][1];
        p.legSpread = exercise[i][2];
        p.bob = exercise[i][3];
        p.kneesBent = i == 2;
        p.eyes = Eyes::Happy;
        add(num("char-taisou-", i), p);
    }
    {
        Pose p;
        p.prop = Prop::Phone;
        p.armLeft = p.armRight = 40;
        add("char-keitai.png", p);
    }
    for (int i = 0; i < 2; ++i) {
        Pose p;
        p.prop = Prop::Phone;
        p.armLeft = p.armRight = 42 + i * 6;
        p.eyes = i ? Eyes::Happy : Eyes::Open;
        add(num("char-keitai-", i), p);
    }
    for (int i = 0; i < 2; ++i) {
        Pose p;
        p.prop = Prop::Phone;
        p.armLeft = p.armRight = 38;
        p.eyes = i ? Eyes::Closed : Eyes::Open;
        p.bob = i * 1.5f;
        add(num("char-keita2-", i), p);
    }
    for (int i = 0; i < 4; ++i) {
        // Both parts are built in one pass with equal arms, bob and shift, so frame i of the body
        // fits frame i of the front. Change a value for one and the hands no longer match.
        for (Part part : {Part::BodyOnly, Part::FrontOnly}) {
            Pose p;
            p.part = part;
            p.prop = Prop::Dough;
            p.propShift = (i % 2) ? 1.0f : 0.0f;
            // On odd frames the arms close from 34 to 28 degrees and the body sinks by 2, in time
            // with the flattened dough.
            p.armLeft = p.armRight = 34 - (i % 2) * 6.0f;
            p.bob = (i % 2) ? 2 : 0;
            p.eyes = i == 3 ? Eyes::Happy : Eyes::Open;
            add(num(part == Part::BodyOnly ? "char-2-body-" : "char-2-part-", i), p);
        }
        for (Part part : {Part::BodyOnly, Part::FrontOnly}) {
            Pose p;
            p.part = part;
            p.prop = Prop::Pin;
            const float shift[] = {-10, 0, 10, 0};
            p.propShift = shift[i];
            // Opposite changes move both hands the same way, because the arms are mirrored. At
            // shift -10 the angles are 55 and 25, which carries the left hand from about 22 to 16
            // and the right from about 108 to 102, following the pin.
            p.armLeft = 40 - shift[i] * 1.5f;
            p.armRight = 40 + shift[i] * 1.5f;
            p.eyes = Eyes::Happy;
            add(num(part == Part::BodyOnly ? "char-3-body-" : "char-3-part-", i), p);
        }
    }
    {
        Pose p;
        p.back = true;
        add("char-back.png", p);
    }
    return out;
}

}  // namespace

void addCharacterPictures(Catalogue& catalogue) {
    for (const auto& f : frames()) {
        // The lambda keeps its own copy of the pose, because the list from frames is gone once
        // this loop ends and the drawing may run later.
        Pose pose = f.pose;
        catalogue.add(frame(f.name, kCharWidth, kCharHeight, {"char-animation.plist"}, "character",
                            [pose](Canvas& c, const Label&) { drawCharacter(c, pose); }));
    }
}

}  // namespace art
