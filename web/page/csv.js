// The comma-separated text of a sheet as the desktop's export writes it: the
// used area (up to the last row and column with a non-empty cell), every
// row with all its fields, a field quoted only when it holds a comma, a
// quote or a line break (quotes doubled), each row ended by LF.

function field(text) {
  return /[",\n\r]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

// `cells` is a list of rows, each a list of texts.
export function csvText(cells) {
  let rows = 0;
  let columns = 0;
  cells.forEach((row, r) =>
    row.forEach((text, c) => {
      if (text !== '') {
        rows = Math.max(rows, r + 1);
        columns = Math.max(columns, c + 1);
      }
    }),
  );
  if (rows === 0) return '\n';
  let text = '';
  for (let r = 0; r < rows; ++r) {
    const fields = [];
    for (let c = 0; c < columns; ++c) fields.push(field(cells[r]?.[c] ?? ''));
    text += fields.join(',') + '\n';
  }
  return text;
}
