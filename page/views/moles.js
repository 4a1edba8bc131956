/*---- Moles and masses on the Balancer ----*/
// uses: MOLES; EQ_TEXT; esc, wbUpdate (workbench.js); $, $$, B (query.js)
const examOn = () => $('#arExam').checked;

// Text in the box -> #eqMass markup when it is one formula with no arrow, else ''.
function massView(text) {
  if (EQ_TEXT.ARROW.test(text)) return '';
  let sp;
  try {
    sp = B.parseSpecies(text);
  } catch {
    return '';
  }
  if (sp.e) return '';
  const exam = examOn(), fm = MOLES.formulaMass(sp, exam), mr = MOLES.massText(fm.mr, exam);
  const rows = fm.rows.map((r) => `<tr><td>${r.el}<td>${r.n} \u00d7 ${r.ar} = ${r.subText}`
    + `<td class="num">${MOLES.pctText(r.pct)} %`).join('');
  const w = fm.water;
  return `<h3>Formula mass of ${B.fHTML(sp)}</h3><p class="eqbig">M<sub>r</sub> = ${mr}; molar mass ${mr} g/mol</p>`
    + `<table class="kvt mwork"><tr><th>Element<th>Atoms \u00d7 A<sub>r</sub> = mass<th class="num">% by mass${rows}`
    + `<tr><th>Total<th>${mr}<th class="num">100 %</table>`
    + (w ? `<p>Water of crystallisation: ${w.k} \u00d7 ${MOLES.massText(w.mass / w.k, exam)} = `
      + `${MOLES.massText(w.mass, exam)}, ${MOLES.pctText(w.pct)} % of the mass.` : '')
    + (sp.charge ? '<p class="small muted">An ion: the electrons it gained or lost add no mass.' : '');
}

// -> what the shown table holds typed, by species index and name: {given, givenOk, actual, actualOk}.
function molesTyped() {
  const kept = new Map();
  for (const tr of $$('#eqMoles tr[data-sp]')) {
    const g = $('.given', tr), a = $('.actual', tr);
    kept.set(tr.dataset.sp + ' ' + tr.dataset.name, {
      given: g.value, givenOk: g.dataset.ok, actual: a && a.value, actualOk: a && a.dataset.ok,
    });
  }
  return kept;
}

// Input class, label, text, last good text, message -> a quantity box, with its message beside it
// if it has one (the table is rebuilt at each keystroke in the equation: the fewer elements the better).
function boxHTML(cls, label, text = '', ok = '', note = '') {
  return `<input class="${cls}" aria-label="${esc(label)}" value="${esc(text)}"`
    + (ok ? ` data-ok="${esc(ok)}"` : '') + (note ? ` aria-invalid="true"><span class="gm">${esc(note)}</span>` : '>');
}

