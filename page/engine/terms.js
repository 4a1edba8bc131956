/*---- Equation text: sides, terms and written coefficients ----*/
// The one reader of an equation's layout. The parser takes its species from these terms, and
// the views read typed coefficients from them, so the two can never cut a text differently.
// It stands outside BAL (whose operations are fixed) so that the views can share it.
// The arrow forms, tried in this order at each place; the first one found becomes the mark.
const ARROW = /<=>|\u21cc|\u27f6|\u2192|->|=>|=/;
// The mark the parser cuts at: an arrow typed this way counts as one too.
const ARROW_MARK = '\u21d2';
// Text without whitespace: a "+" before digits and a formula joins two terms.
const SEP_COMPACT = /\+(?=\d*[A-Z([])/;
// Text with whitespace: a "+" with whitespace before it (or opening a side) joins two terms.
const SEP_SPACED = /(?<=\s)\+(?=[\s\dA-Z([e])|^\+/;
// A whole-number coefficient before a formula (or an electron), with any space after it.
const COEF = /^\d+\s*(?=[A-Z([e])/;

// Side text, separator -> its terms in order: {coef: the written digits or '', text: the species}.
function sideTerms(side, sep) {
  return side.split(sep).map((t) => t.trim()).filter(Boolean).map((t) => {
    const m = COEF.exec(t);
    return m ? { coef: m[0].trim(), text: t.slice(m[0].length) } : { coef: '', text: t };
  });
}

// Equation text -> [left terms, right terms], or null unless the arrow gives exactly two sides.
function terms(eq) {
  const sides = eq.replace(ARROW, ARROW_MARK).split(ARROW_MARK);
  if (sides.length !== 2) return null;
  const sep = /\s/.test(eq.trim()) ? SEP_SPACED : SEP_COMPACT;
  return sides.map((side) => sideTerms(side, sep));
}

// Equation text -> the written coefficient of each term, reactants first (1 where none), or null.
function writtenCoefs(eq) {
  const t = terms(eq);
  return t && t.flat().map((x) => (x.coef ? Number(x.coef) : 1));
}

export const EQ_TEXT = Object.freeze({ ARROW, ARROW_MARK, terms, writtenCoefs });
