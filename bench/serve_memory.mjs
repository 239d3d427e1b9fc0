// web/tools/serve.mjs under many connections at once: it is started on DIST as
// make web-serve starts it, CONNECTIONS clients ask it for the page's
// largest file at the same moment, and its peak and remaining memory (the
// kernel's VmHWM and VmRSS) are printed once every answer is in.
//   node bench/serve_memory.mjs DIST [CONNECTIONS]
import { spawn } from 'node:child_process';
import { readdir, readFile, stat } from 'node:fs/promises';
import { Agent, request } from 'node:http';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [dist, connections = '10000'] = process.argv.slice(2);
if (!dist) {
  console.error('usage: node bench/serve_memory.mjs DIST [CONNECTIONS]');
  process.exit(2);
}
const count = Number(connections);

const serve = spawn(process.execPath, [fileURLToPath(new URL('../web/tools/serve.mjs', import.meta.url)), dist, '0'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((found, failed) => {
  let said = '';
  serve.stdout.on('data', (chunk) => {
    said += chunk;
    const match = said.match(/served at (\S+)/);
    if (match) found(match[1]);
  });
  serve.once('exit', (code) => failed(new Error(`serve.mjs ended with ${code}`)));
});

const sizes = await Promise.all((await readdir(dist)).map(async (name) => [name, (await stat(join(dist, name))).size]));
const [largest] = sizes.filter(([name]) => !/\.(gz|br)$/.test(name)).sort((a, b) => b[1] - a[1])[0];

// Each request on its own connection, all opened at once.
const agent = new Agent({ keepAlive: false, maxSockets: Infinity });
let answered = 0, failed = 0;
await Promise.all(Array.from({ length: count }, () => new Promise((done) => {
  request(new URL(largest, url), { agent, headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
    response.resume();
    response.once('end', () => {
      if (response.statusCode === 200) ++answered; else ++failed;
      done();
    });
  }).once('error', () => { ++failed; done(); }).end();
})));

const status = await readFile(`/proc/${serve.pid}/status`, 'utf8');
const mib = (field) => `${(Number(status.match(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm'))[1]) / 1024).toFixed(1)} MiB`;
serve.kill();
const row = (what, value) => console.log(`${what.padEnd(64)} ${value.padStart(14)}`);
row(`serve.mjs: ${count} connections at once for ${largest}`, `${answered} answered${failed ? `, ${failed} failed` : ''}`);
row('serve.mjs: peak memory under them', mib('VmHWM'));
row('serve.mjs: memory after them', mib('VmRSS'));
