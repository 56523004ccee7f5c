// A build without other programs to start: no engine is ever found.
#include "platform/process.h"

int proc_find(const char *, char *, size_t)
{
    return 0;
}

int proc_run(const char *, const char *const[])
{
    return 0;
}
