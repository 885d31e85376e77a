// What overlays add to a chart: shaded bands behind the curves (the
// regions), dashed lines above them (the slope lines) and guides at an x,
// and the bands' names and the lines' labels where the core places them,
// clear of the curves, the legend, the model's note and each other; the texts with no place
// go to the legend. An overlay gives bands() [{from, to, color, name,
// nameColor}], lines() [{from: [x, y], to: [x, y], color, label, key}] and
// guides() [x], in the chart's values; a line's `key` stays the same object
// while the line does.
import { fontFamily, fontSize } from './chart.js';

const clearance = 2;
const bandInset = 2;
const lineDash = [6, 3];
const labelPadding = { x: 2, y: 1 };
// Per chart, the last placements asked for (one per pass of the legend)
// and their answers; per line's key, where its label stood and the line's
// pixels then.
const placementPasses = 3;
const lastPlacements = new WeakMap();
const labelPlaces = new WeakMap();

// Everything the chart's overlays hold, painted around `paintCurves`, the
// texts clear of the legend of `legend`'s entries; {unplaced: [{text,
// color, dash}]} for the legend.
export function paintOverlays(chart, painter, g, legend, paintCurves) {
  const { plot } = g;
  const bands = chart.overlays.flatMap((overlay) => overlay.bands?.() ?? []);
  const lines = chart.overlays.flatMap((overlay) => overlay.lines?.() ?? []);
  const guides = chart.overlays.flatMap((overlay) => overlay.guides?.() ?? []);
  const pixels = (line) => [[g.xOf(line.from[0]), g.yOf(line.from[1])], [g.xOf(line.to[0]), g.yOf(line.to[1])]];
  painter.clip(plot.left, plot.top, plot.width, plot.height, () => {
    for (const band of bands) {
      const [left, right] = [g.xOf(band.from), g.xOf(band.to)].sort((a, b) => a - b);
      painter.rect(left, plot.top, right - left, plot.height, band.color);
    }
    paintCurves();
    for (const line of lines) painter.line(pixels(line), line.color, 2, lineDash);
    for (const x of guides) painter.line([[g.xOf(x), plot.top], [g.xOf(x), plot.top + plot.height]], '#000000', 1, [2, 2]);
  });
  if (!bands.length && !lines.length) return { unplaced: [] };
  return paintTexts(chart, painter, g, legend, bands, lines.map((line) => ({ ...line, pixels: pixels(line) })));
}

// The curves shown and the slope lines as the core's placement reads them.
function occupied(chart, g, lines) {
  const curves = chart.curves().filter((curve) => curve.shown).map((curve) => ({
    points: curve.xs.flatMap((x, i) => [g.xOf(x), g.yOf(curve.ys[i])]), reach: curve.width / 2,
  }));
  return [...curves, ...lines.map((line) => ({ points: line.pixels.flat(), reach: 1 }))];
}

function paintTexts(chart, painter, g, legend, bands, lines) {
  const { plot } = g;
  const box = { left: plot.left, top: plot.top, right: plot.left + plot.width, bottom: plot.top + plot.height };
  const height = painter.lineHeight(fontSize, fontFamily);
  // A band out of the view is neither named nor listed.
  const named = bands.map((band) => ({ ...band, left: g.xOf(Math.min(band.from, band.to)), right: g.xOf(Math.max(band.from, band.to)) }))
    .filter((band) => band.right > box.left && band.left < box.right);
  const curves = occupied(chart, g, lines);
  const ask = (listed) => {
    const legendBox = chart.legendBox(painter, plot, [...legend, ...listed]);
    return placeOnce(chart, {
      plot: box, clearance, inset: bandInset, curves,
      boxes: [legendBox, chart.noteBox].filter((taken) => taken),
      bands: named.map((band) => ({ left: band.left, right: band.right, length: painter.measure(band.name), thickness: height })),
      lines: lines.map((line) => ({
        a: line.pixels[0], b: line.pixels[1],
        width: painter.measure(line.label) + 2 * labelPadding.x, height: height + 2 * labelPadding.y,
        current: stillAt(line),
      })),
    });
  };
  // The texts listed change the legend's size: placed again until as many
  // are listed as the legend was sized for.
  let listed = [];
  let places = ask(listed);
  for (let pass = 1; pass < placementPasses && unplacedOf(places, named, lines).length !== listed.length; ++pass) {
    listed = unplacedOf(places, named, lines);
    places = ask(listed);
  }
  named.forEach((band, i) => {
    const place = places.bands[i];
    if (place) painter.text(band.name, (place.left + place.right) / 2, place.top, { color: band.nameColor, baseline: 'middle', rotate: 'down' });
  });
  lines.forEach((line, i) => {
    const place = places.lines[i];
    labelPlaces.set(line.key, { pixels: JSON.stringify(line.pixels), place });
    if (!place) return;
    const { box: at, leader } = place;
    if (leader) painter.line(leader, line.color, 1);
    painter.rect(at.left, at.top, at.right - at.left, at.bottom - at.top, 'rgba(255,255,255,0.86)');
    painter.text(line.label, at.left + labelPadding.x, at.top + labelPadding.y, { color: line.color, baseline: 'top' });
  });
  return { unplaced: unplacedOf(places, named, lines) };
}

// The texts the core found no place for, as the legend lists them.
function unplacedOf(places, bands, lines) {
  return [
    ...bands.filter((band, i) => !places.bands[i]).map((band) => ({ text: band.name, color: band.color })),
    ...lines.filter((line, i) => !places.lines[i]).map((line) => ({ text: line.label, color: line.color, dash: lineDash })),
  ];
}

// A label's last place while its line has not moved on the canvas.
function stillAt(line) {
  const last = labelPlaces.get(line.key);
  return last && last.pixels === JSON.stringify(line.pixels) ? last.place : null;
}

// The core's placement, asked again only when what it reads has changed
// (a pointer's readout redraws the chart as it is).
function placeOnce(chart, layout) {
  const key = JSON.stringify(layout);
  const last = lastPlacements.get(chart) ?? new Map();
  lastPlacements.set(chart, last);
  if (last.has(key)) return last.get(key);
  const places = chart.core.placeTexts(layout);
  if (last.size >= placementPasses) last.delete(last.keys().next().value);
  last.set(key, places);
  return places;
}
