'use strict';
// Reacting quantities as an exam answer, in a real browser: the working and its plain-text copy,
// the conditions gases are measured at, messages tied to their boxes, boxes that stop a pasted
// page, the masses example, and the table as cards on a phone and with a cue where it scrolls.
// Figures are checked against arithmetic done here from IUPAC atomic weights.
const test = require('node:test');
const assert = require('node:assert/strict');
const { browserPerFile, openPage } = require('../lib/browser');

const AXE = require.resolve('axe-core/axe.min.js');
const IUPAC = { H: 1.0080, C: 12.011, O: 15.999, Na: 22.990, Mg: 24.305, Cl: 35.45, Ca: 40.078, Cu: 63.546, S: 32.06 };
const massOf = (atoms) => Object.entries(atoms).reduce((s, [el, n]) => s + n * IUPAC[el], 0);
const CaCO3 = massOf({ Ca: 1, C: 1, O: 3 }), CaO = massOf({ Ca: 1, O: 1 }), CO2 = massOf({ C: 1, O: 2 });
const box = (sp, cls = 'given') => `#eqMoles tr[data-sp="${sp}"] input.${cls}`;
const cell = (page, sp, cls) => page.$eval(`#eqMoles tr[data-sp="${sp}"] .${cls}`, (c) => c.textContent);
const working = (page) => page.$$eval('#eqWork li', (lis) => lis.map((li) => li.textContent.replace(/\u00a0/g, ' ')));

const browser = browserPerFile();

