// The energy levels page: the band diagram at one temperature of the run
// with the values there beside it, as the core lays the picture out for the
// canvas's size, and a slider over the run's temperatures (keys, wheel).
// During a run it follows the newest point until a temperature is chosen,
// by the slider or by a click on a point of a chart. The values are also a
// list for screen readers; the picture downloads as PNG or SVG. Full screen
// scales its fonts and lines, as the core lays it out.
import { paintCanvas, pngOf, svgOf } from './chart.js';

// The desktop window's font, at its size in pixels at the design scale.
const fontFamily = '"IPAPGothic", "MS PGothic", sans-serif';
const fontSize = 12;

export class EnergyLevels {
  constructor(core, { canvas, slider, values }) {
    this.core = core;
    this.canvas = canvas;
    this.slider = slider;
    this.valueList = values;
    this.levels = null;  // the run's RunLevels, none before the first run
    this.points = [];
    this.following = true;
    this.chosen = 0;  // the index chosen, once not following
    this.scale = 1;  // of fonts and lines: larger in the full-screen view
    this.connect();
    this.showSlider();
  }

  // A new run whose levels `levels` gives: no points yet, following the
  // newest again.
  start(levels) {
    this.levels?.delete();
    this.levels = levels;
    this.points = [];
    this.following = true;
    this.redraw();
  }

  add(point) {
    this.points.push(point);
    this.redraw();
  }

  // A click at x = 1000/T on a chart: the run's point nearest to that
  // temperature.
  chooseAt(x, temperatureAxis = false) {
    const index = this.core.nearestTemperatureIndex(this.points.map((p) => p.T), x, temperatureAxis);
    if (index >= 0) this.choose(index);
  }

  // The point at `index` shown and kept.
  choose(index) {
    this.following = false;
    this.chosen = index;
    this.showSlider();
    this.redraw();
  }

  setScale(scale) { this.scale = scale; this.redraw(); }

  shownIndex() { return this.following ? this.points.length - 1 : this.chosen; }

  shownPoint() { return this.points[this.shownIndex()] ?? null; }

  // The slider over every point so far at the point shown, naming its
  // temperature.
  showSlider() {
    const slider = this.slider;
    slider.disabled = this.points.length === 0;
    slider.max = String(Math.max(0, this.points.length - 1));
    slider.value = String(Math.max(0, this.shownIndex()));
    const point = this.shownPoint();
    if (point) slider.setAttribute('aria-valuetext', this.core.readoutLine('T', point.T, 'K'));
    else slider.removeAttribute('aria-valuetext');
  }

  connect() {
    this.slider.addEventListener('input', () => this.choose(Number(this.slider.value)));
    // The wheel moves the slider a point a notch, up or away to the right.
    this.slider.addEventListener('wheel', (event) => {
      if (this.slider.disabled || event.deltaY === 0) return;
      event.preventDefault();
      const index = Math.min(Math.max(Number(this.slider.value) + (event.deltaY < 0 ? 1 : -1), 0), Number(this.slider.max));
      this.choose(index);
    }, { passive: false });
    new ResizeObserver(() => this.redraw()).observe(this.canvas);
  }

  // The picture the core lays out for `width` × `height` with text lines
  // `lineHeight` high.
  picture(width, height, lineHeight) {
    const point = this.shownPoint();
    if (!point) return this.core.RunLevels.empty(width, height, this.scale, lineHeight);
    return this.levels.picture(point, width, height, this.scale, lineHeight);
  }

  paint(painter, width, height) {
    const size = fontSize * this.scale;
    const picture = this.picture(width, height, painter.lineHeight(size, fontFamily));
    painter.rect(0, 0, width, height, '#ffffff');
    for (const line of picture.lines) painter.line([line.from, line.to], line.color, line.width, line.dash);
    for (const text of picture.texts)
      painter.text(text.text, text.x, text.y, { color: text.color, align: text.align, baseline: 'middle', size, family: fontFamily });
    return picture;
  }

  showValues(values) {
    this.valueList.replaceChildren(...values.map((value) => {
      const item = document.createElement('li');
      item.textContent = value;
      return item;
    }));
  }

  redraw() {
    if (this.frameRequested) return;
    this.frameRequested = true;
    requestAnimationFrame(() => { this.frameRequested = false; this.draw(); });
  }

  // The slider catches up once a frame; the picture and the values are
  // drawn while the page shows.
  draw() {
    this.showSlider();
    let picture = null;
    paintCanvas(this.canvas, (painter, width, height) => { picture = this.paint(painter, width, height); });
    if (picture) this.showValues(picture.values);
  }

  pngBlob() { return pngOf(this.canvas, (painter, width, height) => this.paint(painter, width, height)); }
  svgText() { return svgOf(this.canvas, (painter, width, height) => this.paint(painter, width, height)); }
}
