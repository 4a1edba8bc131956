/*---- Gas tests ----*/
import { $ } from '../shell/query.js';
import { GASTEST } from '../data/gastests.js';
// Fills the gas-test table from the data, once.
export function fillGasTable() {
  $('#gasT').innerHTML = '<tr><th>Gas</th><th>Test and result</th></tr>'
    + GASTEST.map(([gas, test]) => '<tr><td><b>' + gas + '</b></td><td>' + test + '</td></tr>').join('');
}
