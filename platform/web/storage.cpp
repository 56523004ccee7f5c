// The working folder lives in the browser's own storage (IndexedDB, through
// Emscripten's IDBFS), which the page loads before the program starts.  A
// written file lasts only once that storage has taken it; when the browser
// refuses (storage full, or not allowed), the folder is loaded back from it,
// so that it holds the previous version again.
#include "platform/backend.h"
#include <emscripten.h>

EM_ASYNC_JS(int, kaz_persist, (), {
    var sync = function(load) {
        return new Promise(function(done) { FS.syncfs(load, function(err) { done(!err); }); });
    };
    var ok = await sync(false);
    if (!ok)
        await sync(true);
    if (Module.onFilesChanged)
        Module.onFilesChanged();
    return ok ? 1 : 0;
});

void be_filewritten(const char *)
{
    kaz_persist();
}
