/*
 * Checks Image's pixel layout, PNG round trip, flip, enlargement, crop and handling of bad input.
 * The fixture paints a small picture whose pixel values come from Colour, so each expected value
 * is computed from the source coordinates.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

// 3 x 2 with a different colour in every pixel, so any swap of rows or columns shows.
class ImageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.SetPixel(x, y, Colour(x, y));
    }
    static std::uint32_t Colour(int x, int y)
    {
        // Red grows by one per column and green by one per row: Colour(2, 1) is 0x12213040. Alpha
        // stays at 0x40, so a lost alpha channel shows as well.
        return 0x10203040u + std::uint32_t(x) * 0x01000000u + std::uint32_t(y) * 0x00010000u;
    }

    Image image{3, 2};
};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixel)
{
    const Image decoded = Image::DecodePng(image.EncodePng(), "round trip");
    ASSERT_EQ(decoded.GetWidth(), 3);
    ASSERT_EQ(decoded.GetHeight(), 2);
    EXPECT_EQ(decoded.GetPixels(), image.GetPixels());
}

TEST_F(ImageTest, FlipSwapsRowsOnly)
{
    image.FlipVertically();
    for (int x = 0; x < 3; ++x)
    {
        EXPECT_EQ(image.GetPixel(x, 0), Colour(x, 1));
        EXPECT_EQ(image.GetPixel(x, 1), Colour(x, 0));
    }
}

TEST_F(ImageTest, EnlargedRepeatsEachPixelAsABlock)
{
    const Image big = image.Enlarged(2);
    ASSERT_EQ(big.GetWidth(), 6);
    ASSERT_EQ(big.GetHeight(), 4);
    // Pixel (5, 3) divided by 2 gives (2, 1), the last source pixel; (4, 2) is the opposite corner
    // of the same block.
    EXPECT_EQ(big.GetPixel(5, 3), Colour(2, 1));
    EXPECT_EQ(big.GetPixel(4, 2), Colour(2, 1));
    EXPECT_EQ(big.GetPixel(1, 1), Colour(0, 0));
    EXPECT_EQ(image.Enlarged(0).GetPixels(), image.GetPixels());
}

TEST_F(ImageTest, CropIsClippedToThePicture)
{
    // From (1, 1), a 5 x 5 request on a 3 x 2 picture keeps columns 1 and 2 of row 1.
    const Image crop = image.Cropped(1, 1, 5, 5);
    ASSERT_EQ(crop.GetWidth(), 2);
    ASSERT_EQ(crop.GetHeight(), 1);
    EXPECT_EQ(crop.GetPixel(0, 0), Colour(1, 1));
    // Column 4 lies past the width of 3, so both edges clamp to 3 and no columns are left.
    EXPECT_TRUE(image.Cropped(4, 0, 2, 2).IsEmpty());
}

TEST(ImageDecodeTest, BytesThatAreNoPictureGiveAnEmptyImageAndAnError)
{
    LogCapture log;
    EXPECT_TRUE(Image::DecodePng({}, "empty download").IsEmpty());
    // Begins like a PNG signature and then breaks off, so stb itself has to refuse it, unlike the
    // empty input above.
    EXPECT_TRUE(Image::DecodePng({0x89, 'P', 'N', 'G', 1, 2, 3}, "truncated.png").IsEmpty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'empty download'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'truncated.png'"));
}

TEST(ImageDecodeTest, WrongByteCountForTheSizeGivesAnEmptyImage)
{
    LogCapture log;
    // One byte short of the 16 that 2 x 2 RGBA pixels take.
    EXPECT_TRUE(Image(2, 2, std::vector<std::uint8_t>(15)).IsEmpty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
