'use strict';
// Screen readers and keyboards: axe-core finds nothing on any tab, in light and
// dark, wide and narrow; the tab bar is a tab list kept in step with the open
// pane whatever opened it, and works with the arrow keys; the Download button
// says whether its menu is open.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { browserPerFile, openPage, tabNames, setHash } = require('../lib/browser');

const AXE = require.resolve('axe-core/axe.min.js');

// Runs axe on the page as it stands; returns its findings, rule by rule.
function axeFindings(page) {
  return page.evaluate(async () => {
    const { violations } = await window.axe.run(document);
    return violations.map((v) => ({ rule: v.id, nodes: v.nodes.map((n) => n.target.join(' ')) }));
  });
}

// Tab list, tabs, panes and the Download button as assistive technology reads them.
function ariaState() {
  const attr = (el, ...names) => Object.fromEntries(names.map((n) => [n, el.getAttribute(n)]));
  return {
    bar: document.querySelector('nav.tabs').getAttribute('role'),
    tabs: [...document.querySelectorAll('.tab')].map((b) => ({ id: b.id, ...attr(b, 'role', 'aria-selected', 'aria-controls', 'tabindex') })),
    panes: [...document.querySelectorAll('.pane')].map((p) => ({ hidden: p.hidden, ...attr(p, 'role', 'aria-labelledby') })),
    download: { ...attr(document.querySelector('#dlBtn'), 'aria-expanded', 'aria-controls'), menuHidden: document.querySelector('#dlMenu').hidden },
  };
}
// What that state must be with tab `open` selected among `names` and the menu open or not.
const expectedAria = (names, open, menuOpen = false) => ({
  bar: 'tablist',
  tabs: names.map((n) => ({
    id: `tab-${n}`, role: 'tab', 'aria-selected': String(n === open), 'aria-controls': `pane-${n}`, tabindex: n === open ? '0' : '-1',
  })),
  panes: names.map((n) => ({ hidden: n !== open, role: 'tabpanel', 'aria-labelledby': `tab-${n}` })),
  download: { 'aria-expanded': String(menuOpen), 'aria-controls': 'dlMenu', menuHidden: !menuOpen },
});

const browser = browserPerFile();

