// The web game in a real browser: a level played with the mouse and kept across a reload, the
// browser's back button as the game's Back, storage the browser refuses, sound after the first
// press, the page's language, a link in a new tab, pictures of the menu and a level, no
// painting while nothing moves, and the editor's SHARE through the clipboard to a link.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {browserName, click, completeFirstLevel, dragBy, dragRedCarOut, drawn, drawnText,
        freshProfile, launch, openPage, pageUrl, scene, waitDrawn, waitScene,
        waitText} from './browser.mjs';

const shots = process.env.TORVA_WEB_SHOTS || 'build/web-tests';
mkdirSync(shots, {recursive: true});

test('a level completed in the page is still completed after the page is reloaded', async () => {
  const browser = await launch(freshProfile());
  try {
    const page = await openPage(browser);
    await waitScene(page, 'Menu');
    await click(page, 'ButtonStart');
    await waitScene(page, 'GameLevel');
    assert.equal(await drawn(page, 'ButtonNext'), null, 'no level-complete panel before play');
    await dragRedCarOut(page);
    await waitDrawn(page, 'ButtonNext');  // the level-complete panel
    const stored = await page.evaluate(() => Object.keys(localStorage));
    assert.ok(stored.length > 0 && stored.every((k) => k.startsWith('torva/')),
              'the game keeps its progress under its own keys: ' + stored.join(', '));

    await page.reload();
    await waitScene(page, 'Menu');
    await click(page, 'ButtonLevels');
    await click(page, 'ButtonPRACTICE');
    await waitDrawn(page, 'buttonLevel2');
    assert.notEqual(await drawn(page, 'Confirm1'), null, 'the first level is marked completed');
    assert.equal(await drawn(page, 'Confirm2'), null, 'the second level, never played, is not');
    // Sounds decoded, sprites read, records stored: the game said nothing went wrong.
    const complaints = page.log.filter((l) => /^(warning|error|page error)\b/.test(l));
    assert.deepEqual(complaints, []);
  } finally {
    await browser.close();
  }
});

test('a browser that refuses to store: the level still completes, and the page says so once',
     async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, {
      prepare: () => {
        Storage.prototype.setItem = function() {
          throw new DOMException('full', 'QuotaExceededError');
        };
      },
    });
    await completeFirstLevel(page);
    const refused = page.log.filter((l) => /refused to store/.test(l));
    assert.equal(refused.length, 1, page.log.join('\n'));
    assert.match(refused[0], /^error: /);
  } finally {
    await browser.close();
  }
});

test("the browser's back button and Escape step back inside the game and the page stays",
     async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await waitScene(page, 'Menu');
    const url = page.url();
    await click(page, 'ButtonLevels');
    await click(page, 'ButtonPRACTICE');
    await waitDrawn(page, 'buttonLevel1');
    await page.evaluate(() => history.back());
    await waitDrawn(page, 'ButtonEASY');  // the difficulties again
    assert.equal(await drawn(page, 'buttonLevel1'), null, 'the level list is closed');
    await click(page, 'ButtonEASY');
    await waitDrawn(page, 'buttonLevel1');
    await page.keyboard.press('Escape');  // the desktop's Back key does the same
    await waitDrawn(page, 'ButtonEASY');
    assert.equal(await drawn(page, 'buttonLevel1'), null, 'Escape closes the list too');
    await page.evaluate(() => history.back());
    await waitDrawn(page, 'ButtonStart');  // and the main menu
    assert.equal(page.url(), url);
    await page.evaluate(() => history.back());  // Back once more does not leave the game
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(page.url(), url);
    assert.notEqual(await drawn(page, 'ButtonStart'), null);
  } finally {
    await browser.close();
  }
});

