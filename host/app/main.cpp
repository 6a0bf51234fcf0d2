// The process entry of the desktop program.
#include "app/run.h"

int main(int argc, char** argv) { return zamlora::app::run(argc, argv); }
