'use strict';
/* global HEAT */
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('../lib/browser');

// The quiz's own tables, written out independently of the page.
const NIT = [
  ['NaNO3', 'metal nitrite + oxygen'],
  ['KNO3', 'metal nitrite + oxygen'],
  ['Mg(NO3)2', 'metal oxide + nitrogen dioxide + oxygen'],
  ['Cu(NO3)2', 'metal oxide + nitrogen dioxide + oxygen'],
  ['Pb(NO3)2', 'metal oxide + nitrogen dioxide + oxygen'],
  ['Zn(NO3)2', 'metal oxide + nitrogen dioxide + oxygen'],
  ['AgNO3', 'metal + nitrogen dioxide + oxygen'],
  ['Hg(NO3)2', 'metal + nitrogen dioxide + oxygen'],
  ['LiNO3', 'metal oxide + nitrogen dioxide + oxygen'],
  ['Ca(NO3)2', 'metal oxide + nitrogen dioxide + oxygen'],
];
const NIT_OPTS = ['metal nitrite + oxygen', 'metal oxide + nitrogen dioxide + oxygen',
  'metal + nitrogen dioxide + oxygen', 'no reaction'];
const NIT_WHY = 'Group 1 nitrates (except Li) give the nitrite and O₂; most other nitrates give the oxide, NO₂'
  + ' and O₂; nitrates of the least reactive metals (Ag, Hg) give the metal.';
const GASES = [
  ['Oxygen', 'relights a glowing splint'],
  ['Carbon dioxide', 'turns lime water milky'],
  ['Ammonia', 'turns damp red litmus blue'],
  ['Water vapour', 'turns anhydrous copper(II) sulfate from white to blue'],
  ['Sulfur dioxide', 'turns acidified potassium dichromate(VI) from orange to green'],
  ['Hydrogen', 'burns with a squeaky pop'],
];
// [substance, colour change, position of the catalogue entry whose observation explains it]
const COLOURS = [
  ['Copper(II) carbonate', 'green → black', 5],
  ['Zinc oxide', 'white → yellow (back to white on cooling)', 48],
  ['Copper(II) sulfate pentahydrate', 'blue → white', 30],
  ['Cobalt(II) chloride hexahydrate', 'pink → blue', 35],
  ['Lead(II) nitrate', 'white → reddish-brown residue (yellow when cold)', 16],
  ['Mercury(II) oxide', 'red → silvery droplets', 43],
  ['Iron(II) sulfate heptahydrate', 'pale green → white, then reddish-brown', 31],
  ['Ammonium dichromate', 'orange → green', 38],
];
const PROD_GROUPS = {
  Carbonates: 9, 'Hydrogen carbonates': 2, Nitrates: 11, Hydroxides: 6, 'Ammonium salts': 4, 'Oxides & oxo-salts': 7,
};
const PBO_O2 = 'PbO + O<sub>2</sub>';
// A name as a question writes it: lower case, a bracketed Roman numeral kept upper case.
const askedName = (n) => n.toLowerCase().replace(/\([ivx]+\)/g, (r) => r.toUpperCase());

// What the page knows about the catalogue, gathered once through HT._t.
function gatherKnowledge(page) {
  return page.evaluate((nit) => {
    const { PROD, prodStr } = HT._t;
    return {
      prod: PROD.map((h) => ({ k: h.k, g: h.g, n: h.n, p: prodStr(h), why: `${h.html}. ${h.obs}`, same: h === HEAT[h.k] })),
      excluded: HEAT.filter((h) => h.e && !PROD.includes(h)).map((h) => ({ g: h.g, p: prodStr(h) })),
      nit: nit.map(([f]) => BAL.fHTML(BAL.parseSpecies(f))),
      obs: HEAT.map((h) => h.obs),
    };
  }, NIT);
}

// Works out kind, answer and explanation of a question from its markup alone.
function solve(kb, q) {
  let m = q.match(/^What are the products when <b>(.*)<\/b> is heated\?$/);
  if (m) {
    const h = kb.prod.find((x) => askedName(x.n) === m[1]);
    assert.ok(h, `product question on an entry outside PROD: ${q}`);
    return { kind: 'product', h, a: h.p, why: h.why };
  }
  m = q.match(/^Heating (.*) gives…$/);
  if (m) {
    const i = kb.nit.indexOf(m[1]);
    assert.ok(i >= 0, `unknown nitrate: ${q}`);
    return { kind: 'nitrate', f: NIT[i][0], a: NIT[i][1], why: NIT_WHY };
  }
  m = q.match(/^Which gas (.*)\?$/);
  if (m) {
    const g = GASES.find(([, t]) => t === m[1]);
    assert.ok(g, `unknown gas test: ${q}`);
    return { kind: 'gas', a: g[0], why: `${g[0]} ${g[1]}.` };
  }
  m = q.match(/^What colour change is seen when <b>(.*)<\/b> is heated\?$/);
  if (m) {
    const c = COLOURS.find(([n]) => askedName(n) === m[1]);
    assert.ok(c, `unknown substance: ${q}`);
    return { kind: 'colour', a: c[1], why: kb.obs[c[2]] };
  }
  assert.fail(`question of no known kind: ${q}`);
}