test("sound waits for the player's first press, then the music loops and buttons click",
     async () => {
  const browser = await launch();
  try {
    // What the page asks of Web Audio, seen from outside: contexts made and buffers started.
    const page = await openPage(browser, {prepare: () => {
      window.heard = {contexts: 0, started: []};
      const Context = window.AudioContext;
      window.AudioContext = class extends Context {
        constructor(...a) {
          super(...a);
          ++window.heard.contexts;
        }
      };
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function(...a) {
        window.heard.started.push({loop: this.loop, seconds: this.buffer.duration});
        return start.apply(this, a);
      };
    }});
    await waitScene(page, 'Menu');
    await waitDrawn(page, 'ButtonStart');
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(await page.evaluate(() => window.heard), {contexts: 0, started: []},
                     'no sound before a press');
    await click(page, 'ButtonLevels');
    await page.waitForFunction(() => window.heard.started.length >= 2, {timeout: 5000});
    const heard = await page.evaluate(() => window.heard);
    assert.equal(heard.contexts, 1);
    const music = heard.started.filter((s) => s.loop);
    const effects = heard.started.filter((s) => !s.loop);
    assert.equal(music.length, 1, 'one looping music track');
    assert.ok(music[0].seconds > 10, `the music is the long track, not ${music[0].seconds} s`);
    assert.ok(effects.length >= 1 && effects.every((s) => s.seconds < 1), 'a short click');
  } finally {
    await browser.close();
  }
});

// The buffers the page starts, seen from outside: whether each loops and how long it is.
function hearStartedBuffers() {
  window.heard = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...a) {
    window.heard.push({loop: this.loop, seconds: this.buffer.duration});
    return start.apply(this, a);
  };
}

test('the menu answers while the music is still on its way, and the music plays once it arrives',
     async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser, {prepare: hearStartedBuffers, url: 'about:blank'});
    const held = [];
    await page.setRequestInterception(true);
    page.on('request', (r) => (new URL(r.url()).pathname.endsWith('.mp3') ? held.push(r)
                                                                          : r.continue()));
    await page.goto(pageUrl);
    await waitScene(page, 'Menu');
    for (let i = 0; i < 100 && held.length === 0; ++i) await new Promise((r) => setTimeout(r, 20));
    assert.deepEqual(held.map((r) => new URL(r.url()).pathname), ['/music.mp3'],
                     'the page asks for the music, once, when the menu is up');
    // The player's first press starts the sound and opens a level; only the click is heard.
    await click(page, 'ButtonStart');
    await waitScene(page, 'GameLevel');
    await new Promise((r) => setTimeout(r, 300));
    let heard = await page.evaluate(() => window.heard);
    assert.ok(heard.length >= 1 && heard.every((s) => !s.loop), JSON.stringify(heard));
    await held[0].continue();
    await page.waitForFunction(() => window.heard.some((s) => s.loop), {timeout: 5000});
    heard = await page.evaluate(() => window.heard);
    const music = heard.filter((s) => s.loop);
    assert.equal(music.length, 1, 'one looping music track');
    assert.ok(Math.abs(music[0].seconds - 32) < 0.05, `the whole loop, ${music[0].seconds} s`);
    assert.equal(held.length, 1, 'the music was fetched once');
  } finally {
    await browser.close();
  }
});

test("the page's language is the game's language", async () => {
  const browser = await launch();
  try {
    for (const [tag, language] of [['uk-UA', 'Ukrainian'], ['ru', 'Russian'], ['de-DE', 'English'],
                                   ['', 'English']]) {
      const page = await openPage(browser, {
        prepare: (t) => Object.defineProperty(navigator, 'language', {get: () => t}),
        arg: tag,
      });
      await waitScene(page, 'Menu');
      // The menu's first frames set the language; any other one would be said too.
      const said = () => page.log.filter((l) => l.startsWith('Change Language -> '));
      for (let i = 0; i < 100 && said().length === 0; ++i)
        await new Promise((r) => setTimeout(r, 20));
      assert.deepEqual(said(), ['Change Language -> ' + language], `"${tag}"`);
      await page.close();
    }
  } finally {
    await browser.close();
  }
});

test("MORE opens the game's page in a new tab and the game plays on", async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await waitScene(page, 'Menu');
    // Firefox shows its own page for an address it cannot reach, the address asked in its u.
    const asked = (t) => {
      const error = /^about:neterror\?(.*)$/.exec(t.url());
      return error ? new URLSearchParams(error[1]).get('u') || '' : t.url();
    };
    const opened = browser.waitForTarget((t) => asked(t).startsWith('https://'), {timeout: 5000});
    await click(page, 'ButtonPromo');
    assert.equal(asked(await opened), 'https://torva.example.org/more-games');
    assert.equal(await scene(page), 'Menu');
    assert.ok(page.url().startsWith('http://127.0.0.1:'), 'the game stays in its own tab');
  } finally {
    await browser.close();
  }
});

