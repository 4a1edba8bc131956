'use strict';
// The page shell as a reader sees it: the state the markup loads in, the hover
// behaviour of the selected tab and the primary button, and the header and
// table layout across the narrow, middle and wide viewport widths.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { browserPerFile, openPage, PAGE_URL } = require('../lib/browser');

const PRI = 'rgb(31, 79, 209)';
const PRI2 = 'rgb(232, 238, 252)';
const BG = 'rgb(247, 248, 251)';
const HOVER_BORDER = 'rgb(197, 204, 216)';
const INK = 'rgb(29, 35, 48)';
const LINE = 'rgb(227, 231, 238)';

// What is displayed: panes shown, tabs marked `on`, whether the menu shows.
function loadState() {
  return {
    panes: [...document.querySelectorAll('.pane')].filter((p) => p.checkVisibility()).map((p) => p.id),
    on: [...document.querySelectorAll('.tab.on')].map((b) => b.dataset.tab),
    menuShown: document.querySelector('#dlMenu').checkVisibility(),
  };
}
const LOAD_STATE = { panes: ['pane-table'], on: ['table'], menuShown: false };

// Boxes of the header's three parts, the heading's span and every tab.
function headerBoxes() {
  const box = (el) => {
    const r = el.getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, mid: (r.top + r.bottom) / 2, width: r.width };
  };
  const nav = document.querySelector('nav.tabs');
  const wrap = document.querySelector('.hwrap');
  const cs = getComputedStyle(wrap);
  return {
    h1: box(document.querySelector('.hwrap h1')),
    spanShown: document.querySelector('.hwrap h1 span').checkVisibility(),
    nav: box(nav),
    dl: box(document.querySelector('#dlBtn')),
    tabs: [...document.querySelectorAll('.tab')].map(box),
    wrapInner: wrap.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight),
    navScrolls: nav.scrollWidth > nav.clientWidth,
  };
}

// One browser for the whole file; each group opens its own tabs in it.
const browser = browserPerFile();

