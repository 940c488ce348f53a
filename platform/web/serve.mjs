// Serves the page folder on 127.0.0.1 (a page from file:// cannot fetch its wasm), gzipped for
// browsers that take it. Usage: node serve.mjs FOLDER [PORT]; port 0 picks a free one. Prints
// the page's address on its first line; Ctrl-C stops it.
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const [folder, portText = '8080'] = process.argv.slice(2);
const port = Number(portText);
if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
  console.error('serve: usage: node serve.mjs FOLDER [PORT]');
  process.exit(2);
}
const root = normalize(folder + sep);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.ttf': 'font/ttf', '.png': 'image/png',
};
const zipped = new Map();  // file and its time of change -> gzipped bytes, made once

const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  const file = normalize(join(root, path === '/' ? 'index.html' : path));
  if (!file.startsWith(root) || !(extname(file) in types)) {
    response.writeHead(404).end();
    return;
  }
  let body, key;
  try {
    body = await readFile(file);
    key = file + '@' + (await stat(file)).mtimeMs;
  } catch {
    response.writeHead(404).end();
    return;
  }
  const headers = {'Content-Type': types[extname(file)], 'Cache-Control': 'no-cache'};
  if (extname(file) !== '.png' && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    if (!zipped.has(key)) zipped.set(key, gzipSync(body, {level: 9}));
    body = zipped.get(key);
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
});
server.on('error', (e) => {
  console.error(`serve: cannot serve on 127.0.0.1:${port}: ${e.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
process.on('SIGINT', () => process.exit(0));
process.on('SIGTERM', () => process.exit(0));
