'use strict';
// The Balancer tab: typed equations balanced, counted, explained and checked,
// in a real browser with the page opened by file:// as the launcher opens it.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { browserPerFile, openPage, saveOffline } = require('../lib/browser');

const BOXES = ['eqMsg', 'eqCheck', 'eqBal', 'eqAtoms', 'eqOx', 'eqHalf'];
const EMPTY = Object.fromEntries(BOXES.map((id) => [id, '']));
const cf = (k) => `<b class="cf">${k}</b>`;
const ARR = ' <span class="arr">→</span> ';

// Every container's text, and the atom table as [label, left, right, mark] rows.
const read = (page) => page.evaluate((ids) => ({
  text: Object.fromEntries(ids.map((id) => [id, document.getElementById(id).textContent])),
  // The balanced equation's own element (it carries the text to copy), else the container; the
  // spans naming each species are taken off (their titles are read on their own).
  bal: (() => {
    const el = (document.querySelector('#eqBal .eqline') || document.getElementById('eqBal')).cloneNode(true);
    el.querySelectorAll('span[title]').forEach((s) => s.replaceWith(...s.childNodes));
    return el.innerHTML;
  })(),
  titles: [...document.querySelectorAll('#eqBal .eqline span[title]')].map((s) => s.title),
  atoms: [...document.querySelectorAll('#eqAtoms tr')].slice(1).map((tr) => [...tr.cells].map((c) => c.textContent)),
}), BOXES);

// Types the text as one input event, as a paste does.
async function type(page, text) {
  await page.fill('#eqIn', text);
  return read(page);
}

// Atoms and charge of a rendered equation's sides, counted from its markup alone.
const countSides = (page, sel) => page.$eval(sel, (el) => {
  const side = (html) => {
    const tot = {};
    for (const term of html.split(' + ')) {
      const t = document.createElement('span');
      t.innerHTML = term;
      const k = Number(t.querySelector('.cf')?.textContent || 1);
      t.querySelector('.cf')?.remove();
      const sup = t.querySelector('sup')?.textContent || '';
      t.querySelector('sup')?.remove();
      for (const [, sym, n] of t.textContent.matchAll(/([A-Z][a-z]?)(\d*)/g)) tot[sym] = (tot[sym] || 0) + k * Number(n || 1);
      const q = sup ? Number(sup.slice(0, -1) || 1) * (sup.endsWith('+') ? 1 : -1) : 0;
      tot.charge = (tot.charge || 0) + k * q;
    }
    return tot;
  };
  // The equation's own element, where it carries its text for copying.
  return (el.querySelector('[data-text]') || el).innerHTML.split(' → ').map(side);
});

const browser = browserPerFile();

