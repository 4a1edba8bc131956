'use strict';
// Dark mode: with a dark system preference every tab turns dark, all text,
// equations and quiz marks included, reads at 4.5:1 or better, and control
// outlines stand out at 3:1 or better against what they sit on.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { browserPerFile, openPage, tabNames } = require('../lib/browser');

// Runs in the page: every visible text's colour against what lies behind it, every
// control outline against its surroundings, and any background still light.
function darkReport() {
  const rgba = (s) => {
    const [r, g, b, a = 1] = s.match(/[\d.]+/g).map(Number);
    return [r, g, b, a];
  };
  const over = (fg, bg) => fg.slice(0, 3).map((c, i) => c * fg[3] + bg[i] * (1 - fg[3]));
  const lum = (c) => {
    const [r, g, b] = c.map((v) => { const s = v / 255; return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (a, b) => { const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x); return (hi + 0.05) / (lo + 0.05); };
  // What shows behind an element: its own and its ancestors' fills, laid over each other.
  const behind = (el) => {
    const fills = [];
    for (let e = el; e; e = e.parentElement) {
      const c = rgba(getComputedStyle(e).backgroundColor);
      if (c[3] > 0) fills.push(c);
      if (c[3] === 1) break;
    }
    return fills.reverse().reduce((bg, c) => over(c, bg), [255, 255, 255]);
  };
  const opacity = (el) => { let o = 1; for (let e = el; e; e = e.parentElement) o *= Number(getComputedStyle(e).opacity); return o; };
  const name = (el, extra = '') => `${el.tagName}${el.id ? '#' + el.id : ''}.${el.className}${extra} "${el.textContent.trim().slice(0, 30)}"`;

  const text = [];
  const outlines = [];
  for (const el of document.querySelectorAll('body *')) {
    if (!el.checkVisibility() || el.closest('script, style')) continue;
    const cs = getComputedStyle(el);
    const bg = behind(el);
    if ([...el.childNodes].some((n) => n.nodeType === 3 && n.data.trim())) {
      const fg = rgba(cs.color);
      fg[3] *= opacity(el);
      text.push({ what: name(el), ratio: ratio(over(fg, bg), bg) });
    }
    const mark = getComputedStyle(el, '::after');
    if (mark.content !== 'none' && mark.content !== 'normal') {
      text.push({ what: name(el, '::after'), ratio: ratio(over(rgba(mark.color), bg), bg) });
    }
    if (el.matches('input, select, textarea, button') && parseFloat(cs.borderTopWidth) > 0) {
      const around = behind(el.parentElement);
      const edge = over(rgba(cs.borderTopColor), around);
      outlines.push({ what: name(el), ratio: Math.max(ratio(edge, around), ratio(edge, bg)) });
    }
  }
  const light = [...document.querySelectorAll('body, body *')]
    .filter((el) => el.checkVisibility() && !el.matches('.btn.pri'))
    .filter((el) => { const c = rgba(getComputedStyle(el).backgroundColor); return c[3] > 0 && lum(c.slice(0, 3)) > 0.4; })
    .map((el) => name(el));
  return { text, outlines, light, page: lum(behind(document.body)) };
}

// Parts whose colours were set for the dark theme, so each check must have reached them.
const MUST_SEE = {
  table: ['B.cf', '"→Δ"', 'TD. "Carbonates"'],
  'quiz, answered wrongly': ['.qo ok::after', '.qo bad::after', 'P.badt'],
};

const browser = browserPerFile();

test('dark mode on every tab', async (t) => {
  const { page, errors } = await openPage(browser.context);
  t.after(() => page.close());
  await page.emulateMedia({ colorScheme: 'dark' });
  const names = await tabNames(page);
  // The quiz is seen after a wrong answer: a right mark, a wrong mark and the wrong-answer feedback.
  const states = names.map((n) => [n, () => page.click(`.tab[data-tab="${n}"]`)]);
  states.push(['quiz, answered wrongly', async () => {
    await page.click('.tab[data-tab="quiz"]');
    await page.click('#quizNew');
    // The last option of a nitrate question is never right, and every quiz has three.
    for (;;) {
      await page.locator('#quizBody .qo').nth(3).click();
      if (await page.$('#quizBody .qo.bad')) break;
      await page.click('#quizBody .qfb > button');
    }
  }]);
  states.push(['the open Download menu', () => page.click('#dlBtn')]);
  for (const width of [1280, 390]) {
    for (const [what, show] of states) {
      await t.test(`${width}px, ${what}`, async () => {
        await page.setViewportSize({ width, height: 800 });
        await page.evaluate(() => document.body.click());
        await show();
        const r = await page.evaluate(darkReport);
        assert.ok(r.page < 0.05, 'a dark page');
        assert.deepEqual(r.light, [], 'no light fills left');
        assert.deepEqual(r.text.filter((x) => x.ratio < 4.5), [], 'text at 4.5:1');
        for (const part of MUST_SEE[what] || []) assert.ok(r.text.some((x) => x.what.includes(part)), `${part} was checked`);
        assert.deepEqual(r.outlines.filter((x) => x.ratio < 3), [], 'outlines at 3:1');
      });
    }
  }
  assert.deepEqual(errors, []);
});

test('the light theme keeps its colours', async () => {
  const { page } = await openPage(browser.context);
  await page.emulateMedia({ colorScheme: 'light' });
  const colours = await page.evaluate(() => {
    const c = (sel, prop) => getComputedStyle(document.querySelector(sel))[prop];
    return [c('body', 'backgroundColor'), c('header.top', 'backgroundColor'), c('.sec', 'backgroundColor'), c('.cf', 'color'), c('tr.grp td', 'backgroundColor')];
  });
  assert.deepEqual(colours, ['rgb(247, 248, 251)', 'rgb(255, 255, 255)', 'rgb(255, 255, 255)', 'rgb(31, 79, 209)', 'rgb(238, 244, 255)']);
  await page.close();
});
