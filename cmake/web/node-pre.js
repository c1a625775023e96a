// Runs before a test program under Node: copies Node's environment into the program's and
// mounts the host folders named in QUILLORY_NODE_MOUNTS (colon-separated) at the same paths.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process !== 'object') return;
  Object.assign(ENV, process.env);
  (process.env.QUILLORY_NODE_MOUNTS || '').split(':').filter(Boolean).forEach(function (path) {
    FS.mkdirTree(path);
    FS.mount(NODEFS, { root: path }, path);
  });
});
