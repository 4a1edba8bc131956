'use strict';
// What the page does to its own layout: nothing moves after the first paint, start-up leaves
// layout to the browser, and the Download menu opens inside the window at every width a phone,
// tablet or desktop has.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { browserPerFile, openPage, closePage, layoutShifts, PAGE_URL, instrument, forcedLayouts } = require('../lib/browser');

const browser = browserPerFile();

// The entries a user opens the page by.
const ENTRIES = ['#table', '#balance'];
const SIZES = [[412, 823], [1350, 940]];

test('no layout shift at load, opening the catalogue or the Balancer, on a phone and on a desktop', async (t) => {
  for (const fragment of ENTRIES) {
    for (const [width, height] of SIZES) {
      await t.test(`${fragment}, ${width}×${height}, 20 loads`, async () => {
        const shifts = await layoutShifts(browser.context, { size: [width, height], fragment, loads: 20 });
        assert.ok(Math.max(...shifts) <= 0.01, `largest shift ${Math.max(...shifts)} (${shifts.join(', ')})`);
      });
    }
  }
});

// A layout asked for while the scripts run is done again by the browser once they end; opening
// a tab other than the catalogue, it would also be a layout of the catalogue, about to be hidden.
test('start-up forces no layout, whichever tab the address names', async (t) => {
  for (const fragment of ['', '#table', '#quiz', '#balance']) {
    for (const [width, height] of SIZES) {
      await t.test(`${fragment || 'no fragment'}, ${width}×${height}`, async () => {
        let stop;
        const opened = await openPage(browser.context, fragment, PAGE_URL, async (page) => {
          await page.setViewportSize({ width, height });
          stop = await instrument(page);
        });
        // Two frames, so the frame after start-up has been laid out too.
        await opened.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const { events } = await stop();
        await closePage(opened);
        assert.ok(events.some((e) => e.name === 'Layout'), 'the trace shows the browser\'s own layout');
        assert.deepEqual(forcedLayouts(events, PAGE_URL).map((e) => `${(e.dur / 1000).toFixed(1)} ms`), []);
      });
    }
  }
});

test('the Download menu lies inside the window and still works by keyboard', async (t) => {
  const { page, errors } = await openPage(browser.context);
  t.after(() => page.close());
  for (const width of [320, 390, 768, 999, 1280]) {
    await t.test(`${width} px`, async () => {
      await page.setViewportSize({ width, height: 700 });
      await page.focus('#dlBtn');
      await page.keyboard.press('Enter');
      const box = await page.$eval('#dlMenu', (m) => {
        const r = m.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, w: innerWidth, h: innerHeight };
      });
      assert.ok(box.left >= 0 && box.right <= box.w && box.top >= 0 && box.bottom <= box.h, JSON.stringify(box));
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'dlOffline');
      await page.focus('#dlBtn');
      await page.keyboard.press('Enter');
      assert.equal(await page.$eval('#dlMenu', (m) => m.hidden), true);
    });
  }
  await t.test('no page errors', () => assert.deepEqual(errors, []));
});
