'use strict';
// What a teacher needs the study texts to say: the hazards of the reactions that
// have them, the true use of baking soda, the laboratory safety note.
const fs = require('node:fs');
const test = require('node:test');
const assert = require('node:assert/strict');
const { PAGE, loadEngine } = require('../lib/assembled-page');

const { HEAT } = loadEngine();

const LEAD_TOXIC = 'Lead compounds are toxic.';
// [position, name, phrases its observation must carry]
const PHRASES = [
  [4, 'Barium carbonate', ['above 1300 °C', 'over a Bunsen burner nothing visible happens']],
  [7, 'Lead(II) carbonate', [LEAD_TOXIC]],
  [10, 'Sodium hydrogen carbonate', ['This is baking soda', 'why it works as a raising agent']],
  [16, 'Lead(II) nitrate', [LEAD_TOXIC]],
  [21, 'Mercury(II) nitrate', ['Toxic', 'never a school-laboratory experiment']],
  [36, 'Magnesium sulfate heptahydrate (Epsom salt)', ['ZnSO₄', 'on very strong heat', 'about 680 °C']],
  [38, 'Ammonium dichromate', ['Chromium(VI) compounds are toxic and cause cancer', 'demonstration only, in a fume cupboard']],
  [41, 'Potassium chlorate', ['Never mix it with carbon, sulfur or other combustible matter', 'it can explode']],
  [43, 'Mercury(II) oxide', ['mercury vapour is toxic', 'demonstration only, in a fume cupboard', 'how oxygen was discovered']],
  [45, 'Lead(IV) oxide', [LEAD_TOXIC]],
  [46, 'Red lead', [LEAD_TOXIC]],
  [49, 'Iodine', ['The vapour is harmful', 'fume cupboard']],
  [51, 'Sulfur', ['Overheated, it catches fire', 'SO₂']],
];

test('observations name the hazards and teach nothing false', async (t) => {
  for (const [k, name, phrases] of PHRASES) {
    await t.test(name, () => {
      assert.equal(HEAT[k].n, name);
      for (const p of phrases) assert.ok(HEAT[k].obs.includes(p), `${name} lacks "${p}": ${HEAT[k].obs}`);
    });
  }

  await t.test('the lead warning stands on the lead compounds only', () => {
    const warned = HEAT.filter((h) => h.obs.includes(LEAD_TOXIC)).map((h) => h.n);
    assert.deepEqual(warned, ['Lead(II) carbonate', 'Lead(II) nitrate', 'Lead(IV) oxide', 'Red lead']);
  });

  await t.test('baking soda is the substance itself, not something based on it', () => {
    for (const h of HEAT) assert.doesNotMatch(h.obs, /basis of baking soda/i, h.n);
  });
});

test('the gas pane safety note keeps its advice and adds eye protection and suck-back', () => {
  const html = fs.readFileSync(PAGE, 'utf8');
  const note = /<table class="kvt" id="gasT"><\/table>\s*<p class="muted small">([^<]*)<\/p>/.exec(html);
  assert.ok(note, 'safety note after the gas table');
  for (const p of [
    'wear eye protection for every heating experiment',
    'heat solids gently at first', 'hard-glass test tube pointing away from everyone',
    'Never heat a closed system',
    'Take the delivery tube out of the lime water (or other liquid) before taking the heat away',
    'sucks back',
    'Toxic products (NO₂, SO₂, mercury vapour, chromium(VI) dust) need a fume cupboard',
  ]) assert.ok(note[1].toLowerCase().includes(p.toLowerCase()), `safety note lacks "${p}"`);
});