test('load state', async (t) => {

  await t.test('the markup alone shows the first pane and tab, and no menu', async () => {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Emulation.setScriptExecutionDisabled', { value: true });
    await page.goto(PAGE_URL);
    assert.equal(await page.evaluate(() => typeof window.__SRC__), 'undefined', 'scripts stayed off');
    assert.deepEqual(await page.evaluate(loadState), LOAD_STATE);
    await page.close();
  });

  await t.test('the scripts keep that state when the address names no tab', async () => {
    const { page, errors } = await openPage(browser.context);
    assert.deepEqual(await page.evaluate(loadState), LOAD_STATE);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

test('hover', async (t) => {
  const { page } = await openPage(browser.context);
  t.after(() => page.close());
  const colours = (sel) => page.$eval(sel, (el) => {
    const cs = getComputedStyle(el);
    return { bg: cs.backgroundColor, color: cs.color, border: cs.borderTopColor };
  });

  await t.test('a plain tab takes the hover fill, the selected tab keeps its colours', async () => {
    await page.hover('.tab[data-tab="gases"]');
    assert.equal((await colours('.tab[data-tab="gases"]')).bg, BG);
    await page.hover('.tab.on');
    const on = await colours('.tab.on');
    assert.deepEqual([on.bg, on.color], [PRI2, PRI]);
  });

  await t.test('a plain button takes the hover border, the primary Download button keeps its own', async () => {
    await page.evaluate(() => document.querySelector('#pane-table .sec')
      .insertAdjacentHTML('beforeend', '<button class="btn" id="plainBtn">Plain</button>'));
    await page.hover('#plainBtn');
    assert.equal((await colours('#plainBtn')).border, HOVER_BORDER);
    await page.hover('#dlBtn');
    const dl = await colours('#dlBtn');
    assert.deepEqual([dl.border, dl.bg, dl.color], [PRI, PRI, 'rgb(255, 255, 255)']);
  });
});

test('quiz and heating table styling', async (t) => {
  const { page } = await openPage(browser.context, '#quiz');
  t.after(() => page.close());
  const style = (sel) => page.$eval(sel, (el) => {
    const cs = getComputedStyle(el);
    return { bg: cs.backgroundColor, color: cs.color, border: cs.borderTopColor, cursor: cs.cursor };
  });

  await t.test('the quiz title is 19px over a 10px margin, the question heading 16px in the primary colour', async () => {
    assert.deepEqual(await page.$eval('#pane-quiz h2', (h) => [getComputedStyle(h).fontSize, getComputedStyle(h).marginBottom]), ['19px', '10px']);
    assert.deepEqual(await page.$eval('h3.qq', (h) => [getComputedStyle(h).fontSize, getComputedStyle(h).color]), ['16px', PRI]);
  });

  await t.test('an open option takes the hover border; answered, options keep ink and default cursor and take none', async () => {
    await page.hover('.qo');
    assert.equal((await style('.qo:hover')).border, PRI);
    // Answer until one answer is wrong, so a right, a wrong and a plain option all show.
    for (let i = 0; i < 30 && !(await page.$('.qo.bad')); i++) {
      await page.click('#quizNew');
      await page.click('.qo');
    }
    const plain = '.qo:not(.ok):not(.bad)';
    await page.hover(plain);
    assert.deepEqual(await style(plain), { bg: 'rgb(255, 255, 255)', color: INK, border: LINE, cursor: 'default' });
    assert.deepEqual(await style('.qo.ok'), { bg: 'rgb(227, 246, 232)', color: INK, border: 'rgb(30, 122, 67)', cursor: 'default' });
    assert.deepEqual(await style('.qo.bad'), { bg: 'rgb(253, 232, 230)', color: INK, border: 'rgb(179, 38, 30)', cursor: 'default' });
  });

  await t.test('group rows show a line-coloured frame over a pale blue, bold, primary-coloured cell', async () => {
    await page.click('.tab[data-tab="table"]');
    assert.equal((await style('#tbl tr.grp')).border, LINE);
    const cell = await page.$eval('#tbl tr.grp td', (td) => [getComputedStyle(td).backgroundColor, getComputedStyle(td).color, getComputedStyle(td).fontWeight]);
    assert.deepEqual(cell, ['rgb(238, 244, 255)', PRI, '700']);
  });
});

test('layout by viewport width', async (t) => {
  const { page } = await openPage(browser.context);
  t.after(() => page.close());
  const at = async (width) => {
    await page.setViewportSize({ width, height: 800 });
    return page.evaluate(headerBoxes);
  };

  await t.test('up to 600px the heading loses its span and the tabs take a row of their own', async () => {
    for (const width of [600, 480]) {
      const b = await at(width);
      assert.equal(b.spanShown, false, `${width}px`);
      assert.ok(b.nav.top >= b.h1.bottom && b.nav.top >= b.dl.bottom, `${width}px: tab bar below heading and Download`);
      assert.ok(Math.abs(b.h1.mid - b.dl.mid) < 2, `${width}px: heading and Download share the first row`);
      assert.ok(Math.abs(b.nav.width - b.wrapInner) < 1, `${width}px: tab bar spans the header`);
      assert.ok(b.tabs.every((tab) => tab.top === b.tabs[0].top), `${width}px: tabs never wrap`);
    }
    assert.equal((await at(601)).spanShown, true, 'the span is back above 600px');
  });

  await t.test('on a narrow phone the tab bar scrolls sideways instead of wrapping', async () => {
    const b = await at(320);
    assert.ok(b.navScrolls);
    assert.ok(b.tabs.every((tab) => tab.top === b.tabs[0].top));
    const scrolled = await page.$eval('nav.tabs', (nav) => { nav.scrollLeft = 500; return nav.scrollLeft; });
    assert.ok(scrolled > 0);
    assert.equal(await page.evaluate(() => scrollX), 0, 'the page itself does not scroll sideways');
  });

  await t.test('from 1000px heading, tabs and Download share one row', async () => {
    for (const width of [1000, 1400]) {
      const b = await at(width);
      assert.equal(b.spanShown, true);
      assert.ok(Math.abs(b.h1.mid - b.nav.mid) < 2 && Math.abs(b.nav.mid - b.dl.mid) < 2, `${width}px`);
      assert.ok(b.h1.right <= b.nav.left && b.nav.right <= b.dl.left, `${width}px: in that order`);
    }
  });

  await t.test('from 1000px a tab bar too long for the row scrolls within it instead of wrapping', async () => {
    // Twice the tabs: more than the row holds beside the heading and Download.
    await page.$eval('nav.tabs', (nav) => {
      for (const tab of [...nav.children]) nav.append(Object.assign(tab.cloneNode(true), { className: 'tab extra' }));
    });
    const b = await at(1000);
    assert.ok(Math.abs(b.h1.mid - b.nav.mid) < 2 && Math.abs(b.nav.mid - b.dl.mid) < 2);
    assert.ok(b.navScrolls);
    const narrower = await at(999);
    assert.ok(narrower.nav.top >= narrower.h1.bottom, 'below 1000px the header wraps instead');
    await page.$$eval('.tab.extra', (extra) => extra.forEach((tab) => tab.remove()));
  });

  await t.test('equations may wrap up to 700px, and above that stay on one line and scroll', async () => {
    // A catalogue-style row whose equation is wider than any card at these widths.
    await page.evaluate(() => {
      const eq = Array(5).fill('2Pb(NO3)2 → 2PbO + 4NO2 + O2').join(' ; ');
      document.querySelector('#pane-table .sec').insertAdjacentHTML('beforeend',
        `<table class="kvt" id="fxEq"><tr><td><b>Lead</b></td><td class="eqc"><span>${eq}</span></td><td>x</td></tr></table>`);
    });
    const measure = () => page.evaluate(() => {
      const lines = document.querySelector('#fxEq .eqc span').getClientRects().length;
      const sec = document.querySelector('#pane-table .sec');
      return { wraps: lines > 1, cardScrolls: sec.scrollWidth > sec.clientWidth };
    });
    for (const width of [600, 700]) {
      await page.setViewportSize({ width, height: 800 });
      assert.deepEqual(await measure(), { wraps: true, cardScrolls: false }, `${width}px`);
    }
    for (const width of [701, 1000]) {
      await page.setViewportSize({ width, height: 800 });
      assert.deepEqual(await measure(), { wraps: false, cardScrolls: true }, `${width}px`);
    }
  });
});