// Sides and coefficients of a balanced equation -> #eqMoles markup: a row for each species but
// electrons, with the figures of whatever the shown table held typed for the same species.
function molesView(L, R, coef) {
  const exam = examOn(), kept = molesTyped(), rows = [], typed = [], at = [];
  [...L, ...R].forEach((sp, i) => {
    if (sp.e) return;
    const product = i >= L.length, name = MOLES.plainName(sp);
    rows.push({ k: coef[i], product, gas: MOLES.isGas(sp, product), mm: MOLES.molarMass(sp), mx: MOLES.molarMass(sp, true), name, sp });
    typed.push(kept.get(i + ' ' + name) || {});
    at.push(i);
  });
  const fig = MOLES.figures(rows, typed, exam);
  const body = rows.map((r, j) => {
    const c = fig.cells[j], t = typed[j], n = fig.notes[j];
    return `<tr data-sp="${at[j]}" data-k="${r.k}" data-mm="${r.mm}" data-mx="${r.mx}" data-name="${esc(r.name)}"`
      + (r.gas ? ' data-gas=""' : '') + (r.product ? ' data-p=""' : '') + '>'
      + `<td class="sp">${r.k === 1 ? '' : `<b class="cf">${r.k}</b>`}${B.spHTML(r.sp)}<td class="mm num">${c.mm}`
      + `<td>${boxHTML('given', 'Known quantity of ' + r.name, t.given, t.givenOk, n.given)}`
      + `<td class="mol num">${c.mol}<td class="mass num">${c.mass}`
      + (r.gas ? `<td class="vol num">${c.vol}` : '<td>')
      + (r.product ? `<td>${boxHTML('actual', 'Actual yield of ' + r.name, t.actual, t.actualOk, n.actual)}`
        + `<td class="yield num">${c.yield}<td class="ae num">${c.ae}` : '<td colspan="3">');
  }).join('');
  return '<h3>Reacting quantities</h3><p class="small muted">Type any quantity you know: a mass (g, kg, mg, t), '
    + 'an amount (mol) or, for a gas, a volume (dm3, cm3; 24.0 dm\u00b3 a mole at room temperature and pressure).</p>'
    + '<div class="mtw"><table class="kvt moles"><thead><tr><th>Substance<th class="num">Molar mass (g/mol)'
    + '<th>Known quantity<th class="num">Amount (mol)<th class="num">Mass (g)<th class="num">Gas volume (dm\u00b3)'
    + '<th>Actual yield<th class="num">Yield<th class="num">Atom economy</thead>'
    + `<tbody>${body}</tbody></table></div><p id="eqMolesMsg">${esc(fig.msg)}</p>`;
}

// Table row -> the record MOLES.figures takes, read from its data attributes.
const molesRow = (tr) => ({
  k: Number(tr.dataset.k), product: 'p' in tr.dataset, gas: 'gas' in tr.dataset,
  mm: Number(tr.dataset.mm), mx: Number(tr.dataset.mx), name: tr.dataset.name,
});

// Box, its message, whether its text is good -> message shown beside it, last good text kept.
function molesNote(box, note, good) {
  let beside = box.nextElementSibling;
  if (!beside && note) {
    beside = document.createElement('span');
    beside.className = 'gm';
    box.after(beside);
  }
  if (beside) beside.textContent = note;
  if (good) box.removeAttribute('aria-invalid');
  else box.setAttribute('aria-invalid', 'true');
  if (good && box.value.trim()) box.dataset.ok = box.value;
  else if (good) delete box.dataset.ok;
}

// Table -> its computed cells and message refreshed from the boxes; the boxes stay as typed.
function molesFill(table) {
  const trs = $$('tr[data-sp]', table), boxes = trs.map((tr) => [$('.given', tr), $('.actual', tr)]);
  const typed = boxes.map(([g, a]) => ({
    given: g.value, givenOk: g.dataset.ok, actual: a && a.value, actualOk: a && a.dataset.ok,
  }));
  const fig = MOLES.figures(trs.map(molesRow), typed, examOn());
  trs.forEach((tr, j) => {
    for (const [k, v] of Object.entries(fig.cells[j])) {
      const cell = $('.' + k, tr);
      if (cell) cell.textContent = v;
    }
    const [g, a] = boxes[j];
    molesNote(g, fig.notes[j].given, fig.good[j].given);
    if (a) molesNote(a, fig.notes[j].actual, fig.good[j].actual);
  });
  $('#eqMolesMsg').textContent = fig.msg;
}

// One listener for the pane: a typed quantity refreshes its table; the exam switch refreshes
// the formula mass and every table's figures.
function molesInput(ev) {
  const t = ev.target;
  if (t.matches('input.given, input.actual')) molesFill(t.closest('table'));
  else if (t.id === 'arExam') {
    if ($('#eqMass').innerHTML) wbUpdate();
    $$('#pane-balance table.moles').forEach(molesFill);
  }
}

$('#pane-balance').addEventListener('input', molesInput);