test('equation workbench', async (t) => {
  const { context } = browser;
  const { page, errors } = await openPage(context, '#balance');

  await t.test('the deep link opens the tab, with the box labelled and acidic chosen', async () => {
    assert.equal(await page.$eval('.tab.on', (b) => b.dataset.tab), 'balance');
    assert.equal(await page.isVisible('#pane-balance .sec #eqIn'), true);
    assert.equal(await page.$eval('label[for=eqIn]', (l) => l.textContent), 'Equation');
    assert.deepEqual(await page.$$eval('[name=medium]', (rs) => rs.map((r) => [r.value, r.checked])),
      [['acidic', true], ['basic', false]]);
    assert.deepEqual((await read(page)).text, EMPTY);
  });

  const textbook = [ // typed, balanced markup, atom rows
    ['H2 + O2 -> H2O', `${cf(2)}H<sub>2</sub> + O<sub>2</sub>${ARR}${cf(2)}H<sub>2</sub>O`, [['H', '4', '4'], ['O', '2', '2']]],
    ['Fe + O2 = Fe2O3', `${cf(4)}Fe + ${cf(3)}O<sub>2</sub>${ARR}${cf(2)}Fe<sub>2</sub>O<sub>3</sub>`, [['Fe', '4', '4'], ['O', '6', '6']]],
    ['C3H8+O2->CO2+H2O',
      `C<sub>3</sub>H<sub>8</sub> + ${cf(5)}O<sub>2</sub>${ARR}${cf(3)}CO<sub>2</sub> + ${cf(4)}H<sub>2</sub>O`,
      [['C', '3', '3'], ['H', '8', '8'], ['O', '10', '10']]],
    ['KMnO4 + HCl -> KCl + MnCl2 + H2O + Cl2',
      `${cf(2)}KMnO<sub>4</sub> + ${cf(16)}HCl${ARR}${cf(2)}KCl + ${cf(2)}MnCl<sub>2</sub> + ${cf(8)}H<sub>2</sub>O + ${cf(5)}Cl<sub>2</sub>`,
      [['K', '2', '2'], ['Mn', '2', '2'], ['O', '8', '8'], ['H', '16', '16'], ['Cl', '16', '16']]],
    ['Fe3+ + e- → Fe2+', `Fe<sup>3+</sup> + e<sup>−</sup>${ARR}Fe<sup>2+</sup>`, [['Fe', '1', '1'], ['charge', '+2', '+2']]],
    ['CuSO4.5H2O(s) -> CuSO4(s) + H2O(g)',
      `CuSO<sub>4</sub>·5H<sub>2</sub>O<span class="st">(s)</span>${ARR}CuSO<sub>4</sub><span class="st">(s)</span> + ${cf(5)}H<sub>2</sub>O<span class="st">(g)</span>`,
      [['Cu', '1', '1'], ['S', '1', '1'], ['O', '9', '9'], ['H', '10', '10']]],
  ];
  await t.test('textbook equations are balanced and counted', async () => {
    for (const [typed, bal, rows] of textbook) {
      const r = await type(page, typed);
      assert.equal(r.bal, bal, typed);
      assert.ok(r.titles.length > 0, `${typed}: species named by their titles`);
      assert.deepEqual(r.atoms, rows.map((row) => [...row, '✓ yes']), typed);
      assert.equal(r.text.eqMsg + r.text.eqCheck, '', typed);
    }
  });

  const messages = [ // typed, message, whether the oxidation numbers still show
    ['Xx -> H2', 'Unknown element "Xx"', false],
    ['H2 + ^2+ -> H2', 'Empty formula', false],
    ['Ca(OH2 -> CaO + H2O', 'Unbalanced brackets', false],
    ['H2 + O2', 'Use an arrow (->) between reactants and products.', false],
    ['-> H2O', 'Both sides need at least one substance.', false],
    ['H2O -> H2O', 'The same substances are on both sides — nothing reacts.', false],
    ['He + H2 + O2 -> H2O', 'He appears only on the left side, so the equation cannot be balanced. Check the formulas.', true],
    ['NaOH + HCl -> NaCl + H2O + Cl2', 'This cannot be balanced with all substances on the sides given'
      + ' (a substance may be on the wrong side, or not take part).', true],
    ['H2 + O2 -> H2O + H2O2', 'This has 2 independent balanced forms: it mixes separate reactions.', true],
  ];
  await t.test('every kind of message, and nothing balanced beside it', async () => {
    for (const [typed, msg, ox] of messages) {
      const r = await type(page, typed);
      assert.equal(r.text.eqMsg, msg, typed);
      assert.deepEqual([r.text.eqBal, r.text.eqAtoms, r.text.eqCheck], ['', '', ''], typed);
      assert.equal(r.text.eqOx !== '', ox, typed);
      if (!ox) assert.equal(r.text.eqHalf, '', typed);
    }
  });

  await t.test('an empty or blank box shows nothing at all', async () => {
    for (const typed of ['', '   ']) {
      await type(page, 'Xx -> H2');
      assert.deepEqual((await type(page, typed)).text, EMPTY, JSON.stringify(typed));
    }
  });

  await t.test('oxidation numbers of each distinct species, changes marked, reasons behind a disclosure', async () => {
    await type(page, 'MnO4- + Fe2+ + H+ + Fe2+ -> Mn2+ + Fe3+ + H2O');
    const items = await page.$$eval('#eqOx > ul > li', (lis) => lis.map((li) => [
      li.firstChild.textContent === '' ? '' : li.childNodes[0].textContent + li.childNodes[1].textContent,
      [...li.querySelectorAll('em')].map((e) => e.textContent),
      li.querySelector('details').open, li.querySelectorAll('details li').length > 0,
    ]));
    assert.deepEqual(items.map(([, em, open, why]) => [em, open, why]), [
      [['(reduced)'], false, true], [['(oxidised)'], false, true], [[], false, true],
      [['(reduced)'], false, true], [['(oxidised)'], false, true], [[], false, true],
    ]);
    const text = await page.$eval('#eqOx', (el) => el.innerText);
    assert.match(text, /MnO4−, manganate\(VII\) ion: O −2, Mn \+7 \(reduced\)/);
    assert.match(text, /Fe3\+, iron\(III\) ion: Fe \+3 \(oxidised\)/);
    await type(page, 'Cl2 -> Cl- + ClO3-');
    assert.match(await page.$eval('#eqOx', (el) => el.innerText), /Cl2, chlorine: Cl 0 \(oxidised and reduced\)/);
  });

  await t.test('a redox in acidic and in basic solution: titled steps and a result that balances', async () => {
    await type(page, 'MnO4- + I- -> MnO2 + I2');
    for (const [medium, last] of [['basic', 'Convert to basic solution'], ['acidic', 'Add the half-reactions and cancel']]) {
      await page.check(`[name=medium][value=${medium}]`);
      const steps = await page.$$eval('#eqHalf h4', (hs) => hs.map((h) => h.textContent));
      assert.deepEqual(steps.slice(0, 5), ['Assign oxidation numbers and find what changes', 'Oxidation half-reaction',
        'Reduction half-reaction', 'Make the electrons equal', 'Add the half-reactions and cancel'], medium);
      assert.equal(steps.at(-1), last, medium);
      assert.equal(await page.$$eval('#eqHalf ol', (ls) => ls.length), 2, `${medium}: the halves as lists`);
      const [left, right] = await countSides(page, '#eqHalf .eqbig');
      assert.deepEqual(left, right, `${medium}: atoms and charge agree`);
      assert.equal('OH' in left || 'OH' in right, false);
      assert.equal(await page.$eval('#eqHalf .eqbig', (e) => e.textContent.includes('OH')), medium === 'basic');
    }
    await type(page, 'CaCO3 -> CaO + CO2');
    assert.equal((await read(page)).text.eqHalf, '', 'no element changes: nothing to show');
    const r = await type(page, 'Fe + O2 -> Fe2O3');
    assert.equal(r.text.eqHalf, 'The element oxidised (Fe) and the element reduced (O) are in one substance, Fe2O3,'
      + ' so the half-reaction method cannot split this into one oxidation and one reduction.'
      + ' The balanced equation above is complete.');
  });

  await t.test('rendered charges copied back in read as typed ones (minus sign and en dash)', async () => {
    await type(page, 'MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O');
    const copied = await page.$eval('#eqBal', (e) => e.textContent);
    assert.match(copied, /MnO4− \+ 5Fe2\+/);
    const r = await type(page, copied);
    assert.equal(r.text.eqCheck, 'Balanced.');
    assert.equal(r.text.eqMsg, '');
    assert.equal((await type(page, 'Cl2 + OH– -> Cl– + ClO3– + H2O')).text.eqMsg, '');
    assert.equal((await type(page, 'Cl2 + OH– -> Cl– + ClO3– + H2O')).atoms.at(-1)[0], 'charge');
  });

  const verdicts = [ // typed, verdict, rows that differ
    ['2H2 + O2 -> 2H2O', 'Balanced.', []],
    ['4H2 + 2O2 -> 4H2O', 'Balanced, but every coefficient can be divided by 2.', []],
    ['H2 + O2 -> 2H2O', 'Not balanced: H', ['H']],
    ['2 Fe + O2 -> Fe2O3', 'Not balanced: O', ['O']],
    ['Fe3+ + Zn -> Fe2+ + Zn2+', '', []],
    ['2Fe3+ + Zn -> 2Fe2+ + Zn2+', 'Balanced.', []],
    ['Fe3+ + 2Zn -> Fe2+ + Zn2+', 'Not balanced: Zn, charge', ['Zn', 'charge']],
  ];
  await t.test('typed coefficients are judged, the answer kept behind a disclosure', async () => {
    for (const [typed, verdict, off] of verdicts) {
      const r = await type(page, typed);
      assert.equal(r.text.eqCheck, verdict, typed);
      if (!verdict) continue;
      assert.deepEqual(r.atoms.filter((row) => row[3] === '✗ no').map((row) => row[0]), off, typed);
      assert.equal(await page.$eval('#eqBal summary', (s) => s.textContent), 'Show the answer', typed);
      assert.equal(await page.isVisible('#eqBal .cf'), false, `${typed}: answer hidden`);
    }
    await type(page, 'H2 + O2 -> 2H2O');
    await page.click('#eqBal summary');
    assert.equal(await page.$eval('#eqBal details', (d) => d.textContent), 'Show the answer2H2 + O2 → 2H2O');
    await page.type('#eqIn', ' ');
    assert.equal(await page.$eval('#eqBal details', (d) => d.open), true, 'an opened answer stays open while typing');
  });

  const hostile = [
    '<img src=x onerror="window.__hit=1"> -> H2',
    'H2 + O2 -> H2O<script>window.__hit=1</script>',
    '"><svg onload="window.__hit=1"> + H2 -> H2O',
    'H2 + O2 -> H2O + &lt;b&gt;',
    'Fe2+ -> Fe3+ <iframe srcdoc="x">',
    'H2 + O2 -> H2O"\'><b>bold</b>',
  ];
  await t.test('hostile input never runs script or adds elements', async () => {
    const outside = () => [...document.querySelectorAll('*')]
      .filter((e) => !e.closest('#eqRead, #eqMsg, #eqHint, #eqCheck, #eqBal, #eqPpt, #eqIonic, #eqMass, #eqMoles, #eqAtoms, #eqOx, #eqHalf')).length;
    const before = await page.evaluate(outside);
    for (const typed of hostile) {
      const r = await type(page, typed);
      assert.ok(r.text.eqMsg.length > 0, typed);
      const tags = await page.$$eval('#pane-balance :is(img, script, svg, iframe, b:not(.cf))', (es) => es.length);
      assert.equal(tags, 0, typed);
    }
    assert.equal(await page.evaluate(outside), before);
    assert.equal(await page.evaluate(() => window.__hit), undefined);
    assert.equal((await type(page, hostile[0])).text.eqMsg, 'Unexpected "<" in <imgsrc');
  });

  await t.test('the example buttons, each labelled with its kind, fill the box and lead somewhere useful', async () => {
    const examples = await page.$$eval('#eqEx button', (bs) => bs.map((b) => [b.querySelector('.exk').textContent, b.querySelector('.exq').textContent]));
    assert.deepEqual(examples.map(([kind]) => kind),
      ['Redox', 'Decomposition', 'Combustion', 'Half-equation', 'Skeleton, basic', 'Masses', 'Two reactions']);
    const seen = [];
    for (const [i, [, eq]] of examples.entries()) {
      await page.click(`#eqEx button >> nth=${i}`);
      const r = await read(page);
      assert.equal(await page.inputValue('#eqIn'), eq);
      seen.push([r.text.eqBal !== '', r.text.eqMsg !== '', await page.$eval('[name=medium]:checked', (m) => m.value)]);
    }
    // the last has two independent forms: the message stays, with its next step
    assert.deepEqual(seen.map(([bal, msg]) => [bal, msg]), [[true, false], [true, false], [true, false], [true, false], [true, false], [true, false], [false, true]]);
    assert.equal(seen[4][2], 'basic', 'the basic skeleton chooses basic solution');
    assert.equal(await page.$eval('#eqHint', (e) => e.textContent), 'Write each reaction separately.');
    await page.check('[name=medium][value=acidic]');
  });

  await t.test('keyboard: every control in order by Tab, one polite live region', async () => {
    await page.focus('#eqIn');
    const order = [];
    const buttons = await page.$$eval('#eqEx button', (bs) => bs.length);
    for (let i = 0; i <= buttons; i++) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.textContent || document.activeElement.value));
    }
    assert.deepEqual(order, [...await page.$$eval('#eqEx button', (bs) => bs.map((b) => b.textContent)), 'acidic']);
    const live = await page.$$eval('#pane-balance [aria-live]', (es) => es.map((e) => [e.id, e.getAttribute('aria-live')]));
    assert.deepEqual(live, [['eqSay', 'polite']]);
  });

  await t.test('on a 320 px phone the results need no sideways scroll, in their card or the page', async () => {
    await page.setViewportSize({ width: 320, height: 700 });
    await type(page, '2MnO4- + I- + H2O -> MnO2 + I2 + OH-');
    await page.click('#eqOx summary');
    const widths = await page.$eval('#pane-balance .sec', (sec) => [sec.scrollWidth, sec.clientWidth,
      document.documentElement.scrollWidth, innerWidth]);
    assert.ok(widths[0] <= widths[1], `card ${widths}`);
    assert.ok(widths[2] <= widths[3], `page ${widths}`);
    await page.setViewportSize({ width: 1280, height: 720 });
  });

  await t.test('no page errors along the way', () => assert.deepEqual(errors, []));
});

