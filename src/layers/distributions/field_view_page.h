// What the distribution list needs of a views page that a distribution row is dropped on: its rows,
// whether a row holds a field view, the binding of that view to a distribution, and the repaint.
#pragma once
#include <cstdint>

namespace layers {

class TElectric_field_distribution;

class field_view_page
{
  public:
    virtual ~field_view_page() = default;
    /// The grid row under a point of the page's grid (-1 outside the cells).
    virtual std::int32_t row_at(int x, int y) const = 0;
    virtual std::int32_t element_count() const = 0;
    /// Whether the element of data row `row` (1-based) is a field view.
    virtual bool is_field_view(std::int32_t row) const = 0;
    /// Makes the field view of data row `row` show the distribution.
    virtual void set_field_view_source(std::int32_t row, TElectric_field_distribution& source) = 0;
    virtual void repaint_grid() = 0;
};

} // namespace layers
