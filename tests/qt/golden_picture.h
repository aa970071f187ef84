// Comparison of a rendered picture with a reference picture in the source tree, with a tolerance for
// font rasterisation; on a mismatch the actual picture is in the build folder with the command to accept it.
#pragma once
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

namespace qt_test {

/// Grey levels averaged over blocks of 4 x 4 pixels: small shifts of font rasterisation stay within
/// a block.
inline std::vector<int> grey_blocks(const QImage& image)
{
    const int bw = image.width() / 4, bh = image.height() / 4;
    std::vector<int> out;
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            int sum = 0;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    sum += qGray(image.pixel(bx * 4 + x, by * 4 + y));
            out.push_back(sum / 16);
        }
    return out;
}

/// `image` against the picture at `reference`; ZENTO_ACCEPT_GOLDEN set writes it there instead.
inline void expect_like_reference(const QImage& image, const std::string& reference, const std::string& actual)
{
    image.save(QString::fromStdString(actual));
    if (std::getenv("ZENTO_ACCEPT_GOLDEN")) image.save(QString::fromStdString(reference));
    QImage expected(QString::fromStdString(reference));
    ASSERT_FALSE(expected.isNull()) << "no reference picture; accept the actual one with\n  cp " << actual << " "
                                    << reference;
    ASSERT_EQ(expected.size(), image.size());
    const auto a = grey_blocks(image.convertToFormat(QImage::Format_RGB32)),
               b = grey_blocks(expected.convertToFormat(QImage::Format_RGB32));
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += std::abs(a[i] - b[i]) > 48;
    // Tolerance: 3 % of the 4 x 4 blocks may differ by more than 48 grey levels (font rasterisation).
    EXPECT_LE(differing, static_cast<int>(a.size() * 3 / 100))
        << differing << " of " << a.size() << " blocks differ; if the change is intended:\n  cp " << actual << " "
        << reference;
}

} // namespace qt_test
