// Put before the keeper module's own code (--pre-js): the file system calls
// src/keeper.js and src/monthly.js make, under quoted names, which the
// closure compiler leaves as they are while it renames the file system's
// own methods.
Module['FS'] = {
  'mkdir': (path) => FS.mkdir(path),
  'writeFile': (path, data) => FS.writeFile(path, data),
  'readFile': (path) => FS.readFile(path),
};
