/*---- Gas tests ----*/
// uses: $ (query.js); GASTEST (data/gastests.js)
$('#gasT').innerHTML = '<tr><th>Gas</th><th>Test and result</th></tr>'
  + GASTEST.map(([gas, test]) => '<tr><td><b>' + gas + '</b></td><td>' + test + '</td></tr>').join('');
