#include "engine/base/Host.h"

#include <emscripten.h>

namespace engine::Host {

namespace {

// One flush at a time: a request while one runs is folded into a single flush after it. The page
// sets Module.quilloryPersistentRoot once it has mounted durable storage (Node runs have none).
// Module.quilloryFlushes counts the finished flushes, so a page can wait for its data to be kept.
// clang-format off
EM_JS(void, RequestFlush, (), {
    if (!Module['quilloryPersistentRoot']) return;
    var state = Module['quilloryFlushState'] || (Module['quilloryFlushState'] = {running: false, again: false});
    if (state.running) {
        state.again = true;
        return;
    }
    function run() {
        state.running = true;
        FS.syncfs(false, function(error) {
            state.running = false;
            Module['quilloryFlushes'] = (Module['quilloryFlushes'] || 0) + 1;
            if (error) console.error("Failed to flush '" + Module['quilloryPersistentRoot'] + "': " + error);
            if (state.again) {
                state.again = false;
                run();
            }
        });
    }
    run();
});
// clang-format on

}  // namespace

bool InBrowser() {
    return true;
}

void CommitPersistentFiles() {
    RequestFlush();
}

}  // namespace engine::Host