// Everything the quiz body shows, as plain data.
function quizState(page) {
  return page.evaluate(() => {
    const body = document.querySelector('#quizBody');
    const one = (s) => body.querySelector(s);
    const next = one('.qfb > button');
    const again = one('#qAgain');
    return {
      html: body.innerHTML,
      layout: [...body.children].map((e) => `${e.tagName}.${e.className}`),
      progress: one('p.muted')?.textContent ?? null,
      question: one('h3.qq')?.innerHTML ?? null,
      opts: [...body.querySelectorAll('.qopts > button')].map((b) => ({ html: b.innerHTML, cls: b.className, disabled: b.disabled })),
      feedback: [...body.querySelectorAll('.qfb > p')].map((p) => ({ cls: p.className, html: p.innerHTML })),
      next: next && { text: next.textContent, cls: next.className },
      score: one('h3:not(.qq)')?.textContent ?? null,
      again: again && { text: again.textContent, cls: again.className, tag: again.tagName },
    };
  });
}

// Counts the random draws made from now on, so a test can tell whether a quiz was generated.
function countDraws(page) {
  return page.evaluate(() => {
    if (!window.__draws) {
      const random = Math.random;
      window.__draws = { n: 0 };
      Math.random = () => { window.__draws.n++; return random(); };
    }
    window.__draws.n = 0;
  });
}
const drawsSoFar = (page) => page.evaluate(() => window.__draws.n);

const clickTab = (page, name) => page.click(`button.tab[data-tab="${name}"]`);
const clickOption = (page, i) => page.locator('#quizBody .qopts > button').nth(i).click();
const clickNext = (page) => page.click('#quizBody .qfb > button');

// Answers the current question, rightly or not; returns what was asked.
async function answer(page, kb, right) {
  const s = await quizState(page);
  const sol = solve(kb, s.question);
  const at = s.opts.findIndex((o) => o.html === sol.a);
  assert.ok(at >= 0, `no option reads the answer ${sol.a}`);
  const pick = right ? at : (at + 1) % s.opts.length;
  await clickOption(page, pick);
  return { s, sol, at, pick };
}

function assertAsking(s, n, score) {
  assert.deepEqual(s.layout, ['P.muted', 'H3.qq', 'DIV.qopts', 'DIV.qfb']);
  assert.equal(s.progress, `Question ${n} of 10 · Score ${score}`);
  assert.equal(s.opts.length, 4);
  assert.ok(s.opts.every((o) => o.cls === 'qo' && !o.disabled), 'options open and unmarked');
  assert.equal(new Set(s.opts.map((o) => o.html)).size, 4, 'four different options');
  assert.deepEqual(s.feedback, []);
  assert.equal(s.next, null);
}

function assertFinished(s, score) {
  // Below these, a quiz with misses lists them (quiz-access.test.js).
  assert.deepEqual(s.layout.slice(0, 2), ['H3.', 'BUTTON.btn pri']);
  assert.equal(s.score, `Score: ${score} / 10`);
  assert.deepEqual(s.again, { text: 'New quiz', cls: 'btn pri', tag: 'BUTTON' });
}

// Runs from question `from` to the score screen, answering every question rightly or every one wrongly.
async function finishQuiz(page, kb, from, right) {
  for (let n = from; n <= 10; n++) {
    await answer(page, kb, right);
    await clickNext(page);
  }
}

