/*---- Markup shared by the Balancer's views ----*/
// Characters that markup and attribute values quote.
const QUOTED = /[&<>"]/;
const QUOTED_ALL = /[&<>"]/g;

// Typed text -> the same, safe inside markup and attribute values (the engine quotes it back);
// most texts hold none of them and are returned as they are.
export const esc = (s) => (QUOTED.test(s) ? s.replace(QUOTED_ALL, (c) => '&#' + c.charCodeAt(0) + ';') : s);

// Markup items -> the inside of a list.
export const items = (xs) => '<li>' + xs.join('<li>');

// The button beside every equation shown. Its word ("Copy", then "Copied") is its label, drawn
// from it by the stylesheet, so an equation's text read from the page is the equation alone.
export const COPY_BUTTON = '<button class="btn copy" type="button" aria-label="Copy"></button>';

// Equation markup, its plain text -> the equation carrying the text, with a Copy button beside it.
export function copyable(html, text) {
  return `<span class="eqcp"><span class="eqt" data-text="${esc(text)}">${html}</span>${COPY_BUTTON}</span>`;
}
