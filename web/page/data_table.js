// A chart's data as a table in a modal dialog: one row per temperature,
// rising as in the report, the columns T and 1000/T and then each shown
// curve (a kept run's named below its heading); every number in the
// report's text.

function headerCell(row, text, note = '') {
  const cell = document.createElement('th');
  cell.scope = 'col';
  cell.textContent = text;
  if (note) {
    const name = document.createElement('span');
    name.className = 'run-name';
    name.textContent = note;
    cell.append(document.createElement('br'), name);
  }
  row.append(cell);
}

function fillDataTable(chart, table) {
  const { core } = chart;
  const curves = chart.curves().filter((curve) => curve.shown);
  table.replaceChildren();
  table.createCaption().textContent = chart.title;
  const head = table.createTHead().insertRow();
  headerCell(head, core.dataColumnHeading('T', 'K'));
  headerCell(head, core.dataColumnHeading('1000/T', 'K^-1'));
  for (const curve of curves) headerCell(head, core.dataColumnHeading(curve.quantity, curve.unit), curve.name);
  const values = curves.map((curve) => new Map(curve.xs.map((x, i) => [x, curve.ys[i]])));
  const body = table.createTBody();
  // Along 1000/T the temperatures rise as x falls.
  const xs = chart.pointXs();
  for (const x of chart.temperatureAxis ? xs : xs.reverse()) {
    const row = body.insertRow();
    const [T, inverse] = core.dataTableTemperatures(x, chart.temperatureAxis);
    const rowHeader = document.createElement('th');
    rowHeader.scope = 'row';
    rowHeader.textContent = T;
    row.append(rowHeader);
    row.insertCell().textContent = inverse;
    for (const byX of values) row.insertCell().textContent = byX.has(x) ? core.generalFloatText(byX.get(x)) : '';
  }
}

export function showDataTable(chart, dialog) {
  fillDataTable(chart, dialog.querySelector('table'));
  dialog.showModal();
}
