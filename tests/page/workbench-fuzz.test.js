'use strict';
// Thousands of generated inputs (the fuzz run's own generators) typed into the
// Balancer's box: no page error, and nothing created outside its containers.
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('../lib/browser');
const { engine } = require('../lib/modules');
const { pageInputMaker } = require('../lib/fuzz-inputs');

const SEED = 20261216;
const COUNT = 4000;
const BATCH = 250;

function inputs() {
  const { ELS, HEAT } = engine();
  const make = pageInputMaker(ELS, HEAT);
  return Array.from({ length: COUNT }, (_, i) => make(SEED, i));
}

// In the page: watches for elements added outside the workbench's containers.
function watchOutside() {
  const boxes = '#eqRead, #eqMsg, #eqHint, #eqCheck, #eqBal, #eqPpt, #eqIonic, #eqFormula, #eqMass, #eqMoles, #eqAtoms, #eqOx, #eqHalf';
  window.__outside = [];
  new MutationObserver((records) => {
    // Judged by where each node was put: later rebuilds may have detached it since.
    for (const r of records) {
      for (const n of r.addedNodes) {
        if (n.nodeType === 1 && !r.target.closest?.(boxes)) window.__outside.push(n.outerHTML.slice(0, 80));
      }
    }
  }).observe(document, { subtree: true, childList: true });
}

// In the page: types each text as one input event, switching the medium as the input asks.
function typeAll(batch) {
  const box = document.getElementById('eqIn');
  for (const { text, medium } of batch) {
    const radio = document.querySelector(`[name=medium][value=${medium === 'basic' ? 'basic' : 'acidic'}]`);
    if (!radio.checked) {
      radio.checked = true;
      radio.dispatchEvent(new Event('change', { bubbles: true }));
    }
    box.value = text;
    box.dispatchEvent(new Event('input', { bubbles: true }));
  }
  return document.querySelectorAll('#pane-balance :is(script, img, svg, iframe, object, style, a)').length;
}

test('generated inputs typed into the workbench', async (t) => {
  const { context, close } = await launchBrowser();
  t.after(close);
  const { page, errors } = await openPage(context, '#balance');
  await page.evaluate(watchOutside);
  const all = inputs();
  for (let i = 0; i < all.length; i += BATCH) {
    const foreign = await page.evaluate(typeAll, all.slice(i, i + BATCH).map(({ text, medium }) => ({ text, medium })));
    assert.equal(foreign, 0, `inputs ${i}..${i + BATCH - 1}: no foreign elements`);
  }
  assert.deepEqual(errors.map(String), []);
  assert.deepEqual(await page.evaluate(() => window.__outside), []);
  assert.equal(await page.evaluate(() => window.__hit), undefined);
});
