/*
 * Passes the process arguments to RunQuillgrid and returns its result as exit code.
 */
#include "OrviModules.h"

int main(int argc, char **argv)
{
    return RunQuillgrid(argc, argv);
}
