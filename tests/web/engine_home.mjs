// The environment of a browser run whose home, settings, caches and data all
// lie in `folder`, so that the run leaves nothing in the user's home.
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';

export async function environmentIn(folder) {
  await mkdir(folder, { recursive: true });
  return { ...process.env, HOME: folder, XDG_CACHE_HOME: join(folder, 'cache'), XDG_CONFIG_HOME: join(folder, 'config'),
    XDG_DATA_HOME: join(folder, 'data'), XDG_RUNTIME_DIR: folder };
}
