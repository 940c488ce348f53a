// The page server (platform/web/serve.mjs) against clients that misbehave: targets that do not
// parse, links and FIFOs in the folder, methods it does not take, clients that never read and
// more of them than it takes at once. None of them may end it, hang it or make it copy the page.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn, execFileSync} from 'node:child_process';
import {randomBytes} from 'node:crypto';
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from 'node:fs';
import {connect} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {servePage} from '../../platform/web/serve.mjs';

const serveScript = fileURLToPath(new URL('../../platform/web/serve.mjs', import.meta.url));
// Larger than the game's packed resources, and than what the loopback's socket buffers take
// (about 4 MiB), so most of an answer a client does not read waits in the server.
const dataSize = 16 * 1024 * 1024;

// A page folder with a file of every kind the server meets, and one file outside it.
let base, page;
before(() => {
  base = mkdtempSync(join(tmpdir(), 'torva-serve-'));
  page = join(base, 'page');
  mkdirSync(page);
  mkdirSync(join(base, 'outside'));
  writeFileSync(join(base, 'outside', 'secret.js'), 'the user\'s own file');
  writeFileSync(join(page, 'index.html'), '<!doctype html><title>page</title>');
  writeFileSync(join(page, 'torva.js'), '// the game');
  writeFileSync(join(page, 'torva.data'), randomBytes(dataSize));
  writeFileSync(join(page, 'notes.txt'), 'not a page file');
  mkdirSync(join(page, 'folder.js'));
  symlinkSync(join(base, 'outside', 'secret.js'), join(page, 'link.js'));
  symlinkSync(join(base, 'outside'), join(page, 'outside'));
  symlinkSync('torva.js', join(page, 'inner-link.js'));
  execFileSync('mkfifo', [join(page, 'pipe.js')]);
});
after(() => rmSync(base, {recursive: true, force: true}));

// The page server as scripts/play and tests/web/run start it: its own process, port 0.
async function startProgram() {
  const child = spawn(process.execPath, [serveScript, page, '0'],
                      {stdio: ['ignore', 'pipe', 'pipe']});
  let said = '';
  child.stderr.on('data', (d) => (said += d));
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve(out.split('\n')[0]);
    });
    child.on('exit', (code) => reject(new Error(`serve.mjs ended (${code}) before it listened: ` +
                                                said)));
  });
  return {child, port: Number(new URL(url).port), said: () => said};
}

// One request as raw bytes; the status, headers and body length of the answer.
function exchange(port, text, timeout = 3000) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    socket.setTimeout(timeout, () => {
      socket.destroy();
      reject(new Error(`no answer in ${timeout} ms to ${text.split('\r\n')[0]}`));
    });
    socket.on('data', (d) => chunks.push(d));
    socket.on('error', reject);
    socket.on('close', () => {
      const got = Buffer.concat(chunks);
      const end = got.indexOf('\r\n\r\n');
      const lines = got.subarray(0, end).toString('latin1').split('\r\n');
      const status = /^HTTP\/1\.1 (\d{3}) /.exec(lines[0]);
      if (!status) return reject(new Error(`no answer to ${text.split('\r\n')[0]}: "${got}"`));
      const headers = Object.fromEntries(lines.slice(1).map((l) => {
        const at = l.indexOf(':');
        return [l.slice(0, at).toLowerCase(), l.slice(at + 1).trim()];
      }));
      resolve({status: Number(status[1]), headers, bodyLength: got.length - end - 4});
    });
    socket.write(text);
  });
}

function request(port, method, target, headers = '') {
  return exchange(port, `${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1\r\n${headers}` +
                            'Connection: close\r\n\r\n');
}

test('a target that does not parse is a 400, and the server answers the next request', async () => {
  const {child, port, said} = await startProgram();
  try {
    for (const target of ['/%', '/%zz', '/torva.js%', 'http://[bad', 'http://x:99999/']) {
      assert.equal((await request(port, 'GET', target)).status, 400, target);
      assert.equal((await request(port, 'GET', '/')).status, 200, `after ${target}: ${said()}`);
    }
    assert.equal(child.exitCode, null, 'the server still runs');
  } finally {
    child.kill();
  }
});