test('self-check quiz', async (t) => {
  const { context, close } = await launchBrowser();
  t.after(close);
  const { page, errors } = await openPage(context);
  const kb = await gatherKnowledge(page);

  await t.test('the pane holds its title, New quiz button and an empty body until the tab opens', async () => {
    const seen = await page.evaluate(() => {
      const sec = document.querySelector('#pane-quiz > .sec');
      return {
        layout: [...sec.children].map((e) => `${e.tagName}#${e.id}.${e.className}`),
        title: [...sec.querySelector('.ptitle').children].map((e) => `${e.tagName}#${e.id}.${e.className}:${e.textContent}`),
        body: document.querySelector('#quizBody').innerHTML,
      };
    });
    assert.deepEqual(seen, {
      layout: ['DIV#.ptitle', 'DIV#quizBody.'],
      title: ['H2#.:Self-check quiz', 'BUTTON#quizNew.btn:New quiz'],
      body: '',
    });
  });

  await t.test('opening the tab makes the first quiz', async () => {
    await countDraws(page);
    await clickTab(page, 'quiz');
    assert.ok(await drawsSoFar(page) > 0);
    assertAsking(await quizState(page), 1, 0);
  });

  await t.test('a whole quiz: marks, feedback, running score and the score screen', async () => {
    await page.click('#quizNew');
    const pattern = [true, false, true, true, false, false, true, true, false, true];
    const kinds = { product: 0, nitrate: 0, gas: 0, colour: 0 };
    let score = 0;
    for (let n = 1; n <= 10; n++) {
      const right = pattern[n - 1];
      const { s, sol, at, pick } = await answer(page, kb, right);
      assertAsking(s, n, score);
      assert.equal(s.opts.filter((o) => o.html === sol.a).length, 1, 'exactly one option is the answer');
      kinds[sol.kind]++;
      if (right) score++;

      const after = await quizState(page);
      assert.equal(after.progress, s.progress, 'the progress line waits for the next question');
      assert.ok(after.opts.every((o) => o.disabled), 'every option is disabled once answered');
      assert.deepEqual(after.opts.map((o) => o.cls),
        s.opts.map((_, i) => (i === at ? 'qo ok' : i === pick ? 'qo bad' : 'qo')));
      assert.deepEqual(after.feedback, [{
        cls: right ? 'okt' : 'badt',
        html: `<b>${right ? 'Correct.' : 'Not quite.'}</b> ${sol.why}`,
      }]);
      assert.deepEqual(after.next, { text: n < 10 ? 'Next question →' : 'See score', cls: 'btn pri' });
      await clickNext(page);
    }
    assert.deepEqual(kinds, { product: 3, nitrate: 3, gas: 2, colour: 2 });
    assertFinished(await quizState(page), score);
    assert.equal(score, 6);
  });

  await t.test('a disabled option ignores further clicks', async () => {
    await page.click('#quizNew');
    await answer(page, kb, false);
    const before = await quizState(page);
    await page.evaluate(() => document.querySelectorAll('#quizBody .qo').forEach((b) => b.click()));
    assert.deepEqual(await quizState(page), before);
    await clickNext(page);
    assert.equal((await quizState(page)).progress, 'Question 2 of 10 · Score 0');
  });

  await t.test('New quiz starts afresh from every state', async (t2) => {
    const startsAfresh = async (button) => {
      await countDraws(page);
      await page.click(button);
      assert.ok(await drawsSoFar(page) > 0, 'a new quiz was generated');
      assertAsking(await quizState(page), 1, 0);
    };
    await t2.test('fresh', async () => {
      await page.click('#quizNew');
      await startsAfresh('#quizNew');
    });
    await t2.test('in the middle, with a score', async () => {
      await answer(page, kb, true);
      await clickNext(page);
      await answer(page, kb, true);
      await clickNext(page);
      assertAsking(await quizState(page), 3, 2);
      await startsAfresh('#quizNew');
    });
    await t2.test('answered, feedback showing', async () => {
      await answer(page, kb, true);
      assert.equal((await quizState(page)).feedback.length, 1);
      await startsAfresh('#quizNew');
    });
    await t2.test('finished, by the title button and by the score screen button', async () => {
      await finishQuiz(page, kb, 1, true);
      assertFinished(await quizState(page), 10);
      await startsAfresh('#quizNew');
      await finishQuiz(page, kb, 1, false);
      assertFinished(await quizState(page), 0);
      await startsAfresh('#qAgain');
    });
  });

  await t.test('leaving the tab and coming back keeps the quiz where it was', async (t2) => {
    const awayAndBack = async (away) => {
      const before = await quizState(page);
      await countDraws(page);
      await away();
      assert.equal(await page.isHidden('#pane-quiz'), true);
      await clickTab(page, 'quiz');
      assert.equal(await drawsSoFar(page), 0, 'no new quiz was made');
      assert.deepEqual(await quizState(page), before);
    };
    await t2.test('with an answered question', async () => {
      await page.click('#quizNew');
      await answer(page, kb, true);
      await awayAndBack(() => clickTab(page, 'trends'));
      await clickNext(page);
      assertAsking(await quizState(page), 2, 1);
    });
    await t2.test('on the score screen, also through the address fragment', async () => {
      await finishQuiz(page, kb, 2, true);
      await awayAndBack(() => clickTab(page, 'table'));
      await awayAndBack(() => page.evaluate(() => { location.hash = 'gases'; }).then(() => page.waitForSelector('#pane-gases:not([hidden])')));
      assertFinished(await quizState(page), 10);
      await page.click('#qAgain');
      assertAsking(await quizState(page), 1, 0);
    });
  });

  await t.test('the deep link #quiz opens a quiz at once', async () => {
    const other = await openPage(context, '#quiz');
    assertAsking(await quizState(other.page), 1, 0);
    assert.deepEqual(other.errors, []);
    await other.page.close();
  });

  await t.test('nothing threw', () => assert.deepEqual(errors, []));
});

