// Program entry. The program has no command-line options of its own: the arguments go to
// the application object unchanged, and the start-up's result is the exit code.

#include "ui/startup.h"

int main(int argc, char** argv) {
    return keelgate::run_program(argc, argv);
}