test('only regular files inside the page folder are served; a FIFO or a link out is not found',
     async () => {
  const {child, port} = await startProgram();
  try {
    const cases = [
      ['/', 200], ['/torva.js', 200], ['/inner-link.js', 200],
      ['/link.js', 404], ['/outside/secret.js', 404], ['/../outside/secret.js', 404],
      ['/%2e%2e/outside/secret.js', 404], ['/..%2foutside%2fsecret.js', 404],
      ['/folder.js', 404], ['/missing.js', 404], ['/notes.txt', 404], ['/torva.js%00', 404],
    ];
    // More FIFO requests than node has file threads: none may keep one waiting for a writer.
    for (let i = 0; i < 6; ++i) cases.push(['/pipe.js', 404]);
    cases.push(['/torva.js', 200]);
    for (const [target, status] of cases)
      assert.equal((await request(port, 'GET', target)).status, status, target);
  } finally {
    child.kill();
  }
});

test('POST, PUT and DELETE are refused with the methods it takes; HEAD answers the headers alone',
     async () => {
  const {child, port} = await startProgram();
  try {
    for (const method of ['POST', 'PUT', 'DELETE']) {
      const answer = await request(port, method, '/index.html', 'Content-Length: 0\r\n');
      assert.equal(answer.status, 405, method);
      assert.equal(answer.headers.allow, 'GET, HEAD', method);
    }
    const head = await request(port, 'HEAD', '/torva.data');
    assert.deepEqual([head.status, Number(head.headers['content-length']), head.bodyLength],
                     [200, dataSize, 0]);
    const zipped = await request(port, 'HEAD', '/torva.js', 'Accept-Encoding: gzip\r\n');
    assert.equal(zipped.headers['content-encoding'], 'gzip');
    assert.equal(zipped.bodyLength, 0);
  } finally {
    child.kill();
  }
});

// A client that asks for the file and then reads nothing more: resolves to 'served' once the
// answer starts to come, 'refused' when the server closes the connection first.
function slowClient(port, path, headers = '') {
  const socket = connect(port, '127.0.0.1');
  const outcome = new Promise((resolve) => {
    socket.once('data', () => {
      socket.pause();
      resolve('served');
    });
    socket.on('error', () => resolve('refused'));
    socket.on('close', () => resolve('refused'));
  });
  socket.write(`GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\n${headers}\r\n`);
  return {socket, outcome};
}

test('clients that never read share one copy of the file, and the others are still answered',
     async () => {
  const server = await servePage(page);
  const {port} = server.address();
  const clients = [];
  try {
    // The first answers of each form read and zip the file; later ones must only share them.
    await request(port, 'GET', '/torva.data');
    await request(port, 'GET', '/torva.data', 'Accept-Encoding: gzip\r\n');
    const before = process.memoryUsage().arrayBuffers;
    for (let i = 0; i < 8; ++i) {
      const client = slowClient(port, '/torva.data', i % 2 ? 'Accept-Encoding: gzip\r\n' : '');
      clients.push(client);
      assert.equal(await client.outcome, 'served');
    }
    assert.equal((await request(port, 'GET', '/index.html')).status, 200);
    const grown = process.memoryUsage().arrayBuffers - before;
    assert.ok(grown < dataSize, `8 waiting clients took ${(grown / 2 ** 20).toFixed(1)} MiB more`);
  } finally {
    for (const c of clients) c.socket.destroy();
    server.close();
    server.closeAllConnections();
  }
});

test('clients beyond the cap are turned away rather than each given its own answer', async () => {
  const server = await servePage(page, {maxConnections: 3});
  const clients = [];
  try {
    const outcomes = [];
    for (let i = 0; i < 5; ++i) {
      clients.push(slowClient(server.address().port, '/torva.data'));
      outcomes.push(await clients[i].outcome);
    }
    assert.deepEqual(outcomes, ['served', 'served', 'served', 'refused', 'refused']);
  } finally {
    for (const c of clients) c.socket.destroy();
    server.close();
    server.closeAllConnections();
  }
});

test('a client that stops reading is let go after the idle time', {timeout: 10000}, async () => {
  const server = await servePage(page, {idleMs: 300});
  // Its side of the connection: the client itself, not reading, would never see the close.
  const closed = new Promise((resolve) =>
      server.once('connection', (socket) => socket.on('close', resolve)));
  const client = slowClient(server.address().port, '/torva.data');
  try {
    assert.equal(await client.outcome, 'served');
    await closed;
  } finally {
    client.socket.destroy();
    server.close();
  }
});
