// Shared inside the test driver.
#pragma once

void hl_script_reset(); // forgets the script, the callback and the poll count

// An input read or wait that consumes no step (scan: fg_kbtest's key);
// too many in a row end the test with a report.
void hl_stalled_read(const char *who, int scan = -1);