test('the menu and a level are pictured, not blank', async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await waitScene(page, 'Menu');
    await waitDrawn(page, 'ButtonStart');
    await new Promise((r) => setTimeout(r, 500));  // the menu's slide in
    const canvas = await page.$('#canvas');
    const menu = join(shots, 'menu.png');
    await canvas.screenshot({path: menu});
    // A finger this time: the touch path of the page.
    const start = await waitDrawn(page, 'ButtonStart');
    await page.touchscreen.tap(start.cx, start.cy);
    await waitScene(page, 'GameLevel');
    await waitDrawn(page, '0');
    await new Promise((r) => setTimeout(r, 800));
    const level = join(shots, 'level.png');
    await canvas.screenshot({path: level});
    // The repository's own check: portrait, many colours, not a flat fill.
    execFileSync('scripts/check-screenshot', [menu, level], {stdio: 'inherit'});
  } finally {
    await browser.close();
  }
});

// The page's count of painted frames, and the animation frames that pass meanwhile.
async function paints(page) {
  return page.evaluate(() => Module.torvaWebPaints());
}
async function framesPass(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const next = (k) => (k === 0 ? done() : requestAnimationFrame(() => next(k - 1)));
    next(n);
  }), count);
}
// Waits until a whole second passes without a painted frame; the count then.
async function settled(page) {
  for (let i = 0; i < 30; ++i) {
    const before = await paints(page);
    await new Promise((r) => setTimeout(r, 1000));
    if (await paints(page) === before) return before;
  }
  throw new Error('the page never stopped painting; the page said:\n' + page.log.join('\n'));
}

test('a page at rest paints nothing; a press, a slide and a resized window paint at once',
     async () => {
  const browser = await launch();
  try {
    const page = await openPage(browser);
    await waitScene(page, 'Menu');
    await waitDrawn(page, 'ButtonStart');
    let before = await settled(page);
    await framesPass(page, 60);
    assert.equal(await paints(page), before, 'a second of the menu at rest paints no frame');

    // The click starts the panels' slide in its frame, and they slide every frame after.
    const levels = await waitDrawn(page, 'ButtonLevels');
    await page.mouse.click(levels.cx, levels.cy);
    await framesPass(page, 2);
    assert.ok(await paints(page) > before, 'the frame after the click is painted');
    before = await paints(page);
    await framesPass(page, 30);
    assert.ok(await paints(page) - before >= 25,
              `the slide paints its frames: ${await paints(page) - before} of 30`);

    before = await settled(page);
    await page.setViewport({width: 400, height: 800, deviceScaleFactor: 2});
    await framesPass(page, 3);
    assert.equal(await paints(page), before + 1, 'a canvas sized anew is painted again, once');

    // A level past the tutorial, whose hand glides for as long as it is shown.
    await click(page, 'ButtonEASY');
    await click(page, 'buttonLevel1');
    await waitScene(page, 'GameLevel');
    await waitDrawn(page, '0');
    before = await settled(page);
    await framesPass(page, 60);
    assert.equal(await paints(page), before, 'a second of a level at rest paints no frame');
  } finally {
    await browser.close();
  }
});

test('the statistics panel keeps the progress as a download and takes a chosen file back',
     async () => {
  const browser = await launch();
  try {
    // The downloads the page makes, seen from outside: every object address it asks for.
    const page = await openPage(browser, {prepare: () => {
      window.downloads = [];
      const make = URL.createObjectURL;
      URL.createObjectURL = (blob) => {
        window.downloads.push(blob);
        return make(blob);
      };
    }});
    const exported = async (count) => {
      await page.waitForFunction((n) => window.downloads.length >= n, {timeout: 5000}, count);
      return JSON.parse(await page.evaluate((n) => window.downloads[n - 1].text(), count));
    };
    const choose = async (text) => {
      const file = join(shots, 'chosen-progress.json');
      writeFileSync(file, text);
      const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 5000}),
                                           click(page, 'ButtonImport')]);
      await chooser.accept([file]);
    };
    const stored = () => page.evaluate(() => localStorage.getItem('torva/Progress+Records+_records'));

    await waitScene(page, 'Menu');
    await click(page, 'ButtonStatistics');
    await click(page, 'ButtonExport');
    const first = await exported(1);
    assert.equal(first.format, 'torva-progress');
    assert.equal(first.levels[0].completed, false);

    // A file that is no progress file changes nothing.
    const before = await stored();
    await choose('not a progress file');
    for (let i = 0; i < 50 && !page.log.some((l) => l.includes('no progress file')); ++i)
      await new Promise((r) => setTimeout(r, 50));
    assert.ok(page.log.some((l) => l.includes('The chosen file is no progress file')),
              page.log.join('\n'));
    assert.equal(await stored(), before);

    // The first level solved at par, brought in from a file, is kept and exported again.
    const solved = structuredClone(first);
    Object.assign(solved.levels[0], {completed: true, best: solved.levels[0].par, stars: 3});
    await choose(JSON.stringify(solved));
    await page.waitForFunction(
        () => (localStorage.getItem('torva/Progress+Records+_records') || '').includes('Stars="3"'),
        {timeout: 5000});
    await click(page, 'ButtonExport');
    assert.deepEqual((await exported(2)).levels[0], solved.levels[0]);
    await page.screenshot({path: join(shots, 'statistics.png')});
  } finally {
    await browser.close();
  }
});