test('the working, the conditions of gases and the boxes', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  await page.setViewportSize({ width: 1280, height: 900 });

  await t.test('no working until a quantity is typed; then one line per step, copied as plain text', async () => {
    await page.fill('#eqIn', 'CaCO3 -> CaO + CO2');
    assert.equal(await page.$('#eqWork'), null);
    await page.fill(box(0), '25.0 g');
    const n = (25 / CaCO3).toPrecision(4);
    const lines = await working(page);
    assert.deepEqual(lines.slice(0, 3), [
      `Amount of CaCO₃ = 25.0 g ÷ ${CaCO3.toFixed(2)} g/mol = ${n} mol`,
      `From the equation, 1 CaCO₃ gives 1 CaO, so amount of CaO = ${n} mol`,
      `Mass of CaO = ${n} mol × ${CaO.toFixed(2)} g/mol = ${((25 / CaCO3) * CaO).toPrecision(3)} g (3 significant figures)`,
    ]);
    await page.evaluate(() => {
      window.__copied = [];
      navigator.clipboard.writeText = (text) => { window.__copied.push(text); return Promise.resolve(); };
    });
    await page.click('#eqWorkBox button.copy');
    const copied = await page.evaluate(() => window.__copied);
    assert.deepEqual(copied, [lines.map((l, i) => `${i + 1}. ${l}`).join('\n')]);
    assert.doesNotMatch(copied[0], /\u00a0|<|&/);
    assert.equal(await page.$eval('#eqWorkBox button.copy', (b) => b.getAttribute('aria-label')), 'Copied');
    await page.fill(box(0), '');
    assert.equal(await page.$('#eqWork'), null);
  });

  await t.test('a product typed beside a reactant is worked out, and says so', async () => {
    await page.fill(box(0), '10.0 g');
    await page.fill(box(1), '5.6 g');
    assert.equal(await page.$eval(box(1), (i) => i.nextElementSibling.textContent),
      'Worked out from the reactants: type it under Actual yield for the percentage yield.');
    assert.equal(await page.$eval(box(1), (i) => i.hasAttribute('aria-invalid')), false);
    assert.equal(await cell(page, 1, 'mass'), ((10 / CaCO3) * CaO).toPrecision(3));
    await page.fill(box(1), '');
    await page.fill(box(1, 'actual'), '6.0 g');
    assert.equal(await cell(page, 1, 'yield'), '107.1 %');
    assert.equal(await page.$eval(box(1, 'actual'), (i) => i.nextElementSibling.textContent), 'A yield over 100% means the product was not pure or not dry.');
    await page.fill(box(1, 'actual'), '');
  });

  await t.test('present and reacting, and the reactant in excess labelled with what is left', async () => {
    await page.fill('#eqIn', 'Mg + 2HCl -> MgCl2 + H2');
    await page.fill(box(0), '5.0 g');
    await page.fill(box(1), '0.20 mol');
    const mg = 5 / IUPAC.Mg;
    assert.equal(await cell(page, 0, 'mol'), `0.10of ${mg.toPrecision(2)} present`);
    assert.equal(await cell(page, 0, 'mass'), `${(0.1 * IUPAC.Mg).toPrecision(2)}of 5.0 present`);
    assert.equal(await page.$eval('#eqMoles tr[data-sp="0"] .tags', (e) => e.textContent),
      `in excess${(mg - 0.1).toPrecision(2)} mol (${((mg - 0.1) * IUPAC.Mg).toPrecision(2)} g) left over`);
    assert.equal(await page.$eval('#eqMoles tr[data-sp="1"] .tags', (e) => e.textContent), 'limiting');
    assert.ok((await working(page)).includes('So HCl runs out first: it is the limiting reactant, and Mg is in excess.'));
  });

  await t.test('a titration: the concentration columns appear, the focus and caret stay in the box', async () => {
    await page.fill('#eqIn', 'HCl + NaOH -> NaCl + H2O');
    await page.fill(box(0), '21.30 cm3 of 0.100 mol/dm3');
    await page.click(box(1));
    await page.keyboard.type('25.0 cm3');
    await page.keyboard.press('ArrowLeft');
    assert.deepEqual(await page.$eval(box(1), (i) => [i === document.activeElement, i.selectionStart]), [true, 7]);
    assert.equal(await cell(page, 1, 'conc'), '0.0852');
    assert.equal(await cell(page, 1, 'concg'), ((0.00213 / 0.025) * massOf({ Na: 1, O: 1, H: 1 })).toPrecision(3));
    assert.deepEqual(await page.$$eval('#eqMoles thead th', (ths) => ths.map((th) => th.textContent)), ['Substance', 'Molar mass (g/mol)',
      'Known quantity', 'Amount (mol)', 'Mass (g)', 'Volume (cm³)', 'Concentration (mol/dm³)', 'Concentration (g/dm³)', 'Actual yield', 'Yield', 'Atom economy']);
    // A concentration typed on a gas: its columns appear with the table rebuilt round the box.
    await page.fill('#eqIn', 'CaCO3 -> CaO + CO2');
    assert.equal(await page.$('#eqMoles th.conc'), null);
    await page.click(box(2));
    await page.keyboard.type('0.1M');
    assert.notEqual(await page.$('#eqMoles th.conc'), null);
    assert.deepEqual(await page.$eval(box(2), (i) => [i === document.activeElement, i.value, i.selectionStart]), [true, '0.1M', 4]);
    await page.fill(box(2), '');
  });

  await t.test('units as the question gives them: the heads say the unit', async () => {
    await page.fill('#eqIn', 'Fe2O3 + 3CO -> 2Fe + 3CO2');
    await page.fill(box(0), '320 t');
    assert.equal(await cell(page, 2, 'mass'), '224');
    assert.equal(await page.$eval('#eqMoles th.mass', (th) => th.textContent), 'Mass (t)');
    assert.equal(await page.$eval('#eqMoles tr[data-sp="2"] .mass', (td) => td.dataset.label), 'Mass (t)');
    await page.fill(box(0), '1.00 kg');
    assert.equal(await page.$eval('#eqMoles th.mass', (th) => th.textContent), 'Mass (kg)');
  });

  await t.test('gases under other conditions: pV = nRT, and water a gas at 120 °C', async () => {
    const labels = await page.$$eval('#molarVol option', (os) => os.map((o) => o.textContent));
    assert.deepEqual(labels, ['24.0 dm³ (room temperature and pressure)', '22.7 dm³ (0 °C, 100 kPa)', '22.4 dm³ (0 °C, 1 atm)', 'Other conditions']);
    assert.equal(await page.isVisible('#gasTemp'), false);
    await page.fill('#eqIn', 'CuSO4.5H2O -> CuSO4 + 5H2O');
    await page.fill(box(0), '2.50 g');
    assert.equal(await page.$('#eqMoles tr[data-sp="2"] .vol'), null, 'water at room temperature has no gas volume');
    await page.selectOption('#molarVol', 'stp');
    assert.equal(await page.$('#eqMoles tr[data-sp="2"] .vol'), null, 'nor at 0 °C');
    await page.selectOption('#molarVol', 'other');
    assert.deepEqual([await page.isVisible('#gasTemp'), await page.isVisible('#gasPres')], [true, true]);
    await page.fill('#gasTemp', '120');
    await page.fill('#gasPres', '100');
    const water = (5 * 2.5) / massOf({ Cu: 1, S: 1, O: 9, H: 10 });
    assert.equal(await cell(page, 2, 'vol'), ((water * 8.314 * 393.15) / 100).toPrecision(3));
    assert.equal(await page.$eval('#molarVol', (s) => s.value), 'other');
    await page.fill('#gasPres', 'lots');
    assert.equal(await page.$eval('#gasPres', (i) => document.getElementById(i.getAttribute('aria-describedby')).textContent),
      'Enter a pressure, e.g. 100 kPa, 101325 Pa or 1 atm.');
    await page.fill('#eqIn', 'CaCO3 -> CaO + CO2');
    assert.deepEqual([await page.$eval('#molarVol', (s) => s.value), await page.inputValue('#gasPres')], ['other', 'lots'], 'kept while the equation changes');
    await page.selectOption('#molarVol', 'stp1');
    assert.equal(await page.isVisible('#gasTemp'), false);
    await page.fill(box(0), '25.0 g');
    assert.equal(await cell(page, 2, 'vol'), ((25 / CaCO3) * 22.4).toPrecision(3));
    assert.ok((await working(page)).some((l) => l.includes('× 22.4 dm³/mol')));
    await page.selectOption('#molarVol', 'rtp');
  });

  await t.test('a refused quantity\'s message is tied to its box', async () => {
    await page.fill('#eqIn', 'CaCO3 -> CaO + CO2');
    for (const [typed, msg] of [['3 dm3', 'Not a gas here: give a mass (g) or an amount (mol).'], ['2,5 x', 'Unknown unit "x": use g, kg, mg, t, mol, dm3 or cm3.']]) {
      await page.fill(box(0), typed);
      const described = await page.$eval(box(0), (i) => document.getElementById(i.getAttribute('aria-describedby'))?.textContent);
      assert.equal(described, msg, typed);
    }
    await page.fill('#eqIn', 'CO2 + 2NaOH -> Na2CO3 + H2O');
    await page.fill(box(0), '25');
    assert.equal(await page.$eval(box(0), (i) => document.getElementById(i.getAttribute('aria-describedby')).textContent), 'Give a unit: g, mol, cm3 or dm3.');
  });

  await t.test('every box has a maxlength, and a pasted megabyte stops at it', async () => {
    const lengths = await page.$$eval('#pane-balance :is(input:not([type]), input[type=text], textarea)', (es) => es.map((e) => [e.id || e.className, e.maxLength]));
    assert.ok(lengths.length >= 6, JSON.stringify(lengths));
    for (const [what, n] of lengths) assert.equal(n, what === 'eqIn' ? 2000 : 100, what);
    const megabyte = '1'.repeat(1 << 20);
    const t0 = Date.now();
    await page.focus(box(1));
    await page.keyboard.insertText(megabyte);
    assert.equal((await page.inputValue(box(1))).length, 100);
    await page.focus('#eqIn');
    await page.keyboard.insertText(megabyte);
    assert.equal((await page.inputValue('#eqIn')).length, 2000);
    assert.equal(await page.textContent('#eqMsg'), 'This is longer than the Balancer takes: at most 30 substances and 1,000 characters.');
    assert.ok(Date.now() - t0 < 5000, `${Date.now() - t0} ms`);
  });

  await t.test('the 1,000-digit quantity is answered at once', async () => {
    await page.fill('#eqIn', 'CaCO3 -> CaO + CO2');
    const ms = await page.evaluate((text) => {
      const input = document.querySelector('#eqMoles tr[data-sp="0"] input.given');
      input.removeAttribute('maxlength');
      input.value = text;
      const t0 = performance.now();
      input.dispatchEvent(new Event('input', { bubbles: true }));
      const took = performance.now() - t0;
      input.setAttribute('maxlength', '100');
      return took;
    }, '1'.repeat(1000) + ' g x');
    assert.ok(ms < 250, `${ms} ms`);
    assert.notEqual(await page.$eval(box(0), (i) => i.nextElementSibling.textContent), '');
  });

  await t.test('the masses example fills the equation and a known quantity', async () => {
    const example = page.locator('#eqEx button', { hasText: 'Masses' });
    assert.equal(await example.textContent(), 'Masses 25.0 g of CaCO3 -> CaO + CO2');
    await example.click();
    assert.equal(await page.inputValue('#eqIn'), 'CaCO3 -> CaO + CO2');
    assert.equal(await page.inputValue(box(0)), '25.0 g');
    assert.equal(await cell(page, 1, 'mass'), ((25 / CaCO3) * CaO).toPrecision(3));
    assert.equal(await page.textContent('#eqAbout'), 'Under a balanced equation it works out masses, moles, gas volumes and concentrations, with the working.');
  });

  await t.test('no page errors along the way', () => assert.deepEqual(errors, []));
  await page.close();
});

