// What a first visit costs: every file of the page, raw and gzipped as the server sends it, and
// the page in Debian's headless Chromium on a slow mobile link (1.6 Mbit/s down, 150 ms latency,
// by Chromium's network emulation): the request to the interactive menu, and the bytes; then the
// start after that visit with the network off, from the service worker's set alone.
import {readdirSync, readFileSync, statSync} from 'node:fs';
import {join, relative} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launch, menuInteractiveAt} from '../../tests/web/browser.mjs';

const loads = Number(process.env.TORVA_SLOW_LOADS || 3);
const pageDir = process.env.TORVA_WEB_PAGE;

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

let raw = 0, zipped = 0;
for (const path of files(pageDir).sort()) {
  const bytes = readFileSync(path);
  const gz = gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  zipped += gz;
  console.log(`  ${relative(pageDir, path)}: ${bytes.length} bytes, ${gz} gzipped`);
}
console.log(`the page's files: ${raw} bytes, ${zipped} gzipped (${(zipped / 1048576).toFixed(2)} ` +
            'MiB; target 1.2 MiB)');

const browser = await launch();
try {
  const ms = [], menuBytes = [], allBytes = [], firstPaint = [], offline = [];
  for (let i = 0; i < loads; ++i) {
    // A fresh context each time: nothing cached, nothing stored, as a first visit.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3});
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8});
    let bytes = 0, music = false;
    const urls = new Map();
    cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
    cdp.on('Network.loadingFinished', (e) => {
      bytes += e.encodedDataLength;
      if ((urls.get(e.requestId) || '').endsWith('.mp3')) music = true;
    });
    await page.goto(process.env.TORVA_WEB_URL, {waitUntil: 'domcontentloaded', timeout: 120000});
    // Navigation start (the request) to the first frame of the menu that a press reaches.
    ms.push(await menuInteractiveAt(page));
    // The loading screen is the page's first paint: the logo and the bar, in index.html itself.
    firstPaint.push(await page.evaluate(() => {
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      return paint ? paint.startTime : NaN;
    }));
    menuBytes.push(bytes);
    for (let t = 0; t < 600 && !music; ++t) await new Promise((r) => setTimeout(r, 50));
    await new Promise((r) => setTimeout(r, 300));  // the last responses' accounts
    allBytes.push(bytes);

    // The start after that visit with the network gone: the service worker's set alone.
    const build = JSON.parse(readFileSync(join(pageDir, 'page_files.json'), 'utf8')).build;
    await page.waitForFunction(async (b) => (await caches.keys()).includes('torva-' + b),
                               {polling: 200, timeout: 120000}, build);
    await cdp.send('Network.emulateNetworkConditions',
                   {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await page.reload({waitUntil: 'domcontentloaded', timeout: 120000});
    offline.push(await menuInteractiveAt(page));
    await context.close();
  }
  const median = (a) => [...a].sort((x, y) => x - y)[a.length >> 1];
  console.log(`first visit on a slow link (1.6 Mbit/s, 150 ms): the menu interactive after ` +
              `${median(ms).toFixed(0)} ms median of ${loads} (${Math.min(...ms).toFixed(0)} to ` +
              `${Math.max(...ms).toFixed(0)} ms; target 5000), ${(median(menuBytes) / 1e3).toFixed(0)} ` +
              `kB downloaded by then, ${(median(allBytes) / 1e3).toFixed(0)} kB with the music`);
  console.log(`the loading screen painted after ${median(firstPaint).toFixed(0)} ms median ` +
              `(${Math.min(...firstPaint).toFixed(0)} to ${Math.max(...firstPaint).toFixed(0)} ms; ` +
              `target 400)`);
  console.log(`the start after it with the network off: the menu interactive after ` +
              `${median(offline).toFixed(0)} ms median (${Math.min(...offline).toFixed(0)} to ` +
              `${Math.max(...offline).toFixed(0)} ms), from the service worker's set`);
} finally {
  await browser.close();
}
