// One chart against 1000/T, or against T on a logarithmic axis: its
// curves, kept runs and measured points, axes scaled and labelled by the
// core, the marks of degenerate points and the model's note
// placed by the core, its view (full, zoomed or scrolled), the readout at
// the pointer or the cursor, the overlays' bands, lines and texts, and the
// same drawing as PNG or SVG, which names the live curves with their run
// and dashes all but the first. Pointer,
// touch and keys act on it from modules of their own. The painters and the
// canvas, PNG and SVG drawing serve the page's other pictures too.

import { paintOverlays } from './chart_texts.js';

const margin = { left: 64, right: 14, top: 34, bottom: 42 };
// The room a label of the T axis ("1000") takes along the bottom axis.
const bottomLabelWidth = 48;
export const fontFamily = '"IPAPMincho", "MS PMincho", serif';
export const fontSize = 12;
export const plotBackground = '#ffffff';
// The marks of degenerate points, as the desktop draws them: 7 pixels
// across, a 1-pixel line in the curve's colour.
const markSize = 7;
// The model's note: dark grey, padded as the desktop's.
const noteColor = '#404040';
const notePadding = { x: 4, y: 2 };
// The kept runs' colours, at most one run each: neither the live red nor
// green, as on the desktop, and each at least 3:1 against the plot.
const keptHoleDash = [5, 3];
export const keptPalette = ['#0072b2', '#b35c00', '#000000', '#aa3377', '#6b6b6b', '#7550ad'];

// Draws on a 2D canvas context.
class CanvasPainter {
  constructor(context) { this.c = context; }
  line(points, color, width, dash = []) {
    const c = this.c;
    c.strokeStyle = color; c.lineWidth = width; c.setLineDash(dash);
    c.beginPath();
    let pen = false;
    for (const [x, y] of points) {
      if (!Number.isFinite(x) || !Number.isFinite(y)) { pen = false; continue; }
      if (pen) c.lineTo(x, y); else c.moveTo(x, y);
      pen = true;
    }
    c.stroke();
    c.setLineDash([]);
  }
  circle(x, y, radius, color, width) {
    const c = this.c;
    c.strokeStyle = color; c.lineWidth = width;
    c.beginPath();
    c.arc(x, y, radius, 0, 2 * Math.PI);
    c.stroke();
  }
  rect(x, y, w, h, fill, stroke) {
    if (fill) { this.c.fillStyle = fill; this.c.fillRect(x, y, w, h); }
    if (stroke) { this.c.strokeStyle = stroke; this.c.lineWidth = 1; this.c.strokeRect(x, y, w, h); }
  }
  text(text, x, y, { color = '#000', align = 'left', baseline = 'alphabetic', rotate = false, size = fontSize, family = fontFamily } = {}) {
    const c = this.c;
    c.save();
    c.font = `${size}px ${family}`; c.fillStyle = color; c.textAlign = align; c.textBaseline = baseline;
    c.translate(x, y);
    if (rotate) c.rotate(rotate === 'down' ? Math.PI / 2 : -Math.PI / 2);
    c.fillText(text, 0, 0);
    c.restore();
  }
  clip(x, y, w, h, draw) {
    this.c.save(); this.c.beginPath(); this.c.rect(x, y, w, h); this.c.clip(); draw(); this.c.restore();
  }
  measure(text, size = fontSize) { this.c.font = `${size}px ${fontFamily}`; return this.c.measureText(text).width; }
  // The height of a line of text in the font, as its ascent and descent.
  lineHeight(size, family) {
    this.c.font = `${size}px ${family}`;
    const metrics = this.c.measureText('');
    return metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
  }
}

// The first text in the charts' font loads that font, long work on a slow
// phone; done ahead, in a task of its own, it leaves the first drawing short.
export function loadChartFont() {
  new CanvasPainter(document.createElement('canvas').getContext('2d')).measure('半導体の温度依存性 1000/T (K) 0.123456789');
}

