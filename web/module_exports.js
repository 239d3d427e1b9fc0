// Put before the module's own code (--pre-js): the file system calls
// the page makes, under quoted names, which the closure compiler leaves as
// they are while it renames the file system's own methods.
Module['FS'] = {
  'mkdir': (path) => FS.mkdir(path),
  'writeFile': (path, data) => FS.writeFile(path, data),
  'readFile': (path) => FS.readFile(path),
  'chdir': (path) => FS.chdir(path),
};
