// The page's figures in Debian's headless Chromium: load to the interactive menu from the local
// server, the bytes a first visit downloads, and the hint on the hardest catalogue level.
import {readdirSync, statSync} from 'node:fs';
import {join} from 'node:path';

import {launch, menuInteractiveAt} from '../../tests/web/browser.mjs';

const loads = Number(process.env.TORVA_WEB_LOADS || 5);
const page_dir = process.env.TORVA_WEB_PAGE;
const browser = await launch();
try {
  const ms = [];
  let wire = 0;
  for (let i = 0; i < loads; ++i) {
    // A fresh context each time: nothing cached, nothing stored, as a first visit.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 540, height: 960, deviceScaleFactor: 2});
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
    let bytes = 0;
    cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
    await page.goto(process.env.TORVA_WEB_URL);
    // Navigation start to the first frame of the menu that a press reaches, seen frame by frame.
    ms.push(await menuInteractiveAt(page, 20000));
    await new Promise((r) => setTimeout(r, 300));  // the last responses' accounts
    wire = bytes;
    await context.close();
  }
  ms.sort((a, b) => a - b);
  let raw = 0;
  for (const f of readdirSync(page_dir)) raw += statSync(join(page_dir, f)).size;
  console.log(`page load to the interactive menu: ${ms[ms.length >> 1].toFixed(0)} ms median of ` +
              `${loads} (${ms[0].toFixed(0)} to ${ms[ms.length - 1].toFixed(0)} ms; target 1500)`);
  console.log(`download of the page: ${(wire / 1e6).toFixed(2)} MB gzipped by the server, ` +
              `${(raw / 1e6).toFixed(2)} MB as files (target 6 MB)`);

  const page = await browser.newPage();
  const line = new Promise((resolve) => page.on('console', (m) => {
    if (m.text().startsWith('hint')) resolve(m.text());
  }));
  await page.goto(process.env.TORVA_WEB_HINT_URL);
  console.log(await line + ' (target 16)');
} finally {
  await browser.close();
}