test("a link's board code opens its board in the game, and a bad one is said on the menu",
     async () => {
  const browser = await launch();
  try {
    // Catalogue level 57's board, as torva-solve --code gives it: six slides.
    const page = await openPage(browser, {url: pageUrl + '#b=1A2BQigIAc'});
    await waitScene(page, 'GameLevel');
    await waitDrawn(page, '0');
    assert.ok(page.log.includes('Shared board 1A2BQigIAc'), page.log.join('\n'));
    assert.equal(await drawn(page, 'ButtonNext'), null, 'a shared board has no next level');

    // The last character changed: the check refuses it, and the menu says so.
    const bad = await openPage(browser, {url: pageUrl + '#b=1A2BQigIAd'});
    await waitScene(bad, 'Menu');
    await waitDrawn(bad, 'TextNotice');
    assert.ok(bad.log.some((l) => l.includes("The address's board code does not open")),
              bad.log.join('\n'));
    assert.equal(await scene(bad), 'Menu');

    // A new code in the address of a running page opens too.
    await bad.evaluate(() => { location.hash = '#b=1A2BQigIAc'; });
    await waitScene(bad, 'GameLevel');
  } finally {
    await browser.close();
  }
});

test("the editor's SHARE puts the board's code on the clipboard, and the code opens that board " +
     'with the par the editor showed', async () => {
  const browser = await launch();
  try {
    // Chromium reads its clipboard only with leave; Firefox lets a page read what it wrote.
    if (browserName === 'chromium')
      await browser.defaultBrowserContext().overridePermissions(
          new URL(pageUrl).origin, ['clipboard-read', 'clipboard-sanitized-write']);
    const page = await openPage(browser);
    await waitScene(page, 'Menu');
    await click(page, 'ButtonEditor');
    await waitScene(page, 'Editor');
    await waitText(page, 'TextEditorStatus', /^FEWEST SLIDES: 1$/);  // the red car alone

    // Tapped in: a car on the first free cells, top left, then a standing truck beside it,
    // across the red car's lane (two slides); the car dragged under the truck holds it (three).
    await click(page, 'PaletteCar');
    await waitDrawn(page, 'Piece1');
    await click(page, 'PaletteUprightTruck');
    await waitText(page, 'TextEditorStatus', /^FEWEST SLIDES: 2$/);
    const cell = (await drawn(page, 'Piece1')).height;
    await dragBy(page, 'Piece1', 2 * cell, 3 * cell);
    const [, par] = await waitText(page, 'TextEditorStatus', /^FEWEST SLIDES: (3)$/);

    await click(page, 'ButtonEditorShare');
    const shown = (await waitText(page, 'TextEditorCode', /^CODE (\S+)  COPIED$/))[1];
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, shown, 'the clipboard holds the code the editor showed');

    const shared = await openPage(browser, {url: pageUrl + '#b=' + copied});
    await waitScene(shared, 'GameLevel');
    assert.ok(shared.log.includes('Shared board ' + copied), shared.log.join('\n'));
    await waitText(shared, 'TextLevel', /^SHARED BOARD$/);
    assert.equal(await drawnText(shared, 'TextMoves'), '0 / ' + par);
  } finally {
    await browser.close();
  }
});
