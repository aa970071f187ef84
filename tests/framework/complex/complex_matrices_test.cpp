/*
 * Checks complex 2x2 and 4x4 matrices, complex 3-vectors and real 3-vectors against values worked
 * out by hand. Matrices are flat arrays stored row after row, so element 1 of a 2x2 matrix is row
 * 1, column 2. Complex results are mostly compared part by part with a small absolute tolerance,
 * while small whole-number results of the real vectors are compared exactly. Vectors of zero or
 * tiny length get their own checks, since the functions treat them differently.
 */
#include "framework/complex/complex_matrices.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/complex/vector3.h"
#include "framework/text/recorded_messages.h"
#include "platform/errors.h"

namespace {

using namespace framework;

void expect_same(const dcomplex& actual, const dcomplex& expected, const char* what)
{
    EXPECT_NEAR(actual.re, expected.re, 1e-12) << what;
    EXPECT_NEAR(actual.im, expected.im, 1e-12) << what;
}

TEST(ComplexMatrices, Cm2ProductsAgainstHandValues)
{
    const cmatrix2 identity = {dcomplex{1, 0}, {0, 0}, {0, 0}, {1, 0}};
    const cmatrix2 m = {dcomplex{1, 2}, {3, -1}, {0, 1}, {2, 0}};
    const cmatrix2 n = {dcomplex{0, 1}, {1, 0}, {2, 2}, {-1, 0}};
    EXPECT_EQ(cm2_mul(identity, m)[1].re, 3);
    for (std::size_t i = 0; i < 4; ++i)
        expect_same(cm2_mul(identity, m)[i], m[i], "I·M");
    // Worked by hand: (1+2i)(i) + (3-i)(2+2i) = (-2+i) + (8+4i) = 6+5i; (1+2i)·1 + (3-i)(-1) = -2+3i;
    // i·i + 2(2+2i) = 3+4i; i·1 + 2(-1) = -2+i.
    const cmatrix2 mn = cm2_mul(m, n);
    expect_same(mn[0], {6, 5}, "mn11");
    expect_same(mn[1], {-2, 3}, "mn12");
    expect_same(mn[2], {3, 4}, "mn21");
    expect_same(mn[3], {-2, 1}, "mn22");
    const cvector2 v = cm2_apply(m, {dcomplex{1, 0}, {0, 1}}); // (1+2i + (3-i)i, 0+i + 2i)
    expect_same(v[0], {2, 5}, "Mv1");
    expect_same(v[1], {0, 3}, "Mv2");
}

TEST(ComplexMatrices, Cm4ProductAgainstHandValues)
{
    cmatrix4 a{}, b{};
    for (std::size_t i = 0; i < 16; ++i) {
        a[i] = {static_cast<double>(i + 1), 0}; // 1..16 row after row
        // Multiples of 5, that is 0, 5, 10 and 15, are the diagonal of a 4x4 matrix stored by
        // rows.
        b[i] = {0, (i % 5 == 0) ? 1.0 : 0.0};   // i times the identity
    }
    const cmatrix4 ab = cm4_mul(a, b);
    for (std::size_t i = 0; i < 16; ++i)
        expect_same(ab[i], {0, static_cast<double>(i + 1)}, "A·iI");
    const cmatrix4 aa = cm4_mul(a, a);
    // Row 1 of A·A: (1 2 3 4) times the columns of A: 90 100 110 120; row 4: 426 484 542 600.
    const double row1[] = {90, 100, 110, 120}, row4[] = {426, 484, 542, 600};
    for (std::size_t j = 0; j < 4; ++j) {
        expect_same(aa[j], {row1[j], 0}, "row 1");
        expect_same(aa[12 + j], {row4[j], 0}, "row 4");
    }
}

TEST(ComplexVectors, NormCrossNormalize)
{
    const cvector3 q = {dcomplex{3, 4}, {0, 0}, {0, 12}};
    // The squared moduli are 25, 0 and 144, and the root of 169 is 13.
    EXPECT_NEAR(cv3_norm(q), 13, 1e-12);
    cvector3 n = q;
    cv3_normalize(n);
    expect_same(n[0], {3.0 / 13, 4.0 / 13}, "normalised");
    cvector3 tiny = {dcomplex{1e-11, 0}, {0, 0}, {0, 0}};
    cv3_normalize(tiny);
    // A vector this short is left as it was, not scaled up to length 1.
    EXPECT_EQ(tiny[0].re, 1e-11);
    // No conjugation: i e1 × e2 = i e3.
    const cvector3 c = cv3_cross({dcomplex{0, 1}, {0, 0}, {0, 0}}, {dcomplex{0, 0}, {1, 0}, {0, 0}});
    expect_same(c[0], {0, 0}, "x");
    expect_same(c[1], {0, 0}, "y");
    expect_same(c[2], {0, 1}, "z");
}

class ShowMatrix : public zento_test::recorded_messages
{
};

TEST_F(ShowMatrix, HeadingAndFourElements)
{
    const cmatrix2 m = {dcomplex{1, 0}, {0, -2}, {3.5, 0}, {1, 1}};
    show_cm2(m, "Transfer matrix");
    // The whole text is shown: the 80-character cut is only that of framework::message_box.
    EXPECT_EQ(message_texts(),
              std::vector<std::string>{"Transfer matrix\r" + dc_to_string(m[0]) + " " + dc_to_string(m[1]) +
                                       "\r" + dc_to_string(m[2]) + " " + dc_to_string(m[3])});
}

TEST(Vector3, Operations)
{
    // The dot product is -2 + 0 + 3 = 1. The combination further down is 2a + 3b, for example 2 *
    // 1 + 3 * (-2) = -4 in x.
    const vector3 a{1, 2, 3}, b{-2, 0, 1};
    EXPECT_EQ(v3_dot(a, b), 1);
    const vector3 c = v3_cross(a, b);
    EXPECT_EQ(c.x, 2);
    EXPECT_EQ(c.y, -7);
    EXPECT_EQ(c.z, 4);
    EXPECT_EQ(v3_length({3, 4, 12}), 13);
    const vector3 m = v3_combine(a, b, 2, 3);
    EXPECT_EQ(m.x, -4);
    EXPECT_EQ(m.y, 4);
    EXPECT_EQ(m.z, 9);
    // A zero vector has no direction; normalizing it gives the x unit vector instead of an error.
    vector3 z{};
    v3_normalize(z);
    EXPECT_EQ(z.x, 1);
    EXPECT_EQ(z.y, 0);
    EXPECT_EQ(z.z, 0);
    vector3 v{0, 3, 4};
    v3_normalize(v);
    // The tolerance is finer than the spacing of doubles near 0.6, so after the cast the value has
    // to be the very double 0.6.
    EXPECT_NEAR(static_cast<double>(v.y), 0.6, 1e-18);
    v3_set_length(v, 10);
    EXPECT_NEAR(static_cast<double>(v.z), 8, 1e-17);
    v3_zero(v);
    EXPECT_EQ(v3_length(v), 0);
}

// Unlike v3_normalize, v3_set_length picks no substitute direction for a zero vector: it throws
// and leaves the vector unchanged.
TEST(Vector3, SetLengthOfZeroVectorIsAComputationError)
{
    vector3 zero{};
    try {
        v3_set_length(zero, 5);
        ADD_FAILURE() << "no error";
    } catch (const platform::computation_error& e) {
        EXPECT_STREQ(e.what(), "Tried to renormalize zero-vector!");
    }
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.z, 0);
}

} // namespace