function escapeXml(text) {
  return text.replace(/[&<>"]/g, (ch) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[ch]);
}

// Writes the same drawing as SVG elements.
class SvgPainter {
  constructor(measureContext) { this.parts = []; this.measurer = new CanvasPainter(measureContext); this.clipCount = 0; }
  line(points, color, width, dash = []) {
    let d = '';
    let pen = false;
    for (const [x, y] of points) {
      if (!Number.isFinite(x) || !Number.isFinite(y)) { pen = false; continue; }
      d += `${pen ? 'L' : 'M'}${x.toFixed(2)} ${y.toFixed(2)}`;
      pen = true;
    }
    if (d) this.parts.push(`<path d="${d}" fill="none" stroke="${color}" stroke-width="${width}"${dash.length ? ` stroke-dasharray="${dash.join(' ')}"` : ''}/>`);
  }
  circle(x, y, radius, color, width) {
    this.parts.push(`<circle cx="${x.toFixed(2)}" cy="${y.toFixed(2)}" r="${radius}" fill="none" stroke="${color}" stroke-width="${width}"/>`);
  }
  rect(x, y, w, h, fill, stroke) {
    this.parts.push(`<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${fill ?? 'none'}"${stroke ? ` stroke="${stroke}"` : ''}/>`);
  }
  text(text, x, y, { color = '#000', align = 'left', baseline = 'alphabetic', rotate = false, size = fontSize, family = fontFamily } = {}) {
    const anchor = { left: 'start', center: 'middle', right: 'end' }[align];
    const shift = { top: '0.8em', middle: '0.35em', alphabetic: '0', bottom: '-0.2em' }[baseline];
    this.parts.push(`<text x="0" y="0" dy="${shift}" transform="translate(${x} ${y})${rotate ? ` rotate(${rotate === 'down' ? 90 : -90})` : ''}" fill="${color}" font-size="${size}" font-family='${family}' text-anchor="${anchor}">${escapeXml(text)}</text>`);
  }
  clip(x, y, w, h, draw) {
    const id = `clip${++this.clipCount}`;
    this.parts.push(`<clipPath id="${id}"><rect x="${x}" y="${y}" width="${w}" height="${h}"/></clipPath><g clip-path="url(#${id})">`);
    draw();
    this.parts.push('</g>');
  }
  measure(text, size) { return this.measurer.measure(text, size); }
  lineHeight(size, family) { return this.measurer.lineHeight(size, family); }
  document(width, height, scale = 1) {
    return `<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width / scale} ${height / scale}">\n${this.parts.join('\n')}\n</svg>\n`;
  }
}

// A ring, or a cross where Boltzmann statistics do not hold, centred on a
// point.
function paintMark(painter, shape, x, y, color) {
  const half = markSize / 2;
  if (shape === 'ring') painter.circle(x, y, half, color, 1);
  else {
    painter.line([[x - half, y - half], [x + half, y + half]], color, 1);
    painter.line([[x - half, y + half], [x + half, y - half]], color, 1);
  }
}

// What the readout adds to the line of a curve's point at x: its model's
// note where the point is marked.
function markNote(curve, x) {
  return curve.marks.xs.includes(x) ? ` ${curve.markStyle.degeneracyNote}` : '';
}

// `paint(painter, width, height)` on `canvas` at its size on the screen,
// sharp at the screen's pixel ratio, its fonts and lines `scale` times as
// large (the full-screen view's); width and height are the canvas's size
// over `scale`. The context painted, or null while the canvas is not shown.
export function paintCanvas(canvas, paint, scale = 1) {
  const rect = canvas.getBoundingClientRect();
  if (!rect.width || !rect.height) return null;
  const pixels = window.devicePixelRatio || 1;
  canvas.width = Math.round(rect.width * pixels);
  canvas.height = Math.round(rect.height * pixels);
  const context = canvas.getContext('2d');
  context.setTransform(pixels * scale, 0, 0, pixels * scale, 0, 0);
  paint(new CanvasPainter(context), rect.width / scale, rect.height / scale);
  return context;
}

// The same drawing as a PNG of twice the canvas's size on the screen.
export function pngOf(canvas, paint, scale = 1) {
  const rect = canvas.getBoundingClientRect();
  const image = document.createElement('canvas');
  image.width = Math.round(rect.width * 2);
  image.height = Math.round(rect.height * 2);
  const context = image.getContext('2d');
  context.scale(2 * scale, 2 * scale);
  paint(new CanvasPainter(context), rect.width / scale, rect.height / scale);
  return new Promise((resolve) => image.toBlob(resolve, 'image/png'));
}

// The same drawing as an SVG document of the canvas's size.
export function svgOf(canvas, paint, scale = 1) {
  const rect = canvas.getBoundingClientRect();
  const painter = new SvgPainter(document.createElement('canvas').getContext('2d'));
  const [width, height] = [Math.round(rect.width), Math.round(rect.height)];
  paint(painter, width / scale, height / scale);
  return painter.document(width, height, scale);
}

// A measured point's mark of `size` pixels centred at (x, y): a circle or
// an upward triangle, as the desktop's markers draw them.
function paintMarker(painter, shape, x, y, color, size = 6) {
  const half = size / 2;
  if (shape === 'circle') painter.circle(x, y, half, color, 1.5);
  else painter.line([[x - half, y + 0.755 * half], [x + half, y + 0.755 * half], [x, y - 0.977 * half], [x - half, y + 0.755 * half]], color, 1.5);
}

export class Chart {
  // `series`: [{quantity, unit, color}]; `logarithmic` a decade axis;
  // `fixedLower` a fixed lower end of the left axis, or null; `noteCorner`
  // the corner the model's note is tried in first, null for a chart
  // without one; `temperatureAxis` the points at x = T along decades, else
  // at x = 1000/T.
  constructor(core, canvas, { title, titleColor = '#000', leftTitle, series, logarithmic = false, fixedLower = null, noteCorner = null, temperatureAxis = false }) {
    this.core = core;
    this.canvas = canvas;
    this.title = title;
    this.titleColor = titleColor;
    this.leftTitle = leftTitle;
    this.logarithmic = logarithmic;
    this.fixedLower = fixedLower;
    this.temperatureAxis = temperatureAxis;
    this.bottomTitle = temperatureAxis ? 'T (K)' : '1000/T (K)';
    this.series = series.map((s) => ({ ...s, xs: [], ys: [], marks: { xs: [], ys: [] }, shown: true }));
    this.kept = [];  // {name, color, curves: [{xs, ys, marks}], markStyle}
    this.markers = [];  // measured points {set, name, color, shape, quantity, unit, xs, ys}, oldest first
    this.runName = '';  // of the live curves, named in images
    this.scale = 1;  // of fonts and lines: larger in the full-screen view
    // The live curves' model: {modelNote, markShape ('ring' or 'cross'),
    // degeneracyNote}, null before the first run.
    this.model = null;
    this.noteCorner = noteCorner;
    this.notePlace = noteCorner;  // the corner the note stood in last
    this.noteRow = 0;  // the height of the row below the plot the note takes, if any
    this.view = null;  // a zoomed view {x, y}, or null for the full view
    this.pointerX = null;  // the plot x under the mouse, or null
    this.cursor = null;  // {x, curve}: the point a tap, a click or the keys chose, or null
    this.drag = null;  // the rectangle being dragged {x0, y0, x1, y1, moved}, or null
    // Drawn with the curves (chart_texts.js): {bands(), lines(), guides()}.
    this.overlays = [];
    new ResizeObserver(() => this.redraw()).observe(canvas);
  }

  // A new run's curves, named `runName` in images.
  clear(runName = this.runName) {
    this.runName = runName;
    for (const s of this.series) { s.xs = []; s.ys = []; s.marks = { xs: [], ys: [] }; }
    this.view = null;
    this.cursor = null;
    this.redraw();
  }

  // A point at x; the curves hold their points in ascending x, so a point
  // of the run's next temperature goes first along 1000/T, last along T.
  add(index, x, y) {
    const s = this.series[index];
    this.addAscending(s.xs, x);
    this.addAscending(s.ys, y);
  }

  // Marks the point of series `index` at x, y in the model's style.
  mark(index, x, y) {
    const { marks } = this.series[index];
    this.addAscending(marks.xs, x);
    this.addAscending(marks.ys, y);
  }

  addAscending(list, value) {
    if (this.temperatureAxis) list.push(value);
    else list.unshift(value);
  }

  // The model the live curves are computed with from now on (a run's start).
  showModel({ modelNote, markShape, degeneracyNote }) {
    this.model = { modelNote, markShape, degeneracyNote };
    this.notePlace = this.noteCorner;
    this.redraw();
  }

  setScale(scale) { this.scale = scale; this.redraw(); }
  setShown(index, shown) { this.series[index].shown = shown; this.redraw(); }
  setTitle(title) { this.title = title; this.redraw(); }
  setLeftTitle(title) { this.leftTitle = title; this.redraw(); }

  keep(name, color) {
    this.kept.push({
      name, color, markStyle: this.model,
      curves: this.series.map((s) => ({ xs: [...s.xs], ys: [...s.ys], marks: { xs: [...s.marks.xs], ys: [...s.marks.ys] } })),
    });
    this.redraw();
  }
  dropOldestKept() { this.kept.shift(); }
  dropKept() { this.kept = []; this.redraw(); }

  // Measured points of data set `set`, drawn as marks without a line.
  addMarkers(markers) { this.markers.push(markers); this.redraw(); }
  removeMarkers(set) { this.markers = this.markers.filter((m) => m.set !== set); this.redraw(); }

  fullView() {
    const xs = [];
    const ys = [];
    for (const curve of this.curves()) { xs.push(...curve.xs); ys.push(...curve.ys); }
    return {
      x: this.core.fitAxis(xs, this.temperatureAxis, null),
      y: this.core.fitAxis(ys, this.logarithmic, this.fixedLower),
    };
  }
  showFullView() { this.view = null; this.redraw(); }

  // Every curve: the live ones, then the kept runs' copies, each with its
  // marks and their style, then the measured points (with their mark's
  // `shape`); in an image the live ones after the first dashed as the kept
  // holes are, so that they differ in grey.
  curves(image = false) {
    const live = this.series.map((s, i) => ({
      xs: s.xs, ys: s.ys, color: s.color, width: 1.5, dash: image && i > 0 ? keptHoleDash : [], shown: s.shown, quantity: s.quantity, unit: s.unit,
      marks: s.marks, markStyle: this.model,
    }));
    const kept = this.kept.flatMap((run) => run.curves.map((c, i) => ({
      xs: c.xs, ys: c.ys, color: run.color, width: 1, dash: i === 1 ? keptHoleDash : [], shown: this.series[i].shown,
      quantity: this.series[i].quantity, unit: this.series[i].unit, name: run.name, marks: c.marks, markStyle: run.markStyle,
    })));
    const measured = this.markers.map((m) => ({ ...m, width: 1.5, dash: [], shown: true, marks: { xs: [], ys: [] }, markStyle: null }));
    return [...live, ...kept, ...measured];
  }

  currentView() {
    const full = this.fullView();
    if (!this.view) return full;
    return {
      x: this.core.viewWithin(this.view.x.lower, this.view.x.upper, full.x.lower, full.x.upper, this.temperatureAxis),
      y: this.core.viewWithin(this.view.y.lower, this.view.y.upper, full.y.lower, full.y.upper, this.logarithmic),
    };
  }

  geometry(width, height, view) {
    const plot = { left: margin.left, top: margin.top, width: width - margin.left - margin.right, height: height - margin.top - margin.bottom - this.noteRow };
    // The core places values along the axes; a value a logarithmic axis has
    // no place for stands far below the plot.
    const { core, logarithmic, temperatureAxis } = this;
    const yOf = (v) => {
      const fraction = core.axisFraction(v, view.y.lower, view.y.upper, logarithmic);
      return Number.isNaN(fraction) ? plot.top + plot.height + 1e4 : plot.top + plot.height * (1 - fraction);
    };
    const xOf = (v) => plot.left + plot.width * core.axisFraction(v, view.x.lower, view.x.upper, temperatureAxis);
    const xAt = (px) => core.axisValueAt((px - plot.left) / plot.width, view.x.lower, view.x.upper, temperatureAxis);
    const yAt = (py) => core.axisValueAt(1 - (py - plot.top) / plot.height, view.y.lower, view.y.upper, logarithmic);
    return { plot, xOf, yOf, xAt, yAt };
  }

  // The whole chart on `painter`, `width` × `height` CSS pixels; as an
  // image, without the readout, naming the live curves, the note's corner
  // on the screen left as it was.
  paint(painter, width, height, image = false) {
    const view = this.currentView();
    const entries = this.legend(image);
    const screenNote = { notePlace: this.notePlace, noteRow: this.noteRow, noteBox: this.noteBox };
    const note = this.placeNote(painter, width, height, view, entries);
    const g = this.geometry(width, height, view);
    const { plot } = g;
    painter.rect(0, 0, width, height, '#d4d0c8');
    painter.rect(plot.left, plot.top, plot.width, plot.height, plotBackground, '#808080');

    // As many labels as fit one line apart, as the desktop's axes do.
    const fitting = Math.max(2, Math.floor(plot.height / (fontSize + 3)) + 1);
    const yTicks = this.core.ticks(view.y.lower, view.y.upper, this.logarithmic, fitting);
    for (const tick of yTicks) {
      const y = g.yOf(tick.value);
      if (y < plot.top - 0.5 || y > plot.top + plot.height + 0.5) continue;
      painter.line([[plot.left, y], [plot.left + plot.width, y]], '#e0e0e0', 1);
      painter.line([[plot.left - 4, y], [plot.left, y]], '#000', 1);
      if (tick.label) painter.text(tick.label, plot.left - 6, y, { align: 'right', baseline: 'middle' });
    }
    const bottomFitting = Math.max(2, Math.floor(plot.width / bottomLabelWidth));
    for (const tick of this.core.bottomTicks(view.x.lower, view.x.upper, this.temperatureAxis, bottomFitting)) {
      const x = g.xOf(tick.value);
      painter.line([[x, plot.top], [x, plot.top + plot.height]], '#e0e0e0', 1);
      painter.line([[x, plot.top + plot.height], [x, plot.top + plot.height + 4]], '#000', 1);
      painter.text(tick.label, x, plot.top + plot.height + 6, { align: 'center', baseline: 'top' });
    }
    painter.text(this.title, width / 2, 6, { align: 'center', baseline: 'top', color: this.titleColor, size: 13 });
    painter.text(this.bottomTitle, plot.left + plot.width / 2, height - 6 - this.noteRow, { align: 'center', baseline: 'bottom' });
    painter.text(this.leftTitle, 12, plot.top + plot.height / 2, { align: 'center', baseline: 'middle', rotate: true });

    const overlaid = paintOverlays(this, painter, g, entries, () => {
      for (const curve of this.curves(image).reverse()) {
        if (!curve.shown) continue;
        if (curve.shape) {
          curve.xs.forEach((x, i) => paintMarker(painter, curve.shape, g.xOf(x), g.yOf(curve.ys[i]), curve.color));
          continue;
        }
        painter.line(curve.xs.map((x, i) => [g.xOf(x), g.yOf(curve.ys[i])]), curve.color, curve.width, curve.dash);
        curve.marks.xs.forEach((x, i) => paintMark(painter, curve.markStyle.markShape, g.xOf(x), g.yOf(curve.marks.ys[i]), curve.color));
      }
    });
    if (note) this.paintNote(painter, note, height);
    this.paintLegend(painter, plot, [...entries, ...overlaid.unplaced]);
    if (!image && this.readX() !== null) this.paintReadout(painter, g);
    if (image) Object.assign(this, screenNote);
  }

  // What the legend lists ({text, color, dash, shape}): the kept runs, then
  // the measured points' curves, oldest first; in an image first the shown
  // live curves with points, named with their run ("n(T) Si Nd=1E16 Na=1E10").
  legend(image = false) {
    const live = image && this.runName
      ? this.curves(true).slice(0, this.series.length).filter((c) => c.shown && c.xs.length)
        .map((c) => ({ text: this.core.liveCurveName(c.quantity, this.runName), color: c.color, dash: c.dash }))
      : [];
    const kept = this.kept.map((k) => ({ text: k.name, color: k.color, dash: [] }));
    const measured = this.markers.map(({ name, color, shape }) => ({ text: name, color, shape }));
    return [...live, ...kept, ...measured];
  }

  // The legend of `entries` at the plot's bottom right, null for none.
  legendBox(painter, plot, entries) {
    if (!entries.length) return null;
    const lineHeight = fontSize + 4;
    const width = Math.max(...entries.map((e) => painter.measure(e.text))) + 40;
    const height = entries.length * lineHeight + 6;
    const right = plot.left + plot.width - 6;
    const bottom = plot.top + plot.height - 6;
    return { left: right - width, top: bottom - height, right, bottom };
  }

  // Where the model's note stands, placed by the core at the plot's full
  // size clear of the shown curves and the legend of `entries`: {text,
  // width, height} with the box it takes in the plot (also `noteBox`, which
  // the overlays' texts keep clear of), or below the plot in a row of its
  // own (`noteRow` pixels high); null for none.
  placeNote(painter, width, height, view, entries) {
    this.noteRow = 0;
    this.noteBox = null;
    if (!this.noteCorner || !this.model?.modelNote) return null;
    const text = this.model.modelNote;
    const size = { width: painter.measure(text) + 2 * notePadding.x, height: fontSize + 2 * notePadding.y + 2 };
    const g = this.geometry(width, height, view);
    const { plot } = g;
    const box = { left: plot.left, top: plot.top, right: plot.left + plot.width, bottom: plot.top + plot.height };
    const curves = this.curves().filter((c) => c.shown).map((c) => ({
      points: c.xs.flatMap((x, i) => [g.xOf(x), g.yOf(c.ys[i])]), reach: c.width / 2,
    }));
    const legend = this.legendBox(painter, plot, entries);
    const legends = legend ? [legend] : [];
    const current = this.notePlace === 'Outside' ? this.noteCorner : this.notePlace;
    const placed = this.core.notePlace(box, size.width, size.height, curves, legends, current);
    this.notePlace = placed.place;
    if (placed.place === 'Outside') this.noteRow = size.height;
    else this.noteBox = { left: placed.left, top: placed.top, right: placed.right, bottom: placed.bottom };
    return { text, ...size, ...placed };
  }

  paintNote(painter, note, height) {
    const outside = note.place === 'Outside';
    const left = outside ? 0 : note.left;
    const top = outside ? height - note.height : note.top;
    painter.text(note.text, left + notePadding.x, top + note.height / 2, { baseline: 'middle', color: noteColor });
  }

  // The legend of `entries` ({text, color, dash, shape}): a mark, or a
  // line dashed as its curve, before each text.
  paintLegend(painter, plot, entries) {
    const box = this.legendBox(painter, plot, entries);
    if (!box) return;
    const lineHeight = fontSize + 4;
    painter.rect(box.left, box.top, box.right - box.left, box.bottom - box.top, '#ffffff', '#808080');
    entries.forEach((entry, i) => {
      const y = box.top + 3 + lineHeight * (i + 0.5);
      if (entry.shape) paintMarker(painter, entry.shape, box.left + 15, y, entry.color);
      else painter.line([[box.left + 4, y], [box.left + 26, y]], entry.color, entry.dash?.length ? 2 : 3, entry.dash);
      painter.text(entry.text, box.left + 32, y, { baseline: 'middle' });
    });
  }

  // The points of the shown curves nearest to the pointer along x, all at
  // the x nearest of them; `index` is the curve's place in curves().
  readPoints(x) {
    const found = [];
    this.curves().forEach((curve, index) => {
      if (!curve.shown) return;
      const i = this.core.nearestIndex(curve.xs, x);
      if (i >= 0) found.push({ curve, index, x: curve.xs[i], y: curve.ys[i] });
    });
    if (!found.length) return found;
    const read = found.reduce((a, b) => (Math.abs(b.x - x) < Math.abs(a.x - x) ? b : a)).x;
    return found.filter((p) => p.x === read);
  }

  readoutLines(x) {
    const points = this.readPoints(x);
    if (!points.length) return null;
    return {
      points,
      heading: this.core.readoutHeading(points[0].x, this.temperatureAxis),
      lines: points.map((p) => this.core.readoutLine(p.curve.quantity, p.y, p.curve.unit) + markNote(p.curve, p.x)),
    };
  }

  // The x the readout reads: under the mouse, else at the cursor.
  readX() { return this.pointerX ?? this.cursor?.x ?? null; }

  // The readout's texts where it reads, or null.
  readout() {
    const x = this.readX();
    return x === null ? null : this.readoutLines(x);
  }

  // Puts the cursor on the point nearest to x (null takes it away) and on
  // the curve of index `curve` where that curve has a point there.
  setCursor(x, curve = this.cursor?.curve ?? 0) {
    const read = x === null ? undefined : this.readPoints(x)[0]?.x;
    this.cursor = read === undefined ? null : { x: read, curve };
    this.redraw();
  }

  // The cursor's point: the chosen curve's at the cursor, else the first.
  cursorPoint() {
    if (!this.cursor) return null;
    const points = this.readPoints(this.cursor.x);
    return points.find((p) => p.index === this.cursor.curve) ?? points[0] ?? null;
  }

  // Every x of the shown curves' points, ascending, once each.
  pointXs() {
    const xs = new Set(this.curves().filter((c) => c.shown).flatMap((c) => c.xs));
    return [...xs].sort((a, b) => a - b);
  }

  paintReadout(painter, g) {
    const readout = this.readout();
    if (!readout) return;
    const { plot } = g;
    const px = g.xOf(readout.points[0].x);
    const chosen = this.pointerX === null ? this.cursorPoint() : null;
    painter.line([[px, plot.top], [px, plot.top + plot.height]], '#808080', 1, [2, 2]);
    for (const p of readout.points) {
      const py = g.yOf(p.y);
      if (py < plot.top || py > plot.top + plot.height) continue;
      painter.rect(px - 3, py - 3, 6, 6, p.curve.color, '#000');
      if (p.index === chosen?.index) painter.rect(px - 6, py - 6, 12, 12, null, '#000');
    }
    const texts = [...readout.heading, ...readout.lines];
    const lineHeight = fontSize + 4;
    const width = Math.max(...texts.map((t) => painter.measure(t))) + 34;
    const height = texts.length * lineHeight + 8;
    // Beside the cursor, right if it fits, else left, but never over the
    // left axis's labels.
    const left = px + width + 10 <= plot.left + plot.width ? px + 8 : Math.max(plot.left + 2, px - width - 8);
    const top = plot.top + 6;
    painter.rect(left, top, width, height, 'rgba(255,255,255,0.92)', '#808080');
    texts.forEach((t, i) => {
      const y = top + 4 + lineHeight * (i + 0.5);
      const curve = i >= readout.heading.length ? readout.points[i - readout.heading.length].curve : null;
      if (curve) painter.line([[left + 4, y], [left + 24, y]], curve.color, 2, curve.dash);
      painter.text(t, left + (curve ? 30 : 6), y, { baseline: 'middle' });
    });
  }

  redraw() {
    if (this.frameRequested) return;
    this.frameRequested = true;
    requestAnimationFrame(() => { this.frameRequested = false; this.draw(); });
  }

  draw() {
    const context = paintCanvas(this.canvas, (painter, width, height) => this.paint(painter, width, height), this.scale);
    if (context && this.drag?.moved) {
      context.strokeStyle = '#000'; context.setLineDash([4, 3]); context.lineWidth = 1;
      context.strokeRect(this.drag.x0, this.drag.y0, this.drag.x1 - this.drag.x0, this.drag.y1 - this.drag.y0);
      context.setLineDash([]);
    }
  }

  // The chart as a PNG of twice its size on the screen, or as SVG.
  pngBlob() { return pngOf(this.canvas, (painter, width, height) => this.paint(painter, width, height, true), this.scale); }
  svgText() { return svgOf(this.canvas, (painter, width, height) => this.paint(painter, width, height, true), this.scale); }

  // The canvas's size and its geometry at `view`, in CSS pixels over the scale.
  layout(view = this.currentView()) {
    const rect = this.canvas.getBoundingClientRect();
    return { rect, ...this.geometry(rect.width / this.scale, rect.height / this.scale, view) };
  }

  // The view moved by a drag of (dx, dy) pixels, kept within its limits.
  scrollBy(dx, dy) {
    const view = this.currentView();
    const g = this.layout(view);
    const shift = (range, fraction, logarithmic) => this.core.shiftedView(range.lower, range.upper, fraction, logarithmic);
    this.view = { x: shift(view.x, -dx / g.plot.width, this.temperatureAxis), y: shift(view.y, dy / g.plot.height, this.logarithmic) };
    this.view = this.currentView();
    this.redraw();
  }

  // Zooms into the rectangle from (left, top) to (right, bottom), in pixels
  // of `base` (the view shown unless given).
  zoomToPixels(left, top, right, bottom, base = this.currentView()) {
    const g = this.layout(base);
    this.view = { x: { lower: g.xAt(left), upper: g.xAt(right) }, y: { lower: g.yAt(bottom), upper: g.yAt(top) } };
    this.redraw();
  }

  // Zooms twice as close about the cursor's point, kept within the plot, or
  // about the plot's centre.
  zoomInAtCursor() {
    const g = this.layout();
    const { plot } = g;
    const point = this.cursorPoint();
    const within = (value, lower, extent) => Math.min(lower + extent, Math.max(lower, value));
    const px = point ? within(g.xOf(point.x), plot.left, plot.width) : plot.left + plot.width / 2;
    const py = point && Number.isFinite(g.yOf(point.y)) ? within(g.yOf(point.y), plot.top, plot.height) : plot.top + plot.height / 2;
    this.zoomAbout(px, py, 2);
  }

  // Zooms `factor` times about the pixel (px, py), which stays in place.
  zoomAbout(px, py, factor, base = this.currentView()) {
    const { plot } = this.layout(base);
    const right = plot.left + plot.width;
    const bottom = plot.top + plot.height;
    this.zoomToPixels(px - (px - plot.left) / factor, py - (py - plot.top) / factor,
      px + (right - px) / factor, py + (bottom - py) / factor, base);
  }
}
