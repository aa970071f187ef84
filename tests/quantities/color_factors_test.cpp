/*
 * Pins the numbers in the tables behind the colour quantities: the 5 nm and 10 nm grids, the rows
 * derived from them and the rounding of single entries. The tests read the one table object from
 * the_color_factors() through a const reference, so they share no state that one could spoil for
 * another. The last test compares the 5 nm tables with a 10 nm table read from a CSV file, which
 * ties them to the glazing data.
 */
#include "quantities/tables/color_factors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quantities::the_color_factors;

TEST(ColorFactors, GridsAndDerivedRows)
{
    const auto& t = the_color_factors();
    // Index k stands for 380 + 5k nm and the wavenumber is 1e7 / nm: 1e7 / 380 = 26315.79 and 1e7
    // / 780 = 12820.51. The 10 nm grid reaches the same end at index 40.
    EXPECT_FLOAT_EQ(t.wavenumber[0], 26315.79f);
    EXPECT_FLOAT_EQ(t.wavenumber[80], 12820.51f);
    EXPECT_FLOAT_EQ(t.wavenumber_10nm[40], 12820.51f);
    // Every row is 0 at 380, 770 and 780 nm, since the D65 row is; all three illuminants are 100 at 560 nm.
    const float sums[3] = {102.0477f, 99.99989f, 95.67457f};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_NEAR(t.light_weight_sums[row], sums[row], 2e-5);
        EXPECT_FLOAT_EQ(t.light_weights[row][18], 9.4306f);
        EXPECT_EQ(t.light_weights[row][0], 0.0f);
        EXPECT_EQ(t.light_weights[row][39], 0.0f);
        EXPECT_EQ(t.light_weights[row][40], 0.0f);
    }
    // Floats of this size step by 0.0625, so the exact comparison also fixes the order of the
    // additions.
    EXPECT_EQ(t.moon_solar_sum, 741095.75f); // one running float sum; 320 nm weighted by 10
    EXPECT_EQ(t.moon_solar[0][25], 320.0f);
    EXPECT_EQ(t.moon_solar[0][208], 2150.0f);
    EXPECT_EQ(t.solar_en410[0][55], 2500.0f);
    EXPECT_FLOAT_EQ(t.solar_din67507[1][19], 4000.0f);
    EXPECT_EQ(t.white_point[0][3], 94.81f);
    EXPECT_EQ(t.white_point[1][5], 100.0f);
}

TEST(ColorFactors, RoundedToTheirDecimals)
{
    const auto& t = the_color_factors();
    EXPECT_EQ(t.illuminant[0][0], 9.80f);                // A: 9.7951 to two decimals
    EXPECT_EQ(t.illuminant[1][0], 50.0f);                // D65: 49.9755 to one decimal
    EXPECT_EQ(t.illuminant[2][0], 31.34f);               // C: 33.00 / 1.053 = 31.339...
    EXPECT_EQ(t.illuminant[2][36], 100.0f);              // C at 560 nm
    EXPECT_EQ(t.z_bar[0][0], 0.0065f);
    EXPECT_EQ(t.tcs_reflectance[4][18], 0.308f);         // TCS05 at 560 nm, as CIE 13.3 gives it
    EXPECT_EQ(t.tcs_reflectance[0][1], 0.252f);          // TCS01 at 390 nm: every second 5-nm row
}

std::vector<std::vector<float>> read_csv(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::vector<std::vector<float>> rows;
    while (std::getline(in, line)) {
        std::stringstream s(line);
        std::vector<float> row;
        std::string cell;
        while (std::getline(s, cell, ',')) row.push_back(std::stof(cell));
        rows.push_back(row);
    }
    return rows;
}

TEST(ColorFactors, TwoDegreeObserverAndD65At10nmEqualTheGlazingTables)
{
    const auto rows = read_csv(std::string(ZENTO_TEST_DATA) + "/en410_tables5-6_D65_cmf1931_380-780_10nm.csv");
    // An unreadable file gives no rows, so the test must stop here before rows[k] is indexed.
    ASSERT_EQ(rows.size(), 41u);
    const auto& t = the_color_factors();
    for (int k = 0; k < 41; ++k) {
        SCOPED_TRACE(rows[k][0]);
        // Row k at 10 nm is entry 2k at 5 nm: k = 18 and entry 36 both mean 560 nm.
        EXPECT_EQ(t.illuminant[1][2 * k], rows[k][1]);
        EXPECT_EQ(t.x_bar[0][2 * k], rows[k][2]);
        EXPECT_EQ(t.y_bar[0][2 * k], rows[k][3]);
        EXPECT_EQ(t.z_bar[0][2 * k], rows[k][4]);
    }
}

} // namespace
