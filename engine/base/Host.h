// What the program's host does differently in a browser and on the desktop. Each platform brings
// its own library behind this header (engine/base/desktop, engine/base/web); the build picks one.
#pragma once

namespace engine::Host {

// True when the program runs in a web page.
bool InBrowser();

// Called after a file in the persistent data folder has been replaced. In the browser it asks the
// page to copy the folder into its durable storage (the request is queued when one is in flight,
// and failures are logged); on the desktop the file system keeps it and this does nothing.
void CommitPersistentFiles();

}  // namespace engine::Host
