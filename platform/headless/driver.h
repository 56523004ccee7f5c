// Shared inside the test driver.
#pragma once

void hl_script_reset();   // forgets the script, the callback and the poll count
