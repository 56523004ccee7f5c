// The working folder lives in the browser's own storage (IndexedDB, through
// Emscripten's IDBFS), which the page loads before the program starts.  A
// written file lasts only once that storage has taken it; when the browser
// refuses (storage full, or not allowed), the folder is loaded back from it,
// so that it holds the previous version again.  Every store goes through the
// page's queue (Module.kazStore), the program's here and the page's uploads
// alike (the page keeps fsync from storing it too, which would report success
// whatever the storage said).  A browser that gave the page no storage at all
// keeps the files in memory.
#include "platform/backend.h"
#include <emscripten.h>
#include <sys/stat.h>

// Emscripten starts a program with the file mode mask 0777, under which every
// file KAZ makes would be unreadable, even to KAZ itself; a desktop session's
// 022 is set before main.
[[maybe_unused]] static const mode_t startmask = umask(022);

// The page's one queue of stores (kazStore), which its own uploads use too,
// stores the folder: each store runs on the folder as it is when its turn
// comes, and only a heeded one loads the folder back when refused.
EM_JS(void, kaz_store, (int heed), {
    if (!Module.kazNoStorage)
        Module.kazStore(heed);
});

EM_ASYNC_JS(int, kaz_stored, (), { return Module.kazNoStorage || await Module.kazStored ? 1 : 0; });

int be_filewritten(const char *, int heed)
{
    kaz_store(heed);
    return heed ? kaz_stored() : 1;
}
