// zento: starts the Qt backend, shows the main window (command line, start.zn2) and runs the event loop
// until it closes. With "-Embedding" it serves the automation object instead, hidden; "/regserver" and
// "/unregserver" install or remove the automation service and end before any window.
#include "qt/program.h"

int main(int argc, char** argv)
{
    return qt::run_program(argc, argv);
}
