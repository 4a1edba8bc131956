'use strict';
// The quiz without a mouse or without colour: focus moves to the next step,
// the feedback is announced, right and wrong carry marks that survive
// forced colours, and the score screen lists what was missed.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('../lib/browser');

// Nitrate questions keep their options in a fixed order and "no reaction" (the last) is
// never right, so the right and a wrong option can be told apart before answering.
function nitrateAnswer(questionText) {
  const formula = questionText.replace(/^Heating | gives…$/g, '');
  if (/^(Na|K)NO3$/.test(formula)) return 0;
  return /^(Ag|Hg)/.test(formula) ? 2 : 1;
}

// The current question as seen, with focus, live region and each option's mark.
function seen() {
  const body = document.querySelector('#quizBody');
  const fb = body.querySelector('.qfb');
  return {
    question: body.querySelector('h3.qq')?.innerHTML,
    text: body.querySelector('h3.qq')?.textContent,
    live: fb && { polite: fb.getAttribute('aria-live'), empty: fb.innerHTML === '' },
    feedback: fb?.querySelector('p')?.className,
    focus: document.activeElement === document.body ? 'body' : document.activeElement.textContent,
    focusIsFirstOption: document.activeElement === body.querySelector('.qo'),
    marks: [...body.querySelectorAll('.qo')].map((b) => getComputedStyle(b, '::after').content),
    right: body.querySelector('.qo.ok')?.innerHTML,
  };
}

test('quiz for keyboards, screen readers and forced colours', async (t) => {
  const { context, close } = await launchBrowser();
  t.after(close);
  const { page, errors } = await openPage(context, '#quiz');
  const clickOption = (i) => page.locator('#quizBody .qo').nth(i).click();
  const next = () => page.click('#quizBody .qfb > button');

  // One whole quiz: a nitrate question answered rightly, another wrongly, the rest by the first option.
  const asked = [];
  const want = ['right', 'wrong'];
  for (let n = 1; n <= 10; n++) {
    const before = await page.evaluate(seen);
    const nitrate = before.text.startsWith('Heating ') && want.length;
    const kind = nitrate ? want.shift() : 'any';
    const at = nitrateAnswer(before.text);
    await clickOption(kind === 'right' ? at : kind === 'wrong' ? 3 : 0);
    const after = await page.evaluate(seen);
    asked.push({ n, kind, before, after });
    await next();
  }
  const score = await page.evaluate(() => ({
    focus: document.activeElement.id,
    heading: document.querySelector('#quizBody h3').textContent,
    missed: [...document.querySelectorAll('#quizBody ul > li')].map((li) => li.innerHTML),
    listAfterScore: [...document.querySelector('#quizBody').children].map((e) => e.tagName).join(' '),
  }));

  await t.test('each question waits with an empty polite live region for its feedback', () => {
    for (const { n, before } of asked) assert.deepEqual(before.live, { polite: 'polite', empty: true }, `question ${n}`);
  });

  await t.test('an answer moves focus to Next question, or See score after the last', () => {
    for (const { n, after } of asked) {
      assert.equal(after.focus, n < 10 ? 'Next question →' : 'See score', `question ${n}`);
      assert.equal(after.live.empty, false);
    }
  });

  await t.test('Next question moves focus to the first option, See score to New quiz', () => {
    for (const { n, before } of asked.slice(1)) assert.equal(before.focusIsFirstOption, true, `question ${n}`);
    assert.equal(score.focus, 'qAgain');
  });

  await t.test('a right answer carries ✓ alone; a wrong one ✗, with ✓ on the right option', () => {
    const right = asked.find((a) => a.kind === 'right').after;
    const wrong = asked.find((a) => a.kind === 'wrong').after;
    const at = (q) => nitrateAnswer(q.text);
    assert.deepEqual(right.marks, right.marks.map((_, i) => (i === at(right) ? '"✓"' : 'none')));
    assert.equal(right.feedback, 'okt');
    assert.deepEqual(wrong.marks, wrong.marks.map((_, i) => (i === at(wrong) ? '"✓"' : i === 3 ? '"✗"' : 'none')));
    assert.equal(wrong.feedback, 'badt');
  });

  await t.test('the score screen lists every question missed, in order, with its right answer', () => {
    const missed = asked.filter((a) => a.after.marks.includes('"✗"'));
    assert.ok(missed.some((a) => a.kind === 'wrong'));
    assert.deepEqual(score.missed, missed.map((a) => `${a.before.question} Answer: <b>${a.after.right}</b>`));
    assert.equal(score.listAfterScore, 'H3 BUTTON P UL');
    assert.match(score.heading, new RegExp(`^Score: ${10 - missed.length} / 10$`));
  });

  await t.test('in forced-colours mode the marks stay while the fills go', async () => {
    await page.click('#qAgain');
    await page.emulateMedia({ forcedColors: 'active' });
    // Options 3 ("no reaction") and the right one differ in mark, whatever their fills.
    let s = await page.evaluate(seen);
    while (!s.text.startsWith('Heating ')) {
      await clickOption(0);
      await next();
      s = await page.evaluate(seen);
    }
    await clickOption(3);
    const marks = (await page.evaluate(seen)).marks;
    assert.deepEqual(marks.filter((m) => m !== 'none').sort(), ['"✓"', '"✗"']);
    const fills = await page.$$eval('#quizBody .qo', (bs) => new Set(bs.map((b) => getComputedStyle(b).backgroundColor)).size);
    assert.equal(fills, 1, 'no fill tells right from wrong here, so the marks must');
    await page.emulateMedia({ forcedColors: 'none' });
  });

  await t.test('a quiz answered without a miss shows the score alone', async () => {
    // The generators are published on HT, so their questions, answers included, can be noted as made.
    await page.evaluate(() => {
      window.__made = [];
      HT._t.QG.forEach((g, k) => { HT._t.QG[k] = () => { const z = g(); window.__made.push(z); return z; }; });
    });
    await page.click('#quizNew');
    for (let n = 1; n <= 10; n++) {
      const at = await page.evaluate(() => {
        const q = document.querySelector('#quizBody h3.qq').innerHTML;
        const { a } = window.__made.find((z) => z.q === q);
        return [...document.querySelectorAll('#quizBody .qo')].findIndex((b) => b.innerHTML === a);
      });
      await clickOption(at);
      await next();
    }
    assert.deepEqual(await page.$$eval('#quizBody > *', (els) => els.map((e) => e.tagName)), ['H3', 'BUTTON']);
    assert.equal(await page.$eval('#quizBody h3', (h) => h.textContent), 'Score: 10 / 10');
  });
  assert.deepEqual(errors, []);
});
