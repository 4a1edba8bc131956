'use strict';
// The page on a phone: nothing wider than the screen on any tab, the catalogue
// as stacked entries, a tab bar that shows where more tabs lie and keeps the
// selected one in sight, and a header that lets a short window scroll.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { browserPerFile, openPage, PAGE_URL, tabNames, setHash } = require('../lib/browser');

const PHONE_WIDTHS = [320, 390, 600];

// Tab names as the page lists them, so a new tab is covered without a change here.

// Everything that could scroll sideways in the open pane or the page: document,
// cards and any box inside them that is wider than it shows.
function sidewaysOverflow() {
  const doc = document.documentElement;
  const found = doc.scrollWidth > doc.clientWidth ? [`document ${doc.scrollWidth} > ${doc.clientWidth}`] : [];
  for (const el of document.querySelectorAll('main *, footer')) {
    if (!el.checkVisibility() || el.scrollWidth <= el.clientWidth) continue;
    const { overflowX } = getComputedStyle(el);
    const r = el.getBoundingClientRect();
    if (overflowX !== 'visible' || r.right > innerWidth + 0.5 || r.left < -0.5) {
      found.push(`${el.tagName}${el.id ? '#' + el.id : ''}.${el.className} ${el.scrollWidth} > ${el.clientWidth}`);
    }
  }
  return found;
}

// Where the selected tab sits against the tab bar's visible box, and whether the window moved.
function selectedInBar() {
  const nav = document.querySelector('nav.tabs').getBoundingClientRect();
  const tab = document.querySelector('.tab.on').getBoundingClientRect();
  return {
    inside: tab.left >= nav.left - 0.5 && tab.right <= nav.right + 0.5,
    barScrolls: document.querySelector('nav.tabs').scrollWidth > document.querySelector('nav.tabs').clientWidth,
    scrollY,
  };
}

const browser = browserPerFile();

test('no sideways scroll from 320 to 600px on any tab', async (t) => {
  const { page, errors } = await openPage(browser.context);
  t.after(() => page.close());
  for (const width of PHONE_WIDTHS) {
    await page.setViewportSize({ width, height: 800 });
    for (const name of await tabNames(page)) {
      await t.test(`${width}px, ${name}`, async () => {
        await page.click(`.tab[data-tab="${name}"]`);
        // An answered question shows its feedback too.
        await page.evaluate(() => document.querySelector('.qo:enabled')?.click());
        assert.deepEqual(await page.evaluate(sidewaysOverflow), []);
      });
    }
  }
  assert.deepEqual(errors, []);
});

test('the heating table on a phone', async (t) => {
  const { page } = await openPage(browser.context);
  t.after(() => page.close());

  // Boxes of one entry's cells and of the group row above it.
  const entry = () => page.evaluate(() => {
    const box = (el) => { const r = el.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, left: r.left, width: r.width }; };
    const grp = document.querySelector('#tbl tr.grp');
    const row = grp.nextElementSibling;
    return {
      cells: [...row.cells].map(box),
      group: box(grp.cells[0]),
      table: box(document.querySelector('#tbl')),
      headerShown: document.querySelector('#tbl th').checkVisibility(),
      groupStyle: getComputedStyle(grp.cells[0]).fontWeight,
    };
  });

  await t.test('up to 600px each entry stacks name, equation and observation under a full-width group heading', async () => {
    for (const width of PHONE_WIDTHS) {
      await page.setViewportSize({ width, height: 800 });
      const e = await entry();
      const [name, eq, obs] = e.cells;
      assert.ok(name.bottom <= eq.top + 0.5 && eq.bottom <= obs.top + 0.5, `${width}px: stacked in order`);
      for (const c of e.cells) assert.ok(Math.abs(c.width - e.table.width) < 1, `${width}px: each part spans the table`);
      assert.ok(Math.abs(e.group.width - e.table.width) <= 2 && e.group.bottom <= name.top + 0.5, `${width}px: group heading above`);
      assert.equal(e.groupStyle, '700');
      assert.equal(e.headerShown, false, `${width}px: no column headings over stacked entries`);
    }
  });

  await t.test('above 600px the table keeps its three columns and header row', async () => {
    await page.setViewportSize({ width: 601, height: 800 });
    const e = await entry();
    const [name, eq, obs] = e.cells;
    assert.ok(name.top === eq.top && eq.top === obs.top && name.left < eq.left && eq.left < obs.left);
    assert.equal(e.headerShown, true);
  });
});

