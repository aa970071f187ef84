// All child controls in one include.
#pragma once
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/draw_grid.h"
#include "platform/paint_box.h"
#include "platform/panels.h"
#include "platform/range_controls.h"
