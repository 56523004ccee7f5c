// The working folder lives in the browser's own storage (IndexedDB, through
// Emscripten's IDBFS), which the page loads before the program starts.  A
// written file lasts only once that storage has taken it; when the browser
// refuses (storage full, or not allowed), the folder is loaded back from it,
// so that it holds the previous version again.  This is the one place the
// folder is stored (the page keeps fsync from storing it too, which would
// report success whatever the storage said).  A browser that gave the page no
// storage at all keeps the files in memory.
#include "platform/backend.h"
#include <emscripten.h>
#include <sys/stat.h>

// Emscripten starts a program with the file mode mask 0777, under which every
// file KAZ makes would be unreadable, even to KAZ itself; a desktop session's
// 022 is set before main.
[[maybe_unused]] static const mode_t startmask = umask(022);

// Stores run one after another, each on the folder as it is when its turn
// comes, so an answer awaited is never that of an earlier store.  Only a
// heeded store loads the folder back when refused: loading back after an
// unheeded one could take away a file written since, whose own store would
// then find nothing new and report it lasting.
EM_JS(void, kaz_store, (int heed), {
    if (Module.kazNoStorage)
        return;
    var sync = function(load)
    {
        return new Promise(function(done) {
            Module.kazStoring = true;
            FS.syncfs(
                load, function(err) { done(!err); });
            Module.kazStoring = false;
        });
    };
    var store = function()
    {
        return sync(false)
            .then(function(ok) {
                return ok || !heed ? ok : sync(true).then(function() { return false; });
            })
            .then(function(ok) {
                if (Module.onFilesChanged)
                    Module.onFilesChanged();
                return ok;
            });
    };
    Module.kazStored = (Module.kazStored || Promise.resolve(true)).then(store);
});

EM_ASYNC_JS(int, kaz_stored, (), { return Module.kazNoStorage || await Module.kazStored ? 1 : 0; });

int be_filewritten(const char *, int heed)
{
    kaz_store(heed);
    return heed ? kaz_stored() : 1;
}
