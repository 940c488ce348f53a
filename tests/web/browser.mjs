// Driving the web game's page in Debian's headless Chromium or Firefox: launch, wait for scenes,
// find and press what the game drew, as a player's mouse or finger would.
import {createRequire} from 'node:module';
import {mkdtempSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

const require = createRequire(resolve(process.env.TORVA_WEB_NODE || 'build/web-node', 'x.js'));
const puppeteer = require('puppeteer-core');

export const pageUrl = process.env.TORVA_WEB_URL;
if (!pageUrl) throw new Error('TORVA_WEB_URL is not set: run the browser tests with tests/web/run');

// A profile folder of its own for each test, kept across a reload so local storage survives.
export function freshProfile() {
  return mkdtempSync(join(tmpdir(), 'torva-web-'));
}

// The browser the suite runs in: TORVA_WEB_BROWSER, chromium (CDP) or firefox (Debian's
// firefox-esr through WebDriver BiDi).
export const browserName = process.env.TORVA_WEB_BROWSER || 'chromium';
if (!['chromium', 'firefox'].includes(browserName))
  throw new Error(`TORVA_WEB_BROWSER is ${browserName}: chromium or firefox`);

export async function launch(profile = freshProfile()) {
  if (browserName === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', headless: true, userDataDir: profile,
      executablePath: process.env.TORVA_FIREFOX || '/usr/bin/firefox-esr',
      // No update or telemetry traffic mixes with the page's own.
      extraPrefsFirefox: {'app.update.enabled': false,
                          'datareporting.policy.dataSubmissionEnabled': false},
    });
  }
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.TORVA_CHROMIUM || '/usr/bin/chromium',
                           headless: true, args});
}

// A phone-shaped window whose canvas has the game's 1080 x 1920 pixels. The page's log lines
// are kept, so a failing test can say what the game said. prepare(arg) runs in the page before
// the game's own scripts, to stand in for a browser of another kind; intercept(request), when
// given, answers each of the page's requests (continue, abort or hold it).
export async function openPage(browser, {prepare, arg, url = pageUrl, intercept} = {}) {
  const page = await browser.newPage();
  if (prepare) await page.evaluateOnNewDocument(prepare, arg);
  if (intercept) {
    await page.setRequestInterception(true);
    page.on('request', intercept);
  }
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 2});
  page.log = [];
  page.on('console', (m) => page.log.push(m.text()));
  page.on('pageerror', (e) => page.log.push('page error: ' + e.message));
  await page.goto(url);
  return page;
}

export async function scene(page) {
  return page.evaluate(() => {
    try {
      return Module.calledRun ? Module.UTF8ToString(Module._torva_web_scene()) : '';
    } catch (e) {
      return '';
    }
  });
}

export async function waitScene(page, name, timeout = 15000) {
  try {
    await page.waitForFunction((n) => {
      try {
        return Module.calledRun && Module.UTF8ToString(Module._torva_web_scene()) === n;
      } catch (e) {
        return false;
      }
    }, {timeout, polling: 'raf'}, name);
  } catch (e) {
    throw new Error(`scene ${name} never came (now "${await scene(page)}"); the page said:\n` +
                    page.log.join('\n'));
  }
}

// Where the object was drawn last frame, in the page's CSS pixels; null when it drew nothing.
export async function drawn(page, object) {
  return page.evaluate((o) => {
    const text = Module.UTF8ToString(Module.ccall('torva_web_drawn', 'number', ['string'], [o]));
    if (text === '') return null;
    const [x, y, w, h] = text.split(' ').map(Number);
    const r = document.getElementById('canvas').getBoundingClientRect();
    const sx = r.width / 1080, sy = r.height / 1920;
    return {x: r.left + x * sx, y: r.top + (1920 - y - h) * sy, width: w * sx, height: h * sy,
            cx: r.left + (x + w / 2) * sx, cy: r.top + (1920 - y - h / 2) * sy};
  }, object);
}

// The text the object drew last frame, as the player read it; '' when it drew none.
export async function drawnText(page, object) {
  return page.evaluate(
      (o) => Module.UTF8ToString(Module.ccall('torva_web_text', 'number', ['string'], [o])), object);
}

// Waits until the object's text matches the pattern, and gives the match.
export async function waitText(page, object, pattern, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    const text = await drawnText(page, object);
    const match = text.match(pattern);
    if (match) return match;
    if (Date.now() > until)
      throw new Error(`${object} drew "${text}", never ${pattern}; the page said:\n` +
                      page.log.join('\n'));
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Presses at the middle of what the object drew and drags by (dx, dy) CSS pixels in steps, as
// a hand moves, then lets go.
export async function dragBy(page, object, dx, dy) {
  const box = await waitDrawn(page, object);
  await page.mouse.move(box.cx, box.cy);
  await page.mouse.down();
  for (let k = 1; k <= 10; ++k) {
    await page.mouse.move(box.cx + dx * k / 10, box.cy + dy * k / 10);
    await new Promise((r) => setTimeout(r, 20));
  }
  await page.mouse.up();
}

export async function waitDrawn(page, object, timeout = 10000) {
  const until = Date.now() + timeout;
  for (;;) {
    const box = await drawn(page, object);
    if (box) return box;
    if (Date.now() > until)
      throw new Error(`${object} was never drawn in scene "${await scene(page)}"; the page said:\n` +
                      page.log.join('\n'));
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits until the object is drawn and has stopped moving (a panel sliding in), then clicks it.
export async function click(page, object) {
  let box = await waitDrawn(page, object);
  for (let i = 0; i < 100; ++i) {
    await new Promise((r) => setTimeout(r, 100));
    const now = await waitDrawn(page, object);
    const still = Math.abs(now.cx - box.cx) < 0.5 && Math.abs(now.cy - box.cy) < 0.5;
    box = now;
    if (still) break;
  }
  await page.mouse.click(box.cx, box.cy);
  return box;
}

// Drags the red car (block 0, on the exit row) out past the board's right edge and lets go, a
// step every frame or so, as a hand moves.
export async function dragRedCarOut(page) {
  const car = await waitDrawn(page, '0');
  const cell = car.height;  // the car is one cell high
  await page.mouse.move(car.x + cell / 2, car.cy);
  await page.mouse.down();
  for (let k = 1; k <= 20; ++k) {
    await page.mouse.move(car.x + cell / 2 + k * 0.25 * cell, car.cy);
    await new Promise((r) => setTimeout(r, 20));
  }
  await page.mouse.up();
}

// From the menu: PRACTICE 1 played to its end by dragging the car out, and home again.
export async function completeFirstLevel(page) {
  await waitScene(page, 'Menu');
  await click(page, 'ButtonStart');
  await waitScene(page, 'GameLevel');
  await dragRedCarOut(page);
  await waitDrawn(page, 'ButtonNext');
  await click(page, 'ButtonPanelHome');
  await waitScene(page, 'Menu');
}

// The page's clock (performance.now()) at the first frame of the menu that a press reaches,
// seen frame by frame: the benches' "interactive menu".
export async function menuInteractiveAt(page, timeout = 120000) {
  const at = await page.waitForFunction(() => {
    try {
      const text = (p) => Module.UTF8ToString(p);
      if (Module.calledRun && text(Module._torva_web_scene()) === 'Menu' &&
          text(Module.ccall('torva_web_drawn', 'number', ['string'], ['ButtonStart'])) !== '')
        return performance.now();
    } catch (e) {}
    return 0;
  }, {polling: 'raf', timeout});
  return at.jsonValue();
}
