// A focused chart by the keys: ← → move the cursor from point to point
// (Home and End to the first and the last), ↑ ↓ to the curve above or below
// at that point, Shift with an arrow scrolls a zoomed view, + or Enter zooms
// in about the cursor, − or Backspace goes back to the full view, T shows
// the data as a table, Escape takes the cursor away. Each move announces
// the cursor's readout.

// The cursor's readout as one line: T, 1000/T and the chosen curve's value,
// with the name of a kept run.
export function cursorText(chart) {
  const readout = chart.cursor && chart.readoutLines(chart.cursor.x);
  if (!readout) return '';
  const chosen = chart.cursorPoint();
  const i = readout.points.findIndex((p) => p.index === chosen.index);
  return [...readout.heading, readout.lines[i], chosen.curve.name].filter(Boolean).join('、');
}

// The cursor on the shown point of `index` (within the first and the last).
function placeCursor(chart, xs, index) {
  chart.setCursor(xs[Math.min(xs.length - 1, Math.max(0, index))]);
  reveal(chart);
}

// The cursor `delta` points on; on the first point in view when there is
// no cursor yet.
function stepBy(chart, delta) {
  const xs = chart.pointXs();
  if (!xs.length) return;
  if (chart.cursor) placeCursor(chart, xs, chart.core.nearestIndex(xs, chart.cursor.x) + delta);
  else placeCursor(chart, xs, xs.findIndex((x) => x >= chart.currentView().x.lower));
}

// The cursor on the first (`last` false) or the last point.
function stepToEnd(chart, last) {
  const xs = chart.pointXs();
  if (xs.length) placeCursor(chart, xs, last ? xs.length - 1 : 0);
}

// The curve whose point lies next above (`direction` 1) or below (-1) the
// chosen one at the cursor.
function chooseCurve(chart, direction) {
  const chosen = chart.cursorPoint();
  if (!chosen) { stepBy(chart, 0); return; }
  const height = (p) => (Number.isFinite(p.y) ? p.y : -Infinity);
  const points = chart.readPoints(chart.cursor.x).sort((a, b) => height(a) - height(b) || a.index - b.index);
  const at = points.findIndex((p) => p.index === chosen.index);
  const next = points[Math.min(points.length - 1, Math.max(0, at + direction))];
  chart.setCursor(chart.cursor.x, next.index);
}

// A zoomed view scrolls to bring the cursor's point back to the centre when
// it lies outside.
function reveal(chart) {
  const point = chart.cursorPoint();
  if (!chart.view || !point) return;
  const g = chart.layout();
  const { plot } = g;
  const outside = (value, lower, extent) => Number.isFinite(value) && (value < lower || value > lower + extent);
  const px = g.xOf(point.x);
  const py = g.yOf(point.y);
  const dx = outside(px, plot.left, plot.width) ? plot.left + plot.width / 2 - px : 0;
  const dy = outside(py, plot.top, plot.height) ? plot.top + plot.height / 2 - py : 0;
  if (dx || dy) chart.scrollBy(dx, dy);
}

function scrollStep(chart, fx, fy) {
  const { plot } = chart.layout();
  chart.scrollBy(fx * plot.width / 10, fy * plot.height / 10);
}

export function listenKeys(chart, { announce, showTable }) {
  const commands = {
    ArrowLeft: () => stepBy(chart, -1),
    ArrowRight: () => stepBy(chart, 1),
    Home: () => stepToEnd(chart, false),
    End: () => stepToEnd(chart, true),
    ArrowUp: () => chooseCurve(chart, 1),
    ArrowDown: () => chooseCurve(chart, -1),
    '+': () => chart.zoomInAtCursor(),
    Enter: () => chart.zoomInAtCursor(),
    '-': () => chart.showFullView(),
    Backspace: () => chart.showFullView(),
    t: showTable,
    T: showTable,
  };
  // Shift with an arrow: the view moves as a drag of a tenth of the plot would.
  const scrolls = { ArrowLeft: [1, 0], ArrowRight: [-1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] };
  chart.canvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === 'Escape' && chart.cursor) {
      chart.setCursor(null);
      announce('');
    } else if (event.shiftKey && scrolls[event.key]) {
      scrollStep(chart, ...scrolls[event.key]);
    } else if (commands[event.key]) {
      commands[event.key]();
      announce(cursorText(chart));
    } else {
      return;
    }
    event.preventDefault();
  });
}
