// The page kept by its service worker: after one visit the game starts with its server gone,
// and a new build served at the same address replaces the kept files whole, never mixed with
// the old ones; a server whose files are not its build's leaves the old set in place. The
// progress in local storage stays through all of it.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {servePage} from '../../platform/web/serve.mjs';
import {click, completeFirstLevel, freshProfile, launch, openPage, waitDrawn, waitScene} from
    './browser.mjs';

const builtPage = process.env.TORVA_WEB_PAGE || 'build/web/page';

// A copy of the built page, to change and serve as another build.
function copyPage() {
  const folder = join(mkdtempSync(join(tmpdir(), 'torva-offline-')), 'page');
  cpSync(builtPage, folder, {recursive: true});
  return folder;
}

// The build step's list and worker for a folder whose files were changed.
function listFiles(folder) {
  execFileSync('cmake', [`-DPAGE=${folder}`, '-DWORKER=platform/web/service_worker.js', '-P',
                         'platform/web/page_files.cmake']);
  return JSON.parse(readFileSync(join(folder, 'page_files.json'), 'utf8'));
}

async function stop(server) {
  server.closeAllConnections();
  await new Promise((r) => server.close(r));
}

// The worker's sets as the page sees them: set name -> {file: SHA-256 of its kept bytes}.
function keptSets(page) {
  return page.evaluate(async () => {
    const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, '0')).join('');
    const sets = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      sets[name] = {};
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        sets[name][new URL(request.url).pathname.slice(1)] =
            hex(await crypto.subtle.digest('SHA-256', bytes));
      }
    }
    return sets;
  });
}

// What a build's set must hold: each of its listed files' bytes, and the list itself.
function expectedSet(folder) {
  const list = JSON.parse(readFileSync(join(folder, 'page_files.json'), 'utf8'));
  const files = Object.fromEntries(Object.entries(list.files).map(([n, f]) => [n, f.sha256]));
  const listBytes = readFileSync(join(folder, 'page_files.json'));
  files['page_files.json'] =
      execFileSync('sha256sum', {input: listBytes}).toString().split(' ')[0];
  return {[`torva-${list.build}`]: files};
}

// Waits until the worker of the given build is the one in charge.
async function waitActive(page, build) {
  await page.waitForFunction(async (b) => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || !registration.active || registration.active.state !== 'activated')
      return false;
    return (await caches.keys()).includes('torva-' + b);
  }, {timeout: 30000, polling: 200}, build);
}

// What became of the worker of the build the server now serves: 'installed' (waiting for the
// next start), or 'redundant' (its install failed).
function nextWorker(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const settled = (w) => new Promise((done) => {
      const check = () => ['installed', 'activated', 'redundant'].includes(w.state) && done(w.state);
      w.addEventListener('statechange', check);
      check();
    });
    if (registration.waiting) return 'installed';
    if (registration.installing) return settled(registration.installing);
    const found = new Promise((done) => registration.addEventListener(
        'updatefound', () => done(registration.installing), {once: true}));
    await registration.update().catch(() => {});
    if (registration.waiting) return 'installed';
    const worker = registration.installing ||
        await Promise.race([found, new Promise((done) => setTimeout(() => done(null), 10000))]);
    return worker ? settled(worker) : 'no new worker';
  });
}

async function firstLevelCompleted(page) {
  await waitScene(page, 'Menu');
  await click(page, 'ButtonLevels');
  await click(page, 'ButtonPRACTICE');
  await waitDrawn(page, 'buttonLevel2');
  return (await page.evaluate(() => Module.UTF8ToString(
      Module.ccall('torva_web_drawn', 'number', ['string'], ['Confirm1'])))) !== '';
}

// One visit to a copy of the page on a port of its own, the first level completed.
async function firstVisit(browser, folder) {
  const server = await servePage(folder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const page = await openPage(browser, {url});
  await completeFirstLevel(page);
  await waitActive(page, JSON.parse(readFileSync(join(folder, 'page_files.json'), 'utf8')).build);
  return {server, page, port: server.address().port};
}

test('after one visit the game starts at the menu with its server gone, the progress kept',
     async () => {
  const folder = copyPage();
  const browser = await launch(freshProfile());
  let server;
  try {
    const visit = await firstVisit(browser, folder);
    server = visit.server;
    assert.deepEqual(await keptSets(visit.page), expectedSet(folder), 'every file of the page kept');
    await stop(server);
    server = null;
    await visit.page.reload();
    assert.ok(await firstLevelCompleted(visit.page), 'the first level is still completed');
    assert.deepEqual(visit.page.log.filter((l) => /^(warning|error|page error)\b/.test(l)), []);
  } finally {
    await browser.close();
    if (server) await stop(server);
    rmSync(join(folder, '..'), {recursive: true, force: true});
  }
});

// How the next build differs: its files and list made anew, or a file changed behind its list
// (a server caught between two builds), which must leave the old set whole.
const nextBuilds = [
  {what: 'a new build replaces the kept set whole', listed: true},
  {what: "files that are not the listed build's bytes leave the kept set as it was", listed: false},
];

for (const {what, listed} of nextBuilds) {
  test(`${what}, and the progress stays`, async () => {
    const first = copyPage();
    const next = copyPage();
    const browser = await launch(freshProfile());
    let server;
    try {
      const visit = await firstVisit(browser, first);
      await stop(visit.server);
      const html = join(next, 'index.html');
      writeFileSync(html, readFileSync(html, 'utf8').replace('</body>', '<!-- the next build --></body>'));
      listFiles(next);
      if (!listed) appendFileSync(join(next, 'torva.js'), '\n// changed behind the list\n');
      server = await servePage(next, {port: visit.port});

      // The visit after the new build is served finds it; once no window runs the old build,
      // the next start runs the new one.
      await visit.page.reload();
      await waitScene(visit.page, 'Menu');
      assert.equal(await nextWorker(visit.page), listed ? 'installed' : 'redundant');
      const url = visit.page.url();
      await visit.page.close();
      const page = await openPage(browser, {url});
      await waitScene(page, 'Menu');

      const kept = await keptSets(page);
      assert.deepEqual(kept, expectedSet(listed ? next : first));
      const body = await page.evaluate(() => document.body.innerHTML);
      assert.equal(body.includes('the next build'), listed, 'the page runs the kept build');
      assert.ok(await firstLevelCompleted(page), 'the first level is still completed');
    } finally {
      await browser.close();
      if (server) await stop(server);
      for (const f of [first, next]) rmSync(join(f, '..'), {recursive: true, force: true});
    }
  });
}
