// The server's guard, as a program of its own name: the program's fork
// becomes it (src/platform/ChildGuard.h), so that killing every process of
// the program's name leaves the guard to end the server. Run any other way,
// it does nothing.
#include "platform/ChildGuard.h"

int main(int argc, char** argv)
{
    return platform::RunGuardProgram(argc, argv);
}