test('the tab bar on a phone', async (t) => {
  await t.test('after a deep link at 390px the selected tab lies inside the bar, the window unmoved', async (t2) => {
    const { page } = await openPage(browser.context);
    const names = await tabNames(page);
    await page.close();
    for (const name of names) {
      await t2.test(name, async () => {
        const p = await browser.context.newPage();
        await p.setViewportSize({ width: 390, height: 700 });
        await p.goto(`${PAGE_URL}#${name}`);
        const s = await p.evaluate(selectedInBar);
        assert.equal(s.barScrolls, true, 'the bar is narrower than its tabs');
        assert.equal(s.inside, true);
        assert.equal(s.scrollY, 0);
        await p.close();
      });
    }
  });

  await t.test('a tab chosen by keyboard, hash change or HT.open is brought into the bar too', async () => {
    const { page } = await openPage(browser.context);
    t.after(() => page.close());
    await page.setViewportSize({ width: 320, height: 700 });
    const names = await tabNames(page);
    const [nextToLast, last] = names.slice(-2);
    await page.focus('.tab.on');
    await page.keyboard.press('End');
    assert.equal((await page.evaluate(selectedInBar)).inside, true, 'End');
    assert.equal(await page.$eval('.tab.on', (b) => b.dataset.tab), last);
    await page.evaluate((first) => HT.open(first), names[0]);
    assert.equal((await page.evaluate(selectedInBar)).inside, true, 'HT.open');
    await setHash(page, nextToLast);
    assert.equal((await page.evaluate(selectedInBar)).inside, true, 'hashchange');
  });

  await t.test('a shadow marks the edge where tabs are out of sight, and only that edge', async () => {
    const { page } = await openPage(browser.context);
    t.after(() => page.close());
    await page.setViewportSize({ width: 390, height: 700 });
    // Tabs painted invisible, so only the bar's own background is seen at its edges.
    await page.addStyleTag({ content: '.tab,.tab.on{color:transparent;background:none}' });
    const edges = async () => {
      const box = await page.$eval('nav.tabs', (n) => { const r = n.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; });
      const strip = (x) => page.screenshot({ clip: { x, y: box.y + 2, width: 2, height: box.height - 4 } });
      const plain = await page.screenshot({ clip: { x: box.x + box.width / 2, y: box.y + 2, width: 2, height: box.height - 4 } });
      return { left: !(await strip(box.x)).equals(plain), right: !(await strip(box.x + box.width - 2)).equals(plain) };
    };
    await page.$eval('nav.tabs', (n) => { n.scrollLeft = 0; });
    assert.deepEqual(await edges(), { left: false, right: true }, 'at the start');
    await page.$eval('nav.tabs', (n) => { n.scrollLeft = n.scrollWidth; });
    assert.deepEqual(await edges(), { left: true, right: false }, 'at the end');
    await page.$eval('nav.tabs', (n) => { n.scrollLeft = (n.scrollWidth - n.clientWidth) / 2; });
    assert.deepEqual(await edges(), { left: true, right: true }, 'in the middle');
  });
});

test('the header and the window height', async (t) => {
  const { page } = await openPage(browser.context);
  t.after(() => page.close());
  const cases = [
    // [what, width, height, sticky]
    ['a tall phone', 390, 800, true],
    ['a laptop', 1366, 640, true],
    ['a window 500px high', 1000, 500, false],
    ['a laptop at 200% zoom', 683, 320, false],
    ['a phone on its side', 800, 360, false],
  ];
  for (const [what, width, height, sticky] of cases) {
    await t.test(`${what}: header ${sticky ? 'stays' : 'scrolls away'}, covering at most a quarter`, async () => {
      await page.setViewportSize({ width, height });
      await page.evaluate(() => scrollTo(0, 600));
      const h = await page.$eval('header.top', (el) => {
        const r = el.getBoundingClientRect();
        return { shown: Math.max(0, Math.min(r.bottom, innerHeight) - Math.max(r.top, 0)), height: r.height };
      });
      assert.equal(h.shown > 0, sticky);
      if (sticky) assert.ok(h.height <= height / 4, `${h.height}px of ${height}px`);
      await page.evaluate(() => scrollTo(0, 0));
    });
  }
});
