// Runs before the game in the page: the persistent data folder is IndexedDB-backed storage at
// /persistent, read into memory before main starts, so the first read already sees the last run's
// files. The program writes there through QUILLORY_DATA_DIR and asks for the flushes itself.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var root = '/persistent';
  ENV['QUILLORY_DATA_DIR'] = root;
  FS.mkdir(root);
  FS.mount(IDBFS, {}, root);
  addRunDependency('quillory-persistent');
  FS.syncfs(true, function (error) {
    if (error) console.error("Failed to load '" + root + "': " + error);
    Module['quilloryPersistentRoot'] = root;
    removeRunDependency('quillory-persistent');
  });
});
