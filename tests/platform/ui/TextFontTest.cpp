/*
 * Checks how the UI turns a font spec into a QFont: a default spec must match the designs' average
 * character width and line height, and an unknown family must fall back to the same sans. It also
 * checks that design label widths, converted from twips, hold the captions. Point sizes must map
 * to pixel sizes that grow with the points, never drop below 1, and carry the bold flag.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "platform/ui/Colors.h"
#include "platform/ui/Control.h"
#include "platform/ui/Twips.h"

namespace {

// The designs size captions for 8-point sans text at 96 dpi: some 5.6 pixels a
// character on average, lines 13 pixels high.
TEST(TextFont, EveryDesignFontDrawsInOneSansWithTheDesignsMetrics) {
    const ui::FontSpec design;
    // A default FontSpec is the font every design caption uses, so these metrics stand for all of
    // them.
    const QFontMetrics m(ui::toQFont(design));
    const double average =
        m.horizontalAdvance("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 52.0;
    EXPECT_GT(average, 5.2);
    EXPECT_LT(average, 5.9);
    EXPECT_LE(m.height(), 13);

    ui::FontSpec other = design;
    other.name = "Some Font Nobody Has";
    // Compared through QFontInfo, the family actually resolved, so a name that no system has must
    // still land on the default's family.
    EXPECT_EQ(QFontInfo(ui::toQFont(other)).family(), QFontInfo(ui::toQFont(design)).family());
}

TEST(TextFont, CaptionsFitTheLabelWidthsOfTheDesigns) {
    const QFontMetrics m(ui::toQFont(ui::FontSpec{}));
    // The longest captions of the main window's MPEG information labels.
    EXPECT_LE(m.horizontalAdvance("22050 Hz  Joint Stereo"), ui::toPixels(1545));
    EXPECT_LE(m.horizontalAdvance("MPEG 2.5 layer 3"), ui::toPixels(1410));
    EXPECT_LE(m.horizontalAdvance("1073741824 Bytes"), ui::toPixels(1425));
    EXPECT_LE(m.horizontalAdvance("448 Kbps"), ui::toPixels(810));
}

TEST(TextFont, SizesScaleWithThePointsAndStayPositive) {
    EXPECT_EQ(ui::textPixelSize(8.25f), 10);
    EXPECT_GT(ui::textPixelSize(12), ui::textPixelSize(8.25f));
    // Zero and negative sizes are clamped to one pixel rather than producing an empty or invalid
    // font.
    EXPECT_EQ(ui::textPixelSize(0), 1);
    EXPECT_EQ(ui::textPixelSize(-4), 1);
    ui::FontSpec bold;
    bold.bold = true;
    bold.size = 10;
    EXPECT_TRUE(ui::toQFont(bold).bold());
    EXPECT_EQ(ui::toQFont(bold).pixelSize(), ui::textPixelSize(10));
}

}  // namespace