test('opening from the catalogue and from the offline copy', async (t) => {
  const { context } = browser;
  const { page, errors } = await openPage(context);

  await t.test('a click on an equation cell opens the workbench with that equation', async () => {
    await page.fill('#fq', 'limestone');
    const cell = page.locator('#tbl td.eqc').first();
    await cell.hover();
    assert.equal(await cell.evaluate((c) => getComputedStyle(c).cursor), 'pointer');
    await page.evaluate(() => window.scrollTo(0, 200));
    await cell.click();
    assert.equal(await page.$eval('.tab.on', (b) => b.dataset.tab), 'balance');
    assert.equal(await page.evaluate(() => location.hash), '#balance');
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    assert.equal(await page.inputValue('#eqIn'), 'CaCO3 -> CaO + CO2');
    assert.equal(await page.$eval('#eqBal', (e) => e.textContent), 'CaCO3 → CaO + CO2');
  });

  await t.test('a written coefficient of the catalogue is checked, and no decomposition opens nothing', async () => {
    await page.click('.tab[data-tab=table]');
    await page.fill('#fq', 'potassium nitrate');
    await page.click('#tbl td.eqc');
    assert.equal(await page.$eval('#eqCheck', (e) => e.textContent), 'Balanced.');
    await page.click('.tab[data-tab=table]');
    await page.fill('#fq', 'sodium / potassium carbonate');
    await page.click('#tbl td.eqc');
    assert.equal(await page.$eval('.tab.on', (b) => b.dataset.tab), 'table');
    assert.equal(await page.$eval('#tbl td.eqc', (c) => getComputedStyle(c).cursor), 'auto');
  });

  await t.test('the offline copy carries a working workbench', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quiventa-offline-'));
    t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
    const { file } = await saveOffline(page, dir);
    const copy = await openPage(context, '#balance', pathToFileURL(file).href);
    assert.equal(await copy.page.isVisible('#eqIn'), true);
    await copy.page.fill('#eqIn', 'Fe + O2 -> Fe2O3');
    assert.equal(await copy.page.$eval('#eqBal', (e) => e.textContent), '4Fe + 3O2 → 2Fe2O3');
    assert.deepEqual(copy.errors, []);
  });

  await t.test('no page errors along the way', () => assert.deepEqual(errors, []));
});
