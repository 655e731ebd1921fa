// The bakery's shared look: palette, outlined and softly shaded shapes, boards, buttons and small icons.
#pragma once

#include <string>

#include "Canvas.h"
#include "Catalogue.h"
#include "Paint.h"
#include "Path.h"
#include "Raster.h"
#include "Text.h"

namespace art {

namespace palette {
inline const Color kInk = Color::hex(0x4a2a14);
inline const Color kCream = Color::hex(0xfff4dc);
inline const Color kPaper = Color::hex(0xfffaf0);
inline const Color kHoney = Color::hex(0xf2b544);
inline const Color kWheat = Color::hex(0xe8c98a);
inline const Color kCrust = Color::hex(0xc9843f);
inline const Color kBrown = Color::hex(0x9a5b2e);
inline const Color kDarkWood = Color::hex(0x6e3f1f);
inline const Color kPink = Color::hex(0xf4b6b0);
inline const Color kRose = Color::hex(0xe9807a);
inline const Color kMint = Color::hex(0xa8dcb6);
inline const Color kLeaf = Color::hex(0x7fbf6a);
inline const Color kSky = Color::hex(0xa9d2ef);
inline const Color kBlue = Color::hex(0x6fa6d8);
inline const Color kLilac = Color::hex(0xc9b6e4);
inline const Color kGold = Color::hex(0xf5c542);
inline const Color kSilver = Color::hex(0xcfd6de);
inline const Color kBronze = Color::hex(0xd08a4f);
inline const Color kWhite = Color::hex(0xffffff);
inline const Color kShadow = Color::hex(0x3a1e0c, 0.25f);
}  // namespace palette

// English and Japanese wording of one caption.
struct Words {
    const char* en;
    const char* ja;
    const char* in(Lang lang) const { return lang == Lang::Ja ? ja : en; }
};

// Fills path with paint and draws its dark-brown outline.
void shape(Canvas& c, const Path& path, const Paint& paint, float outlineWidth = 3.0f,
           Color outline = palette::kInk);
// A shape lit from the upper left: gradient body, a soft highlight, a shaded lower edge, an outline.
void shaded(Canvas& c, const Path& path, Color base, float outlineWidth = 3.0f, float gloss = 0.35f);
// Puts a dark rim width wide around everything painted on layer (one clean edge round overlapping parts).
void rim(Canvas& layer, float width, Color color = palette::kInk);
// Keeps only the part of layer inside path (a highlight that must stay on its medal).
void clipTo(Canvas& layer, const Path& path);
// A soft oval shadow on the ground.
void dropShadow(Canvas& c, float cx, float cy, float rx, float ry, float alpha = 0.22f);

// A rounded board with a rim, a lighter face and a thin inner highlight.
void board(Canvas& c, float x, float y, float w, float h, float radius, Color face, Color rim);
// A wooden plank sign with grain.
void woodSign(Canvas& c, float x, float y, float w, float h, Color wood = palette::kBrown);
// A rounded push button; pressed ones sit lower and darker.
void pill(Canvas& c, float x, float y, float w, float h, Color face, bool pressed);
// Caption in the bakery's lettering: dark brown with a cream outline unless told otherwise.
void caption(Canvas& c, const std::string& text, float x, float y, float size, float maxWidth = 0,
             Color fill = palette::kInk, Color outline = palette::kCream, float outlineWidth = 0);

void coin(Canvas& c, float cx, float cy, float r);
void starIcon(Canvas& c, float cx, float cy, float r, Color color = palette::kGold);
void clockIcon(Canvas& c, float cx, float cy, float r);
void heart(Canvas& c, float cx, float cy, float r, Color color = palette::kRose);
void padlock(Canvas& c, float cx, float cy, float s);
void book(Canvas& c, float cx, float cy, float s, Color cover = palette::kRose);
void cup(Canvas& c, float cx, float cy, float s, Color color = palette::kGold);
void smiley(Canvas& c, float cx, float cy, float r);
void arrow(Canvas& c, float cx, float cy, float s, bool up, Color color);
void sparkle(Canvas& c, float cx, float cy, float r, float alpha = 1.0f);
void miniBread(Canvas& c, float cx, float cy, float s);
void tree(Canvas& c, float cx, float baseY, float s, Color leaves = palette::kLeaf);
// A little shop building (walls, roof, awning, door), bottom centre at (cx, baseY), s = width.
void shopHouse(Canvas& c, float cx, float baseY, float s, Color roof, Color awning, int storeys = 1);

}  // namespace art