test('quiz question generators', async (t) => {
  const DRAWS = 1000;
  const { context, close } = await launchBrowser();
  t.after(close);
  const { page, errors } = await openPage(context);
  const kb = await gatherKnowledge(page);
  const run = await page.evaluate((n) => {
    const { QG, PROD } = HT._t;
    const before = PROD.map((h) => h.k);
    const draws = QG.map((g) => Array.from({ length: n }, () => g()));
    return { names: QG.map((g) => g.name), draws, prodUnchanged: PROD.map((h) => h.k).join() === before.join() };
  }, DRAWS);
  const [q1s, q2s, q3s, q4s] = run.draws;

  await t.test('HT._t exposes the four generators in order and PROD of 39 entries', () => {
    assert.deepEqual(run.names, ['q1', 'q2', 'q3b', 'q4']);
    assert.equal(kb.prod.length, 39);
    const groups = {};
    for (const h of kb.prod) groups[h.g] = (groups[h.g] || 0) + 1;
    assert.deepEqual(groups, PROD_GROUPS);
    assert.deepEqual(kb.prod.map((h) => h.k), [...kb.prod.map((h) => h.k)].sort((a, b) => a - b));
    assert.ok(kb.prod.every((h) => h.same), 'PROD holds the catalogue entries themselves');
    assert.ok(run.prodUnchanged, 'drawing questions leaves PROD in catalogue order');
  });

  await t.test('a quiz takes the first four generators of QG in turn, whatever else the list holds', async () => {
    const calls = await page.evaluate(() => {
      const { QG } = HT._t;
      const orig = QG.slice();
      const n = [0, 0, 0, 0, 0];
      orig.forEach((g, i) => { QG[i] = () => { n[i]++; return g(); }; });
      QG.push(() => { n[4]++; return orig[0](); });
      document.querySelector('#quizNew').click();
      QG.splice(0, QG.length, ...orig);
      return n;
    });
    assert.deepEqual(calls, [3, 3, 2, 2, 0]);
  });

  await t.test('prodStr writes products without coefficients or states', async () => {
    const cases = [
      [14, 'MgO + NO<sub>2</sub> + O<sub>2</sub>'],
      [9, 'NH<sub>3</sub> + H<sub>2</sub>O + CO<sub>2</sub>'],
      [38, 'Cr<sub>2</sub>O<sub>3</sub> + N<sub>2</sub> + H<sub>2</sub>O'],
      [19, 'Fe<sub>2</sub>O<sub>3</sub> + NO<sub>2</sub> + O<sub>2</sub>'],
      [33, 'CaSO<sub>4</sub>·½H<sub>2</sub>O + H<sub>2</sub>O'],
      [45, PBO_O2],
      [46, PBO_O2],
    ];
    const got = await page.evaluate((ks) => ks.map((k) => HT._t.prodStr(HEAT[k])), cases.map(([k]) => k));
    assert.deepEqual(got, cases.map(([, p]) => p));
  });

  await t.test('every question has four different options, exactly one of them the answer', () => {
    for (const q of run.draws.flat()) {
      assert.equal(q.o.length, 4);
      assert.equal(new Set(q.o).size, 4, JSON.stringify(q.o));
      assert.equal(q.o.filter((o) => o === q.a).length, 1);
      assert.ok(q.why.length > 0);
    }
  });

  await t.test('the answer is spread over all four positions where options are shuffled', () => {
    for (const qs of [q1s, q3s, q4s]) {
      const at = [0, 0, 0, 0];
      for (const q of qs) at[q.o.indexOf(q.a)]++;
      assert.ok(at.every((c) => c > DRAWS * 0.15), `answer positions ${at}`);
    }
  });

  await t.test('product questions', async (t2) => {
    const solved = q1s.map((q) => ({ q, sol: solve(kb, q.q) }));
    const allProducts = new Set(kb.prod.map((h) => h.p));
    const groupTexts = (g) => kb.prod.filter((h) => h.g === g).map((h) => h.p);

    await t2.test('ask about every PROD entry, by its lower-cased name, and explain with its equation', () => {
      const asked = new Set(solved.map(({ sol }) => sol.h.k));
      assert.deepEqual([...asked].sort((a, b) => a - b), kb.prod.map((h) => h.k));
      for (const { q, sol } of solved) {
        assert.equal(q.q, `What are the products when <b>${askedName(sol.h.n)}</b> is heated?`);
        assert.equal(q.a, sol.a);
        assert.equal(q.why, sol.why);
      }
      assert.ok(q1s.some((q) => q.q.includes('<b>copper(II) carbonate</b>')));
    });

    await t2.test('never offer products of the excluded groups, nor coefficients', () => {
      assert.deepEqual(new Set(kb.excluded.map((h) => h.g)), new Set(['Sulfates & hydrates']));
      const excluded = new Set(kb.excluded.map((h) => h.p));
      for (const { q } of solved) {
        for (const o of q.o) {
          assert.ok(allProducts.has(o), `option from outside PROD: ${o}`);
          assert.ok(!excluded.has(o), `excluded products offered: ${o}`);
          assert.doesNotMatch(o.replace(/<sub>\d+<\/sub>/g, ''), /\d|class=/, `coefficient in ${o}`);
        }
      }
    });

    await t2.test('draw distractors by the rules of the subject\'s group', () => {
      for (const { q, sol } of solved) {
        const { g, n } = sol.h;
        const d = q.o.filter((o) => o !== q.a);
        const own = groupTexts(g).filter((p) => p !== q.a);
        if (g === 'Ammonium salts') {
          assert.deepEqual(new Set(d), new Set(own), n);
        } else if (g === 'Hydrogen carbonates') {
          assert.deepEqual(d.filter((o) => own.includes(o)), own, n);
          assert.equal(d.filter((o) => !groupTexts(g).includes(o)).length, 2, n);
        } else {
          assert.ok(d.every((o) => own.includes(o)), `${n}: ${d}`);
        }
      }
    });

    await t2.test('Lead(IV) oxide and Red lead never offer each other\'s products', () => {
      const lead = solved.filter(({ sol }) => ['Lead(IV) oxide', 'Red lead'].includes(sol.h.n));
      assert.deepEqual(new Set(lead.map(({ sol }) => sol.h.n)), new Set(['Lead(IV) oxide', 'Red lead']));
      for (const { q } of lead) {
        assert.equal(q.a, PBO_O2);
        assert.equal(q.o.filter((o) => o === PBO_O2).length, 1);
      }
    });
  });

  await t.test('nitrate-pattern questions keep their options in order', () => {
    const asked = new Set();
    for (const q of q2s) {
      const sol = solve(kb, q.q);
      asked.add(sol.f);
      assert.deepEqual(q.o, NIT_OPTS);
      assert.equal(q.a, sol.a);
      assert.notEqual(q.a, 'no reaction');
      assert.equal(q.why, NIT_WHY);
    }
    assert.equal(asked.size, NIT.length);
    assert.ok(kb.nit.includes('Mg(NO<sub>3</sub>)<sub>2</sub>'));
  });

  await t.test('gas and colour questions draw their options from their own tables', () => {
    const cases = [
      ['gas', q3s, GASES.map(([g]) => g)],
      ['colour', q4s, COLOURS.map(([, c]) => c)],
    ];
    for (const [kind, qs, pool] of cases) {
      const distractors = new Map(pool.map((a) => [a, new Set()]));
      for (const q of qs) {
        const sol = solve(kb, q.q);
        assert.equal(sol.kind, kind);
        assert.equal(q.a, sol.a);
        assert.equal(q.why, sol.why);
        assert.ok(q.o.every((o) => pool.includes(o)), q.o.join(' | '));
        for (const o of q.o) if (o !== q.a) distractors.get(q.a).add(o);
      }
      // Every answer is drawn, and every other entry of the table turns up beside it.
      for (const [a, seen] of distractors) assert.equal(seen.size, pool.length - 1, `${kind}: ${a}`);
    }
    assert.ok(q3s.some((q) => q.why === 'Oxygen relights a glowing splint.'));
  });

  await t.test('nothing threw', () => assert.deepEqual(errors, []));
});
