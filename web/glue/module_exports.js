// Put before the module's own code (--pre-js): the file system calls
// src/page.js makes, under quoted names, which the closure compiler leaves as
// they are while it renames the file system's own methods.
Module['FS'] = {
  'mkdir': (path) => FS.mkdir(path),
  'writeFile': (path, data) => FS.writeFile(path, data),
  'chdir': (path) => FS.chdir(path),
};
