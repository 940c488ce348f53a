// The loading screen: painted with the page's first bytes while the game's files are still on
// their way, its bar following the downloads to the game's first frame, and a failed download
// told on the page with a retry that starts the game.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import {launch, openPage, waitScene} from './browser.mjs';

const shots = process.env.TORVA_WEB_SHOTS || 'build/web-tests';
mkdirSync(shots, {recursive: true});

const fileOf = (request) => new URL(request.url()).pathname.slice(1);

// The loading screen as the player sees it: shown or not, the bar's share, the logo's width and
// the failure's text (empty while none).
function loadingScreen(page) {
  return page.evaluate(() => {
    const shown = (id) => {
      const e = document.getElementById(id);
      return !!e && !e.hidden && e.getBoundingClientRect().width > 0;
    };
    const track = document.getElementById('loading-track').getBoundingClientRect().width;
    return {
      shown: shown('loading'),
      bar: document.getElementById('loading-bar').getBoundingClientRect().width / track,
      logo: document.querySelector('#loading svg').getBoundingClientRect().width,
      failed: shown('loading-failed') ? document.getElementById('loading-failed').innerText : '',
    };
  });
}

async function until(what, check, timeout = 10000) {
  const end = Date.now() + timeout;
  while (!(await check())) {
    if (Date.now() > end) throw new Error(`${what} never came`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

test('the loading screen is painted while the files are held back, and its bar follows them',
     async () => {
  const browser = await launch();
  try {
    const held = {};
    const page = await openPage(browser, {
      url: 'about:blank',
      intercept: (r) => (['torva.wasm', 'torva.data'].includes(fileOf(r)) ? (held[fileOf(r)] = r)
                                                                           : r.continue()),
    });
    page.goto(process.env.TORVA_WEB_URL).catch(() => {});
    await until('the requests of the wasm and the data', () => held['torva.wasm'] && held['torva.data']);
    await page.waitForFunction(
        () => performance.getEntriesByType('paint').some((e) => e.name === 'first-contentful-paint'),
        {timeout: 5000});
    let screen = await loadingScreen(page);
    assert.ok(screen.shown && screen.logo > 100, JSON.stringify(screen));
    assert.equal(screen.bar, 0, 'nothing has arrived yet');
    const picture = join(shots, 'loading.png');
    await page.screenshot({path: picture});
    execFileSync('scripts/check-screenshot', [picture], {stdio: 'inherit'});

    await held['torva.wasm'].continue();
    await until('the bar past the wasm', async () => (await loadingScreen(page)).bar > 0.05);
    screen = await loadingScreen(page);
    assert.ok(screen.shown && screen.bar < 0.5, `the data is still held: ${screen.bar}`);

    await held['torva.data'].continue();
    await waitScene(page, 'Menu');
    await until('the game in place of the loading screen',
                async () => !(await loadingScreen(page)).shown);
  } finally {
    await browser.close();
  }
});

test('a failed download says so on the page, and the retry starts the game', async () => {
  const browser = await launch();
  try {
    let refused = 0;
    const page = await openPage(browser, {
      url: 'about:blank',
      intercept: (r) => (fileOf(r) === 'torva.data' && refused++ === 0 ? r.abort('failed')
                                                                        : r.continue()),
    });
    await page.goto(process.env.TORVA_WEB_URL);
    await until('the failure on the page', async () => (await loadingScreen(page)).failed !== '');
    const screen = await loadingScreen(page);
    assert.ok(screen.shown, 'the loading screen stays, with the logo');
    assert.match(screen.failed, /could not be downloaded/);
    assert.ok(page.log.some((l) => /^error: torva\.data could not be downloaded/.test(l)),
              page.log.join('\n'));
    await page.screenshot({path: join(shots, 'loading-failed.png')});

    await page.click('#loading-retry');
    await waitScene(page, 'Menu');
    assert.equal(refused, 2, 'the retry asked for the data once more');
    assert.equal((await loadingScreen(page)).shown, false);
  } finally {
    await browser.close();
  }
});
