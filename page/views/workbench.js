/*---- Equation workbench ----*/
const esc = (s) => s.replace(/[&<>"]/g, (c) => '&#' + c.charCodeAt(0) + ';');
const near = (a, b) => Math.abs(a - b) < 1e-9;
const items = (xs) => '<li>' + xs.join('<li>');

// Text, species count -> typed coefficients (1 where none), or null if none.
function typedCoefs(text, n) {
  const t = EQ_TEXT.terms(text)?.flat();
  return t && t.length === n && t.some((x) => x.coef) ? t.map((x) => Number(x.coef || 1)) : null;
}

// Atom rows -> a table, each row marked balanced or not.
const atomsHTML = (rows) => '<table class="kvt"><tr><th>Element<th>Left<th>Right<th>Balanced'
  + rows.map(([el, l, r]) => `<tr><td>${el}<td>${l}<td>${r}`
    + (near(l, r) ? '<td class="okt">✓ yes' : '<td class="badt">✗ no')).join('') + '</table>';

// Atom rows, typed coefficients -> the verdict.
function checkText(rows, cf) {
  const off = rows.filter(([, l, r]) => !near(l, r)).map(([el]) => el);
  const g = cf.reduce(B.gcd, 0);
  return off.length ? 'Not balanced: ' + off.join(', ')
    : g > 1 ? `Balanced, but every coefficient can be divided by ${g}.` : 'Balanced.';
}

// Element, value, side, all species -> "oxidised", "reduced", both or "" against the other side.
function oxChange(el, v, side, all) {
  const o = all.filter((x) => x.side !== side && typeof x.on[el] === 'number').map((x) => x.on[el]);
  const up = o.some((w) => w > v + 1e-9), down = o.some((w) => w < v - 1e-9);
  return [(side ? down : up) && 'oxidised', (side ? up : down) && 'reduced'].filter(Boolean).join(' and ');
}

// Sides -> {html: each species' oxidation numbers and reasons, changes: whether any changes}.
function oxView(L, R) {
  const all = [...L, ...R].filter((sp) => !sp.e).map((sp) => ({ sp, side: +R.includes(sp), ...B.oxNums(sp) }));
  const seen = new Set();
  let html = '', changes = false;
  for (const { sp, side, on, how } of all) {
    if (seen.has(sp.f + sp.charge)) continue;
    seen.add(sp.f + sp.charge);
    const nums = Object.entries(on).map(([el, v]) => {
      const c = v === null ? '' : oxChange(el, v, side, all);
      changes ||= !!c;
      return el + ' ' + B.fmtON(v) + (c && ` <em class="${c === 'reduced' ? 'badt' : 'okt'}">(${c})</em>`);
    });
    html += `<li>${B.fHTML(sp)}: ${nums.join(', ')}`
      + (how.length ? `<details><summary>Why</summary><ul>${items(how.map(esc))}</ul></details>` : '');
  }
  return { html: html && '<h3>Oxidation numbers</h3><ul>' + html + '</ul>', changes };
}

// Sides, medium -> the half-reaction method's result and steps, or its message.
function halfView(L, R, medium) {
  try {
    const r = B.halfMethod(L, R, medium);
    return `<h3>Half-reactions (${medium} solution)</h3><p class="eqbig">${B.hh(r.L, r.R)}</p>`
      + r.steps.map((s) => `<h4>${s.t}</h4>` + (s.list ? `<ol>${items(s.list)}</ol>` : `<p>${s.h}`)).join('');
  } catch (e) {
    return `<p>${esc(e.message)}`;
  }
}

// Text, medium -> what each container shows; throws the parser's message.
function wbResult(text, medium) {
  const mass = massView(text);
  if (mass) return { eqMass: mass };
  const { L, R } = B.parseEquation(text), n = L.length;
  let res = {};
  try {
    res = B.balance(L, R);
  } catch (e) {
    res.msg = e.message;
  }
  const answer = res.coef ? B.eqHTML(L, R, res.coef.slice(0, n), res.coef.slice(n)) : '';
  const typed = typedCoefs(text, n + R.length), cf = typed || res.coef;
  const rows = cf && B.atomTable(L, R, cf.slice(0, n), cf.slice(n));
  const ox = oxView(L, R);
  return {
    eqMsg: res.multi ? `This has ${res.dim} independent balanced forms: it mixes separate reactions.` : res.msg,
    eqCheck: typed && checkText(rows, typed),
    eqBal: typed && answer ? `<details><summary>Show the answer</summary>${answer}</details>` : answer,
    eqAtoms: cf && atomsHTML(rows),
    eqOx: ox.html,
    eqHalf: ox.changes && halfView(L, R, medium),
    // Reacting quantities under a balanced equation only: beside typed coefficients that do not
    // balance, the table's amounts would give the answer away.
    eqMoles: cf && rows.every(([, l, r]) => near(l, r)) && molesView(L, R, cf),
  };
}

// Rebuilds each container in one assignment; an opened answer stays open.
function wbUpdate() {
  const text = $('#eqIn').value.replace(/[\u2212\u2013]/g, '-');
  let out = {};
  try {
    if (text.trim()) out = wbResult(text, $('[name=medium]:checked').value);
  } catch (e) {
    out.eqMsg = e.message;
  }
  if (out.eqBal && $('#eqBal details')?.open) out.eqBal = out.eqBal.replace('<details>', '<details open>');
  for (const id of ['eqMsg', 'eqCheck']) $('#' + id).textContent = out[id] || '';
  for (const id of ['eqBal', 'eqAtoms', 'eqOx', 'eqHalf', 'eqMass', 'eqMoles']) $('#' + id).innerHTML = out[id] || '';
}

// Equation -> in the box, with its result shown.
const wbFill = (eq) => {
  $('#eqIn').value = eq;
  wbUpdate();
};

$('#eqIn').addEventListener('input', wbUpdate);
$$('[name=medium]').forEach((r) => r.addEventListener('change', wbUpdate));
$$('#eqEx button').forEach((b) => b.addEventListener('click', () => wbFill(b.textContent)));
// A catalogue equation opens here, as a click on the tab would.
$('#tbl').addEventListener('click', (ev) => {
  const row = ev.target.closest('.eqc')?.parentNode;
  const h = row && HEAT.find((x) => x.e && x.n === row.cells[0].textContent);
  if (h) {
    wbFill(h.e);
    $('[data-tab=balance]').click();
  }
});