test('axe finds nothing', async (t) => {
  for (const scheme of ['light', 'dark']) {
    for (const width of [1280, 390]) {
      await t.test(`${scheme}, ${width}px: every tab, the open menu, an answered question`, async () => {
        const { page, errors } = await openPage(browser.context);
        await page.setViewportSize({ width, height: 800 });
        await page.emulateMedia({ colorScheme: scheme });
        await page.addScriptTag({ path: AXE });
        const found = {};
        for (const name of await tabNames(page)) {
          await page.click(`.tab[data-tab="${name}"]`);
          found[name] = await axeFindings(page);
        }
        // The workbench with every container filled, the answer opened.
        await page.fill('#eqIn', '2MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O');
        await page.click('#eqBal summary');
        await page.click('#eqOx summary');
        found['filled workbench'] = await axeFindings(page);
        // Formulas from data: the exam table with its multiplier, a refused figure, x of a hydrate.
        for (const text of ['Fe 72.4% O 27.6%, Mr 232', 'C 40%, H 6.7%, O 50.3%', 'CuSO4.xH2O 2.50 g -> 1.60 g']) {
          await page.fill('#eqIn', text);
          found[text] = await axeFindings(page);
        }
        await page.click('.tab[data-tab="quiz"]');
        await page.click('.qo >> nth=0');
        found['answered question'] = await axeFindings(page);
        await page.click('#dlBtn');
        found['open menu'] = await axeFindings(page);
        assert.deepEqual(Object.entries(found).filter(([, f]) => f.length), []);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }
  }
});

test('tab roles and states follow every kind of change', async (t) => {
  const { page, errors } = await openPage(browser.context);
  t.after(() => page.close());
  const names = await tabNames(page);
  const [first, second] = names;
  const last = names[names.length - 1];
  const cases = [
    // [what, action, selected tab, menu open]
    ['at load', async () => {}, first, false],
    ['a tab click', () => page.click(`.tab[data-tab="${last}"]`), last, false],
    ['an arrow key', () => page.keyboard.press('ArrowRight'), first, false],
    ['a fragment edited by hand', () => setHash(page, second), second, false],
    ['HT.open', () => page.evaluate((n) => HT.open(n), last), last, false],
    ['the Download button', () => page.click('#dlBtn'), last, true],
    ['the Download button again', () => page.click('#dlBtn'), last, false],
    ['a click elsewhere with the menu open', async () => { await page.click('#dlBtn'); await page.click('h1'); }, last, false],
    ['the offline item', async () => {
      await page.click('#dlBtn');
      await Promise.all([page.waitForEvent('download'), page.click('#dlOffline')]);
    }, last, false],
  ];
  for (const [what, act, open, menuOpen] of cases) {
    await t.test(what, async () => {
      await act();
      assert.deepEqual(await page.evaluate(ariaState), expectedAria(names, open, menuOpen));
    });
  }

  await t.test('a deep link at load', async () => {
    for (const name of names) {
      const { page: linked } = await openPage(browser.context, `#${name}`);
      assert.deepEqual(await linked.evaluate(ariaState), expectedAria(names, name), name);
      await linked.close();
    }
  });
  assert.deepEqual(errors, []);
});

test('the keyboard in the tab bar', async (t) => {
  const { page } = await openPage(browser.context);
  t.after(() => page.close());
  const names = await tabNames(page);
  const n = names.length;
  const cases = [
    // [from, key, to]
    [0, 'ArrowRight', 1],
    [1, 'ArrowLeft', 0],
    [0, 'ArrowLeft', n - 1],
    [n - 1, 'ArrowRight', 0],
    [2, 'Home', 0],
    [1, 'End', n - 1],
  ];
  for (const [from, key, to] of cases) {
    await t.test(`${key} from ${names[from]} selects ${names[to]} as a click would`, async () => {
      await page.click(`.tab[data-tab="${names[from]}"]`);
      await page.setViewportSize({ width: 800, height: 500 });
      await page.evaluate(() => scrollTo(0, 700));
      const history = await page.evaluate(() => history.length);
      await page.keyboard.press(key);
      const s = await page.evaluate(() => ({
        on: [...document.querySelectorAll('.tab.on')].map((b) => b.dataset.tab),
        focused: document.activeElement.dataset.tab,
        hash: location.hash,
        history: history.length,
        scrollY,
      }));
      assert.deepEqual(s, { on: [names[to]], focused: names[to], hash: `#${names[to]}`, history, scrollY: 0 });
    });
  }

  await t.test('other keys leave the tab alone', async () => {
    await page.click(`.tab[data-tab="${names[1]}"]`);
    for (const key of ['ArrowDown', 'ArrowUp', 'a']) await page.keyboard.press(key);
    assert.deepEqual(await page.$$eval('.tab.on', (tabs) => tabs.map((b) => b.dataset.tab)), [names[1]]);
  });

  await t.test('Tab reaches only the selected tab, then the Download button', async () => {
    const { page: linked } = await openPage(browser.context, `#${names[2]}`);
    await linked.keyboard.press('Tab');
    const firstStop = await linked.evaluate(() => document.activeElement.dataset.tab);
    await linked.keyboard.press('Tab');
    assert.deepEqual([firstStop, await linked.evaluate(() => document.activeElement.id)], [names[2], 'dlBtn']);
    await linked.keyboard.press('Shift+Tab');
    assert.equal(await linked.evaluate(() => document.activeElement.dataset.tab), names[2]);
    await linked.close();
  });

  await t.test('Escape leaves the Download menu open, as before', async () => {
    await page.click('#dlBtn');
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('#dlMenu', (m) => m.hidden), false);
    assert.equal(await page.$eval('#dlBtn', (b) => b.getAttribute('aria-expanded')), 'true');
  });
});