test('the table on phones and narrow windows', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  await page.fill('#eqIn', 'CaCO3 + 2HCl -> CaCl2 + H2O + CO2');
  await page.fill(box(0), '5.00 g');
  await page.fill(box(1), '0.150 mol');
  await page.fill(box(4, 'actual'), '1.00 dm3');

  for (const width of [320, 390]) {
    await t.test(`${width} px: each row a card, every figure inside the window under its label`, async () => {
      await page.setViewportSize({ width, height: 800 });
      const cards = await page.$$eval('#eqMoles tr[data-sp]', (trs) => trs.map((tr) => [...tr.cells].filter((td) => td.checkVisibility() && td.textContent.trim())
        .map((td) => {
          const r = td.getBoundingClientRect();
          return { label: getComputedStyle(td, '::before').content, text: td.textContent, inside: r.left >= 0 && r.right <= innerWidth };
        })));
      for (const card of cards) {
        for (const c of card) assert.ok(c.inside, `${width}px: ${c.text}`);
        for (const c of card.slice(1)) assert.notEqual(c.label, 'none', `${c.text} has its label`);
      }
      const figures = cards.flat().map((c) => c.text);
      const CaCl2 = massOf({ Ca: 1, Cl: 2 }), HCl = massOf({ H: 1, Cl: 1 });
      const ae = ((100 * CaCl2) / (CaCO3 + 2 * HCl)).toFixed(1) + ' %';
      for (const want of [CaCl2.toFixed(2), (5 / CaCO3).toPrecision(3), ae, ((5 / CaCO3) * CO2).toPrecision(3), ((5 / CaCO3) * 24).toPrecision(3)]) {
        assert.ok(figures.some((f) => f.includes(want)), `${want} shown`);
      }
      const w = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
      assert.ok(w[0] <= w[1], `page ${w}`);
    });
  }

  await t.test('1024 px: a table wider than its box shows a shadow at the edge it scrolls past', async () => {
    await page.setViewportSize({ width: 1024, height: 800 });
    const m = await page.$eval('#eqMoles .mtw', (e) => ({ scrolls: e.scrollWidth > e.clientWidth, image: getComputedStyle(e).backgroundImage, attach: getComputedStyle(e).backgroundAttachment }));
    if (m.scrolls) {
      assert.equal((m.image.match(/linear-gradient/g) || []).length, 4, m.image);
      assert.match(m.attach, /local/);
    }
    const page1024 = await page.evaluate(() => [document.documentElement.scrollWidth, innerWidth]);
    assert.ok(page1024[0] <= page1024[1], `page ${page1024}`);
  });

  for (const scheme of ['light', 'dark']) {
    for (const width of [1280, 320]) {
      await t.test(`${scheme}, ${width} px: axe finds nothing in the table, its tags, notes and working`, async () => {
        await page.setViewportSize({ width, height: 800 });
        await page.emulateMedia({ colorScheme: scheme });
        await page.fill(box(2), '5.6 g');
        await page.selectOption('#molarVol', 'other');
        await page.fill('#gasTemp', 'hot');
        await page.addScriptTag({ path: AXE });
        const found = await page.evaluate(async () => (await window.axe.run('#pane-balance')).violations.map((v) => v.id));
        assert.deepEqual(found, []);
        await page.fill('#gasTemp', '25');
        await page.selectOption('#molarVol', 'rtp');
      });
    }
  }

  await t.test('no page errors', () => assert.deepEqual(errors, []));
  await page.close();
});
