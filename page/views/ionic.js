/*---- Ionic equations and mixing predictions ----*/
// uses: B (query.js); esc, copyable, wbResult (workbench.js); IONIC (chem/ionic.js), READ (chem/reading.js)
const IONIC_HINT = 'Add state symbols, e.g. (aq), to see the ionic equation.';
const IONIC_NONE = 'No net reaction: every ion is a spectator.';
const IONIC_WORKED = 'Worked on the net ionic equation.';

// [left, right] Terms -> the equation with states, copyable.
function copyTerms([A, Z]) {
  const sp = (T) => T.map((t) => t[0]), cf = (T) => T.map((t) => t[1]);
  return copyable(B.eqHTML(sp(A), sp(Z), cf(A), cf(Z)), READ.termsText(A, Z));
}

// Ionic result (or null), species lists -> the ionic view: notes, then the complete and net
// ionic equations and the spectators, or the hint to add state symbols. While a student checks
// typed coefficients the Balancer leaves it out until the answer is shown.
function ionicView(ion, L, R) {
  if (!ion) return IONIC.stateHint(L, R) ? `<p class="ionic-hint">${IONIC_HINT}</p>` : '';
  const notes = ion.notes.map((n) => `<p class="badt">${n.html}</p>`).join('');
  if (!ion.split) return notes;
  const spect = ion.spectators.map(B.fHTML).join(', ') || 'none';
  const body = '<h3>Ionic equations</h3>'
    + `<p class="ionic-full"><span class="ionic-lbl">Complete ionic equation</span>${copyTerms(ion.full)}</p>`
    + (ion.net ? `<p class="ionic-net"><span class="ionic-lbl">Net ionic equation</span>${copyTerms(ion.net)}</p>`
      : `<p class="ionic-none">${IONIC_NONE}</p>`)
    + `<p class="spectators">Spectator ions: ${spect}</p>`;
  return notes + body;
}

// Ionic result, chosen medium, the half-reaction view's markup maker -> the method worked on the
// net ionic equation, said so, with its result copyable; '' when that does not work either.
function ionicHalf(ion, medium, halfHTML) {
  const h = ion?.net && IONIC.halfOnNet(ion.net, medium);
  if (!h) return '';
  const eq = `<p class="ionic-worked">${IONIC_WORKED}</p>`
    + `<p class="eqbig">${copyable(B.hh(h.r.L, h.r.R), READ.termsText(h.r.L, h.r.R))}</p>`;
  return halfHTML(h.r, h.medium, eq);
}

// Prediction (IONIC.mixing), the box as read, medium, whether the answer is open -> what each
// container shows: the predicted equation worked through the Balancer as if typed, and what is
// seen in #eqPpt.
function mixView(mix, read, medium, open) {
  const seen = `<p>${mix.lines.map((l) => l.html).join(' ')}</p>`;
  if (!mix.R) return { eqPpt: seen, say: mix.lines.map((l) => l.text).join(' ') };
  const typed = { ...read, text: READ.eqText(mix.L, mix.R), reread: false, coefs: null, zero: '' };
  return { ...wbResult(typed, medium, open), eqPpt: seen };
}
