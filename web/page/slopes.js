// The slope tool on a chart: a range of its x chosen by a mouse drag with
// Shift held, or, on the chart given the controls (the carrier chart), by
// two clicks or taps in the 傾きを求める mode or typed into the 傾きを求める
// dialog, fits every shown curve the chart holds over it, each line and
// label from the core: activation energies along 1000/T, power laws on a
// chart against T. A line goes with its curve (a new run, a kept run
// dropped); Escape or a click without a drag removes them all, Escape
// ending the mode too.

const dragThreshold = 4;

export class SlopeTool {
  constructor(core, chart, controls = null) {
    this.core = core;
    this.chart = chart;
    this.fitted = [];  // {xs (the curve's values, which it is known by), color, fit}
    this.range = null;  // the range being chosen {from, to}, to null until the second end
    this.picking = false;  // in the 傾きを求める mode
    chart.overlays.push(this);
    this.listenDrag();
    chart.canvas.addEventListener('pointchosen', (event) => this.chosen(event.detail.x));
    chart.canvas.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape') return;
      if (this.modeButton) this.setPicking(false);
      this.clear();
    });
    if (controls) this.connect(controls);
  }

  connect({ modeButton, hint, dialog, fromField, toField, message }) {
    Object.assign(this, { modeButton, hint, dialog, fromField, toField, message });
    modeButton.addEventListener('click', () => this.setPicking(!this.picking));
    dialog.querySelector('form').addEventListener('submit', (event) => this.readTyped(event));
  }

  // Fits each shown curve over x from `from` to `to`, replacing the lines.
  fit(from, to) {
    this.fitted = [];
    for (const curve of this.chart.curves()) {
      if (!curve.shown) continue;
      const fit = this.core.slopeFit(curve.xs, curve.ys, from, to, this.chart.temperatureAxis);
      // Darker than its curve, which it lies along.
      if (fit) this.fitted.push({ xs: curve.xs, color: `color-mix(in srgb, ${curve.color} 77%, black)`, fit });
    }
    this.chart.redraw();
  }

  clear() {
    this.fitted = [];
    this.chart.redraw();
  }

  // The lines whose curves the chart still holds, the others dropped.
  current() {
    const held = new Set(this.chart.curves().map((curve) => curve.xs));
    this.fitted = this.fitted.filter((line) => held.has(line.xs));
    return this.fitted;
  }

  labels() { return this.current().map((line) => line.fit.label); }

  // The chart's overlay: the lines and the range being chosen.
  lines() {
    return this.current().map((line) => ({
      from: [line.fit.from, line.fit.yFrom], to: [line.fit.to, line.fit.yTo], color: line.color, label: line.fit.label, key: line,
    }));
  }
  guides() {
    if (!this.range) return [];
    return this.range.to === null ? [this.range.from] : [this.range.from, this.range.to];
  }

  setPicking(picking) {
    this.picking = picking;
    this.range = null;
    this.modeButton.setAttribute('aria-pressed', String(picking));
    this.hint.hidden = !picking;
    this.chart.redraw();
  }

  // A click or a tap on the plot: an end of the range in the mode, else the
  // lines go.
  chosen(x) {
    if (!this.picking) { this.clear(); return; }
    if (!this.range) {
      this.range = { from: x, to: null };
      this.chart.redraw();
      return;
    }
    const { from } = this.range;
    this.setPicking(false);
    this.fit(from, x);
  }

  // The plot x at a mouse event's pixel, within the plot; null where the
  // event is outside it.
  plotX(event, within = false) {
    const g = this.chart.layout();
    const { plot } = g;
    const x = event.clientX - g.rect.left;
    const y = event.clientY - g.rect.top;
    const inside = x >= plot.left && x <= plot.left + plot.width && y >= plot.top && y <= plot.top + plot.height;
    if (!inside && !within) return null;
    return { x: g.xAt(Math.min(plot.left + plot.width, Math.max(plot.left, x))), pixel: x };
  }

  // A drag with Shift held, taken before the chart's own zoom drag.
  listenDrag() {
    const canvas = this.chart.canvas;
    let drag = null;  // {start, moved}
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'mouse' || event.button !== 0 || !event.shiftKey) return;
      const at = this.plotX(event);
      if (!at) return;
      event.stopImmediatePropagation();
      canvas.setPointerCapture(event.pointerId);
      drag = { start: at, moved: false };
      this.range = { from: at.x, to: at.x };
    }, { capture: true });
    canvas.addEventListener('pointermove', (event) => {
      if (!drag) return;
      event.stopImmediatePropagation();
      const at = this.plotX(event, true);
      drag.moved ||= Math.abs(at.pixel - drag.start.pixel) > dragThreshold;
      this.range.to = at.x;
      this.chart.redraw();
    }, { capture: true });
    canvas.addEventListener('pointerup', (event) => {
      if (!drag) return;
      event.stopImmediatePropagation();
      const { from, to } = this.range;
      const moved = drag.moved;
      drag = null;
      this.range = null;
      if (moved) this.fit(from, to);
      else this.clear();
    }, { capture: true });
  }

  // The dialog's two ends, read as numbers, fitted as the dialog closes; a
  // text that is no number keeps the dialog open with a message.
  readTyped(event) {
    if (event.submitter?.value !== 'fit') return;
    const [from, to] = [this.fromField, this.toField].map((field) => this.core.parameterNumbers(field.value));
    if (from.length !== 1 || to.length !== 1) {
      event.preventDefault();
      this.message.textContent = '1000/T の範囲を数値で入力してください';
      return;
    }
    this.fit(from[0], to[0]);
  }

  showDialog() {
    this.message.textContent = '';
    this.dialog.showModal();
  }
}
