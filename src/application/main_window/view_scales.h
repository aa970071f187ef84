// The scales of the view geometry: pixels per view unit (1/10000 of the page's width or height), set by
// the main window before a view page is drawn.
#pragma once

namespace application {

extern double view_scale_x;
extern double view_scale_y;

} // namespace application
