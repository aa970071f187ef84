// Text elements that show a text of the main window: the sample identification, the rating and the
// fit deviation. Each drawing takes the text afresh into the element's name, which stores it.
#pragma once
#include <string>

#include "views/text/text_view.h"

namespace views {

class sample_view : public text_view
{
  public:
    sample_view() : text_view("Sample view", "No name yet", 100) {}

  protected:
    std::string shown_text() override;
};

class rating_view : public text_view
{
  public:
    rating_view() : text_view("Rating view", "No rating yet", 600) {}

  protected:
    std::string shown_text() override;
};

class deviation_view : public text_view
{
  public:
    deviation_view() : text_view("Deviation view", "---", 1100) {}

  protected:
    /// The deviation right-aligned in 10 characters with 7 decimals.
    std::string shown_text() override;
};

} // namespace views
