// The desktop program's results for the same inputs, from the web_reference
// tool of the desktop build (tests/web_reference.cpp).
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { root } from './browser.mjs';

const tool = process.env.SOREMINA_WEB_REFERENCE ?? join(root, 'build', 'tests', 'web_reference');

// The tool's JSON answer to `args`, its base64 fields as bytes.
function desktop(args) {
  const output = execFileSync(tool, args, {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, maxBuffer: 1 << 24, timeout: 180000,
  });
  const result = JSON.parse(output.toString('utf8'));
  for (const key of ['parameterFile', 'csv', 'cp932'])
    if (result[key] !== undefined) result[key] = Buffer.from(result[key], 'base64');
  return result;
}

// {cells, log, parameterFile (bytes)} or {error}, computed with `model`
// (the page's link key) chosen in the 計算 menu; with `csv` also the CSV
// file the desktop's export writes.
export function desktopRun(texts, { csv = false, model = 'search' } = {}) {
  return desktop([...(csv ? ['--csv'] : []), '--model', model, ...texts]);
}

// What Edit1 to Edit4 hold after `text` is typed into each key by key,
// pasted and dropped: {typed, pasted, dropped}.
export function desktopEntered(text) {
  return desktop(['--enter', text]);
}

// The bytes of `text` in the desktop's files.
export function desktopCp932(text) {
  return desktop(['--cp932', text]).cp932;
}

// The CSV file the desktop's export writes of a report holding `rows`.
export function desktopCsv(rows) {
  return desktop(['--sheet', JSON.stringify(rows)]).csv;
}

// The desktop's energy levels page after the run of `texts`, at each of
// `temperatures`: [{values, names}].
export function desktopEnergyLevels(texts, temperatures) {
  return desktop(['--energy', temperatures.join(','), ...texts]).levels;
}

// The desktop's regions after the run of `texts`: {regions, bands}, each
// point's in rising temperature and the carrier chart's bands' names.
export function desktopRegions(texts) {
  return desktop(['--regions', ...texts]);
}

// The desktop's slope labels of a Shift-drag over the carrier chart from
// 1000/T `from` to `to` after the run of `texts`.
export function desktopSlopeLabels(texts, from, to) {
  return desktopSlopes(texts, from, to).labels;
}

// The desktop's slope labels and lines ([[x0, y0, x1, y1]]) of a Shift-drag
// over the chart `chart` (Chart1, ResistivityChart, HallChart or
// MobilityChart) from x = `from` to `to` after the run of `texts`.
export function desktopSlopes(texts, from, to, chart = 'Chart1') {
  return desktop(['--slope', chart, String(from), String(to), ...texts]);
}

// What the desktop's charts draw after opening the measured-data files at
// `paths` in turn: {Chart1, Chart2} ({legend, curves}), or {message} of the
// first refused.
export function desktopMeasured(paths) {
  return desktop(['--measured', ...paths]);
}

// The texts each chart's SVG image writes after the run of `texts`, in the
// order drawn: [Chart1's, Chart2's, Chart3's].
export function desktopImageTexts(texts) {
  return desktop(['--images', ...texts]).images;
}

// The chart guide as the desktop's usage dialog shows it.
export function desktopChartGuide() {
  return desktop(['--guide']).guide;
}

// The desktop's transport charts after the run of `texts`, with the Hall
// factor 1 and 3π/8: {unity, acoustic}, each {rho, RH, muN, muP ([[x, y]]
// in rising x), marks (of the Hall chart), note}.
export function desktopTransport(texts) {
  return desktop(['--transport', ...texts]);
}

// The bytes of the file the desktop's ファイル > 輸送特性を CSV で保存 writes
// after the run of `texts`, with the Hall factor 1 and 3π/8: {unity, acoustic}.
export function desktopTransportCsv(texts) {
  const { unity, acoustic } = desktop(['--transport-csv', ...texts]);
  return { unity: Buffer.from(unity, 'base64'), acoustic: Buffer.from(acoustic, 'base64') };
}

// The temperatures a run sweeps and where an axis of T over decades fitted
// to them places each, as the core computes it natively: {temperatures,
// lower, upper, fractions}.
export function desktopTemperatureAxis() {
  return desktop(['--temperature-axis']);
}

// Each dopant the desktop's 編集 > ドーパントを選ぶ... offers with `material`
// in the material box, chosen in turn: [{label, Edit1, Edit3}].
export function desktopDopants(material) {
  return desktop(['--dopants', material]).dopants;
}

// What the desktop's core reads from the exercise file at `source`, or with
// `link` from the link's fragment `source`: {exercise} (numbers as their
// texts) or {error}.
export function desktopExercise(source, { link = false } = {}) {
  return desktop([link ? '--exercise-link' : '--exercise', source]);
}

// An exercise made by the desktop's core of `exercise` (the fields of
// web_reference --make-exercise): {file (its text), link (its fragment)}.
export function desktopMadeExercise(exercise) {
  return desktop(['--make-exercise', JSON.stringify(exercise)]);
}

// The desktop's solving of the exercise file at `source`, or of the link
// fragment `source`, by student `student` with `answers`: its sample on the
// charts (as desktopMeasured gives them), {verdicts, summary}, or {error}.
export function desktopSolved(source, student, answers = []) {
  return desktop(['--solve', source, student, ...answers]);
}
