// The built-in pictures: sizes, the colours they are drawn in, and a few
// pixels per picture where their shapes must be (walls, bars, slots).
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <wx/image.h>
#include <wx/xpmdecod.h>

#include "resources/battery.xpm"
#include "resources/battery_struck.xpm"
#include "resources/charge_0.xpm"
#include "resources/charge_1.xpm"
#include "resources/charge_2.xpm"
#include "resources/charge_3.xpm"
#include "resources/charge_4.xpm"
#include "resources/charge_5.xpm"
#include "resources/head_cardioid.xpm"
#include "resources/head_circle.xpm"
#include "resources/head_invalid.xpm"
#include "resources/head_rear_lobe.xpm"
#include "resources/memory_card.xpm"

namespace {

struct Rgb {
    int r, g, b;
};

constexpr Rgb kDark{0x25, 0x25, 0x25};
constexpr Rgb kDarkEdge{0x6F, 0x6F, 0x6F};
constexpr Rgb kLight{0xCC, 0xCC, 0xCC};
constexpr Rgb kCard{0x30, 0x83, 0xFB};
constexpr Rgb kRed{0xE1, 0x30, 0x30};
constexpr Rgb kYellow{0xE1, 0xDB, 0x30};
constexpr Rgb kGreen{0x30, 0xE1, 0x4E};

// The colours a picture may use besides transparency.
enum class Palette {
    DarkGreys,  // #252525 to #6F6F6F
    LightGreys, // #CCCCCC and lighter
    Card,       // #3083FB and its shades towards white
};

struct Probe {
    int x, y;
    bool opaque;
    Rgb colour; // when opaque
};

struct Picture {
    const char* name;
    const char* const* xpm;
    int width, height;
    Palette palette;
    Rgb bars; // the bar colour of a charge picture, whose shades it may also use
    int barCount;
    std::vector<Probe> probes;
};

Probe at(int x, int y, Rgb c) { return {x, y, true, c}; }
Probe clear(int x, int y) { return {x, y, false, {}}; }

bool isGrey(const Rgb& c) { return c.r == c.g && c.g == c.b; }

// A shade of `base` towards white: no channel below the base's.
bool isLighterShade(const Rgb& c, const Rgb& base) {
    return c.r >= base.r && c.g >= base.g && c.b >= base.b;
}

std::string hex(const Rgb& c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// The battery's walls and cap, the same in every battery picture.
std::vector<Probe> batteryWalls(Rgb colour) {
    return {at(10, 54, colour), at(51, 54, colour), at(31, 13, colour), at(31, 94, colour),
            at(31, 7, colour),  clear(2, 54),       clear(31, 1),       clear(59, 97)};
}

// Bars from the bottom up, 15 rows apart; their middles, and the gaps between.
constexpr int kBarMiddle[5] = {83, 68, 53, 38, 23};

Picture charge(const char* name, const char* const* xpm, int bars, Rgb colour) {
    Picture p{name, xpm, 62, 99, Palette::DarkGreys, colour, bars, batteryWalls(kDark)};
    for (int k = 0; k < 5; ++k) {
        p.probes.push_back(k < bars ? at(31, kBarMiddle[k], colour) : clear(31, kBarMiddle[k]));
        p.probes.push_back(k < bars ? at(20, kBarMiddle[k] + 3, colour) : clear(20, kBarMiddle[k]));
    }
    for (int k = 0; k < 4; ++k)
        p.probes.push_back(clear(31, kBarMiddle[k] - 7)); // the gap above bar k
    return p;
}

std::vector<Picture> pictures() {
    std::vector<Picture> all;
    all.push_back({"battery", battery_xpm, 62, 99, Palette::DarkGreys, {}, 0, batteryWalls(kDark)});
    all.back().probes.push_back(clear(31, 54)); // empty inside

    Picture struck{"battery_struck",    battery_struck_xpm, 62, 99, Palette::LightGreys, {}, 0,
                   batteryWalls(kLight)};
    for (const Probe& p : {at(31, 54, kLight), at(20, 30, kLight), clear(31, 40), clear(20, 54)})
        struck.probes.push_back(p); // the X crosses in the middle
    all.push_back(struck);

    all.push_back(charge("charge_0", charge_0_xpm, 0, {}));
    all.push_back(charge("charge_1", charge_1_xpm, 1, kRed));
    all.push_back(charge("charge_2", charge_2_xpm, 2, kYellow));
    all.push_back(charge("charge_3", charge_3_xpm, 3, kYellow));
    all.push_back(charge("charge_4", charge_4_xpm, 4, kGreen));
    all.push_back(charge("charge_5", charge_5_xpm, 5, kGreen));

    Picture card{"memory_card",
                 memory_card_xpm,
                 74,
                 99,
                 Palette::Card,
                 {},
                 0,
                 {at(38, 60, kCard), at(12, 60, kCard), at(50, 90, kCard),
                  clear(8, 4),   // the cut corner
                  clear(12, 46), // the small slot at the left
                  clear(2, 60), clear(72, 60), clear(38, 98)}};
    for (int i = 0; i < 5; ++i)
        card.probes.push_back(clear(32 + 8 * i, 12)); // the contact slots
    all.push_back(card);

    all.push_back(
        {"head_cardioid",
         head_cardioid_xpm,
         100,
         100,
         Palette::DarkGreys,
         {},
         0,
         {at(50, 16, kDark), at(11, 60, kDark), clear(50, 50), clear(50, 90), clear(2, 2)}});
    all.push_back(
        {"head_rear_lobe",
         head_rear_lobe_xpm,
         100,
         100,
         Palette::DarkGreys,
         {},
         0,
         {at(50, 8, kDark), at(50, 89, kDark), clear(50, 30), clear(50, 80), clear(2, 2)}});
    all.push_back(
        {"head_circle",
         head_circle_xpm,
         100,
         100,
         Palette::DarkGreys,
         {},
         0,
         {at(10, 50, kDark), at(89, 50, kDark), at(50, 10, kDark), clear(50, 50), clear(2, 2)}});
    all.push_back(
        {"head_invalid",
         head_invalid_xpm,
         100,
         100,
         Palette::LightGreys,
         {},
         0,
         {at(50, 16, kLight), at(50, 46, kLight), at(40, 36, kLight), clear(50, 30), clear(2, 2)}});
    return all;
}

bool allowed(const Picture& p, const Rgb& c) {
    if (p.barCount > 0 && isLighterShade(c, p.bars) && !isGrey(c))
        return true;
    switch (p.palette) {
        case Palette::DarkGreys:
            return isGrey(c) && c.r >= kDark.r && c.r <= kDarkEdge.r;
        case Palette::LightGreys:
            return isGrey(c) && c.r >= kLight.r;
        case Palette::Card:
            return isLighterShade(c, kCard);
    }
    return false;
}

TEST(PicturesTest, DrawnInTheirColoursWithTheirShapes) {
    for (const Picture& p : pictures()) {
        SCOPED_TRACE(p.name);
        wxXPMDecoder decoder;
        const wxImage image = decoder.ReadData(p.xpm);
        ASSERT_TRUE(image.IsOk());
        ASSERT_EQ(image.GetWidth(), p.width);
        ASSERT_EQ(image.GetHeight(), p.height);
        ASSERT_TRUE(image.HasMask()); // a transparent background
        const auto opaque = [&](int x, int y) {
            return !(image.GetRed(x, y) == image.GetMaskRed() &&
                     image.GetGreen(x, y) == image.GetMaskGreen() &&
                     image.GetBlue(x, y) == image.GetMaskBlue());
        };
        const auto colour = [&](int x, int y) {
            return Rgb{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
        };

        int wrong = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (opaque(x, y) && !allowed(p, colour(x, y)) && wrong++ < 3)
                    ADD_FAILURE() << "colour " << hex(colour(x, y)) << " at " << x << ", " << y;
        EXPECT_EQ(wrong, 0);

        for (const Probe& probe : p.probes) {
            SCOPED_TRACE(testing::Message() << "pixel " << probe.x << ", " << probe.y);
            ASSERT_EQ(opaque(probe.x, probe.y), probe.opaque);
            if (probe.opaque) {
                EXPECT_EQ(hex(colour(probe.x, probe.y)), hex(probe.colour));
            }
        }
    }
}

// The slots along the card's top edge, counted as gaps in a row through them.
TEST(PicturesTest, MemoryCardHasFiveContactSlots) {
    wxXPMDecoder decoder;
    const wxImage image = decoder.ReadData(memory_card_xpm);
    ASSERT_TRUE(image.IsOk() && image.HasMask());
    const int y = 12;
    int slots = 0;
    bool onCard = false;
    for (int x = 0; x < image.GetWidth(); ++x) {
        const bool opaque = !(image.GetRed(x, y) == image.GetMaskRed() &&
                              image.GetGreen(x, y) == image.GetMaskGreen() &&
                              image.GetBlue(x, y) == image.GetMaskBlue());
        if (onCard && !opaque)
            ++slots;
        onCard = opaque;
    }
    // The last gap is the background beyond the card's right edge.
    EXPECT_EQ(slots - 1, 5);
}

} // namespace
