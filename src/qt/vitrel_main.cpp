// vitrel: the program with the alternative main window for window coatings (start.vtl, the integral
// quantities) in place of the main window; started, served and registered as zento is.
#include "qt/program_main.h"

int main(int argc, char** argv)
{
    return qt::run_program(argc, argv, qt::vitrel_main_window());
}
