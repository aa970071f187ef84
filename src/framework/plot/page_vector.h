// Points of the drawing page used as 2-D vectors (mm), and the crossing of two segments.
#pragma once

namespace framework {

struct page_vector
{
    double x = 0;
    double y = 0;
};

double point_distance(page_vector a, page_vector b);
page_vector vector_scale(page_vector a, double f);
page_vector vector_add(page_vector a, page_vector b);
page_vector vector_sub(page_vector a, page_vector b);
double vector_dot(page_vector a, page_vector b);
/// (x, y) -> (-y, x): the vector turned by 90 degrees counter-clockwise.
page_vector vector_perp(page_vector a);

struct intersection
{
    bool found = false;
    page_vector at{};
};

/// Where segment a1-a2 crosses segment b1-b2 (both parameters in [0, 1]); parallel or missing: not found
/// at (0, 0).
intersection segment_intersection(page_vector a1, page_vector a2, page_vector b1, page_vector b2);

} // namespace framework
