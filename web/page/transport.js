// The page 輸送特性: the run's resistivity ρ and Hall coefficient |R_H|
// against 1000/T and its mobilities μn and μp against T (both axes
// logarithmic), one chart at a time as the buttons above choose, with the
// Hall factor 1 or, while the box asks for it, 3π/8 (the run drawn again at
// once). The values, the mark past a sign change of R_H, the note naming its
// temperature and the run's CSV text come from the core.
import { Chart } from './chart.js';

const red = '#ff0000';
const green = '#008000';

// The note of the Hall chart stands bottom left, that of a material
// without mobilities top right on every chart.
const signNoteCorner = 'BottomLeft';
const materialNoteCorner = 'TopRight';

export class TransportCharts {
  // `saveCommand`: the menu command saving the CSV, enabled once the run
  // has points and its material mobilities.
  constructor(core, { canvases, buttons, acousticFactor, saveCommand }) {
    const [resistivity, hall, mobility] = canvases;
    this.charts = [
      new Chart(core, resistivity, {
        title: '抵抗率の温度依存性', leftTitle: 'ρ (Ω·cm)', logarithmic: true,
        series: [{ quantity: 'ρ', unit: 'Ω·cm', color: red }],
      }),
      new Chart(core, hall, {
        title: 'ホール係数の温度依存性', leftTitle: '|R_H| (cm^3/C)', logarithmic: true,
        series: [{ quantity: '|R_H|', unit: 'cm^3/C', color: red }],
      }),
      new Chart(core, mobility, {
        title: '移動度の温度依存性', leftTitle: 'μn & μp (cm^2/(V·s))', logarithmic: true, temperatureAxis: true,
        series: [{ quantity: 'μn', unit: 'cm^2/(V·s)', color: red }, { quantity: 'μp', unit: 'cm^2/(V·s)', color: green }],
      }),
    ];
    this.markText = core.RunTransport.markText();
    this.buttons = buttons;
    this.acousticFactor = acousticFactor;
    this.saveCommand = saveCommand;
    this.run = null;  // the core's transport of the current run
    this.count = 0;  // of its points
    this.runName = '';
    buttons.forEach((button, i) => button.addEventListener('change', () => button.checked && this.show(i)));
    acousticFactor.addEventListener('change', () => this.drawRun());
    this.show(0);
  }

  get hall() { return this.charts[1]; }

  // The run's transport quantities as the desktop's CSV file holds them,
  // with the Hall factor the charts draw.
  csvText() { return this.run.csvText(this.acousticFactor.checked); }

  // The chart of `index` shown, its button checked.
  show(index) {
    this.buttons[index].checked = true;
    this.charts.forEach((chart, i) => { chart.canvas.hidden = i !== index; });
    this.shown().redraw();
  }

  shown() { return this.charts.find((chart) => !chart.canvas.hidden); }

  // A new run named `runName` whose transport `transport` gives.
  start(transport, runName) {
    this.run?.delete();
    this.run = transport;
    this.count = 0;
    this.runName = runName;
    this.drawRun();
    this.showSaveState();
  }

  add(point) {
    this.run.add(point);
    this.draw(this.count++);
    for (const chart of this.charts) chart.redraw();
    this.showSaveState();
  }

  showSaveState() { this.saveCommand.disabled = !(this.count > 0 && this.run.hasMobilities()); }

  // The curves emptied and every point of the run drawn again with the
  // Hall factor chosen; the notes as the core gives them.
  drawRun() {
    if (!this.run) return;
    for (const chart of this.charts) chart.clear(this.runName);
    const note = this.run.note();
    for (const chart of this.charts) this.showNote(chart, note, materialNoteCorner);
    for (let i = 0; i < this.count; ++i) this.draw(i);
    for (const chart of this.charts) chart.redraw();
  }

  showNote(chart, text, corner) {
    chart.noteCorner = corner;
    chart.showModel({ modelNote: text, markShape: 'cross', degeneracyNote: this.markText });
  }

  draw(index) {
    const drawn = this.run.drawn(index, this.acousticFactor.checked);
    if (!drawn) return;
    const [resistivity, hall, mobility] = this.charts;
    resistivity.add(0, drawn.x, drawn.rho);
    hall.add(0, drawn.x, drawn.RH);
    mobility.add(0, drawn.T, drawn.muN);
    mobility.add(1, drawn.T, drawn.muP);
    if (drawn.signChange === undefined) return;
    hall.mark(0, drawn.x, drawn.RH);
    this.showNote(hall, drawn.signChange, signNoteCorner);
  }
}
