// The page at rest in Debian's headless Chromium, as on a phone (390 x 844 CSS pixels at 3 device
// pixels each): the share of the main thread its tasks take over a span on the menu, in the
// tutorial level START opens (its hand glides for as long as it is shown) and in a level past the
// tutorial with nothing moving, read from the browser's own Performance metrics, and the frames
// painted meanwhile. Figures, never assertions.
import {click, launch, openPage, waitDrawn, waitScene} from '../../tests/web/browser.mjs';

const seconds = Number(process.env.TORVA_WEB_REST_SECONDS || 10);
const settle = (ms) => new Promise((r) => setTimeout(r, ms));

async function busy(page, cdp, what) {
  await settle(3000);  // slides and fades run out
  const taskSeconds = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  // A page older than the paint count says nothing of its paints.
  const paints = () => page.evaluate(
      () => (typeof Module.torvaWebPaints === 'function' ? Module.torvaWebPaints() : NaN));
  const [tasks, painted, start] = [await taskSeconds(), await paints(), performance.now()];
  await settle(seconds * 1000);
  const share = (await taskSeconds() - tasks) / ((performance.now() - start) / 1000) * 100;
  const counted = await paints() - painted;
  console.log(`${what} at rest: ${share.toFixed(2)} % of the main thread, ` +
              (Number.isNaN(counted) ? 'its paints not counted' : `${counted} frames painted`) +
              ` in ${seconds} s`);
}

const browser = await launch();
try {
  const page = await openPage(browser);
  await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3});
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await waitScene(page, 'Menu');
  await waitDrawn(page, 'ButtonStart');
  await busy(page, cdp, 'the page on the menu');
  await click(page, 'ButtonStart');
  await waitScene(page, 'GameLevel');
  await waitDrawn(page, '0');
  await busy(page, cdp, 'the page in the tutorial level');
  await click(page, 'ButtonHome');
  await waitScene(page, 'Menu');
  await waitDrawn(page, 'ButtonLevels');
  await settle(1000);
  await click(page, 'ButtonLevels');
  await waitDrawn(page, 'ButtonEASY');
  await settle(1000);
  await click(page, 'ButtonEASY');
  await waitDrawn(page, 'buttonLevel1');
  await settle(1000);
  await click(page, 'buttonLevel1');
  await waitScene(page, 'GameLevel');
  await waitDrawn(page, '0');
  await busy(page, cdp, 'the page in a level');
} finally {
  await browser.close();
}
