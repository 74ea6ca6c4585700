/*
 * Hands the command line to ProgramBody::run, whose result becomes the exit code.
 */
#include "app/ProgramBody.h"

int main(int argc, char *argv[])
{
    return ProgramBody::run(argc, argv);
}
