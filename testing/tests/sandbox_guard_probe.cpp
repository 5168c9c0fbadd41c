// Started by the harness test with a changed environment: must abort unless it runs
// inside a proper sandbox.
#include "testing/support/testsupport.h"

#include <cstdio>

int main()
{
    TestSupport::initTestProcess();
    std::puts("sandbox accepted");
    return 0;
}
