// Serves the page folder on 127.0.0.1 (a page from file:// cannot fetch its wasm), gzipped for
// browsers that take it. Usage: node serve.mjs FOLDER [PORT]; port 0 picks a free one. Prints
// the page's address on its first line; Ctrl-C stops it. Imported, servePage() starts one.
import {constants, realpathSync, statSync} from 'node:fs';
import {open, realpath} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import {gzip} from 'node:zlib';

const gzipped = promisify(gzip);

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.ttf': 'font/ttf', '.png': 'image/png',
  '.mp3': 'audio/mpeg',  // the music, fetched once the menu is up
  // The web app manifest and the build's file list, which the service worker (a .js) reads.
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// A FIFO must not hold one of node's file threads waiting for a writer, and a link swapped in
// after the real path was checked must not be followed.
const openFlags = constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOFOLLOW;

class NotFound extends Error {}

// The page's files as bytes, read once per version of each file (real path, time of change and
// size), gzipped once too: every client shares the same buffers, however slowly it reads.
class PageFiles {
  constructor(realRoot) {
    this.inside = realRoot.endsWith(sep) ? realRoot : realRoot + sep;
    this.realRoot = realRoot;
    this.files = new Map();  // real path -> {mtimeMs, size, bytes, zipped}: promises of buffers
  }

  // The bytes of a regular file inside the folder, its links resolved; NotFound for anything
  // else (missing, outside the folder, a folder, a FIFO or a device).
  async read(path, zip) {
    let real, handle;
    try {
      real = await realpath(join(this.realRoot, path));
      if (!real.startsWith(this.inside)) throw new NotFound();
      handle = await open(real, openFlags);
    } catch (e) {
      throw new NotFound(e.message);
    }
    try {
      const info = await handle.stat();
      if (!info.isFile()) throw new NotFound();
      let file = this.files.get(real);
      if (!file || file.mtimeMs !== info.mtimeMs || file.size !== info.size) {
        file = {mtimeMs: info.mtimeMs, size: info.size, bytes: handle.readFile(), zipped: null};
        this.files.set(real, file);
        // A read that failed is tried again by the next request.
        file.bytes.catch(() => this.files.get(real) === file && this.files.delete(real));
      }
      const bytes = await file.bytes;
      if (!zip) return bytes;
      if (!file.zipped) {
        file.zipped = gzipped(bytes, {level: 9});
        file.zipped.catch(() => (file.zipped = null));
      }
      return await file.zipped;
    } finally {
      await handle.close();
    }
  }
}

// The answer to one request. Nothing a client sends may end the server: a target that does not
// parse is a 400, and any failure of the server's own is a 500 for that request alone.
async function answer(files, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  if (path === '/') path = '/index.html';
  const type = types[extname(path)];
  if (!type || path.includes('\0')) {
    response.writeHead(404).end();
    return;
  }
  const zip = extname(path) !== '.png' && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  let body;
  try {
    body = await files.read(path, zip);
  } catch (e) {
    if (!(e instanceof NotFound)) throw e;
    response.writeHead(404).end();
    return;
  }
  const headers = {'Content-Type': type, 'Cache-Control': 'no-cache',
                   'Content-Length': body.length};
  if (zip) headers['Content-Encoding'] = 'gzip';
  response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
}

// Starts serving the folder on 127.0.0.1; resolves to the listening server once it listens.
// Clients beyond maxConnections are turned away, and one that makes no progress for idleMs
// (sending its request or reading the answer) is let go, so none can hold the server.
export async function servePage(folder, {port = 0, maxConnections = 64, idleMs = 5000} = {}) {
  const files = new PageFiles(await realpath(folder));
  const server = createServer(
      {requestTimeout: 4 * idleMs, headersTimeout: idleMs, keepAliveTimeout: idleMs,
       connectionsCheckingInterval: Math.min(idleMs, 1000)},
      (request, response) => {
        answer(files, request, response).catch((e) => {
          console.error(`serve: ${request.method} ${request.url}: ${e.message}`);
          if (response.headersSent) response.destroy();
          else response.writeHead(500).end();
        });
      });
  server.maxConnections = maxConnections;
  server.timeout = idleMs;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve(server);
    });
  });
}

// Run as a program (not imported by a test).
function isMain() {
  try {
    return realpathSync(process.argv[1]) === fileURLToPath(import.meta.url);
  } catch {
    return false;
  }
}

function isFolder(path) {
  try {
    return statSync(path).isDirectory();
  } catch {
    return false;
  }
}

if (isMain()) {
  const [folder, portText = '8080'] = process.argv.slice(2);
  const port = Number(portText);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('serve: usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  if (!isFolder(folder)) {
    console.error(`serve: ${folder}: no such folder`);
    process.exit(2);
  }
  servePage(folder, {port}).then(
      (server) => console.log(`http://127.0.0.1:${server.address().port}/`), (e) => {
        console.error(`serve: cannot serve on 127.0.0.1:${port}: ${e.message}`);
        process.exit(1);
      });
  process.on('SIGINT', () => process.exit(0));
  process.on('SIGTERM', () => process.exit(0));
}
