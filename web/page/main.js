// The page: the parameter fields and material presets, the model of the
// 計算 menu, run control with one point per display frame, the report grid
// and parameter log, the three charts, measured data beside them, the
// energy levels, the transport charts, the parameter file and the downloads, the full-screen view,
// copy and print. Everything computed comes from the core (soremina.js).
import { Chart, keptPalette, loadChartFont } from './chart.js';
import { listenKeys } from './chart_keys.js';
import { listenPointer } from './chart_pointer.js';
import { encodeCp932 } from './cp932.js';
import { csvText } from './csv.js';
import { showDataTable } from './data_table.js';
import { connectDopants } from './dopants.js';
import { EnergyLevels } from './energy.js';
import { ExercisePanel } from './exercise.js';
import { connectExerciseMaker } from './exercise_maker.js';
import { connectFields } from './fields.js';
import { connectHandout } from './handout.js';
import { linkFragment, readLinkFragment } from './link.js';
import { acceptDroppedFiles, keepDroppedFilesOnPage, MeasuredSets, readMeasuredFile } from './measured.js';
import { connectMenus } from './menus.js';
import { ModelMenu } from './models.js';
import { Projector } from './projector.js';
import { RegionShading } from './regions.js';
import { SlopeTool } from './slopes.js';
import { TransportCharts } from './transport.js';
import { connectUsage } from './usage.js';

const $ = (id) => document.getElementById(id);

// The parameter fields in log order.
const fieldIds = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit13'];
const dopantIds = ['Edit1', 'Edit2', 'Edit3', 'Edit4'];
const filteredIds = ['Edit1', 'Edit3', 'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12'];
const materialCodes = { 1: ' Si', 2: ' Ge', 3: ' GaAs' };
const gridColumns = 5;
const gridRows = 116;
const headerRow = 14;
const exportRows = 1000;
const exportColumns = 6;

// The texts a run reads: empty dopant fields count as "0".
function withDopantZeros(texts) {
  return texts.map((text, i) => (i < dopantIds.length && text === '' ? '0' : text));
}

function download(name, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

class Page {
  constructor(core) {
    this.core = core;
    this.state = 'Idle';
    this.sweep = null;
    this.lastRunDoping = { Nd: 0, Na: 0 };
    this.lastRunName = '';
    this.loadedNumber = 0;
    this.log = ['Memo1'];
    this.cells = Array.from({ length: gridRows }, () => Array(gridColumns).fill(''));
    this.keptColors = [];
    this.runKept = false;
    this.paced = !new URLSearchParams(location.search).has('unpaced');
    this.buildGrid();
    this.charts = {
      Chart1: new Chart(core, $('Chart1'), {
        title: '半導体の温度依存性', titleColor: '#0000ff', leftTitle: 'n(T) & p(T) (cm^-3)', logarithmic: true,
        // The model's note where the curves leave room: above the carriers
        // frozen out, below the Fermi levels at high temperatures.
        noteCorner: 'TopRight',
        series: [{ quantity: 'n', unit: 'cm^-3', color: '#ff0000' }, { quantity: 'p', unit: 'cm^-3', color: '#008000' }],
      }),
      Chart2: new Chart(core, $('Chart2'), {
        title: 'フェルミ準位の温度依存性', leftTitle: 'フェルミ準位（eV）', fixedLower: 0, noteCorner: 'BottomLeft',
        series: [{ quantity: 'EF', unit: 'eV', color: '#ff0000' }],
      }),
      Chart3: new Chart(core, $('Chart3'), {
        title: 'バンドギャップの温度依存性', leftTitle: 'バンドギャップ（eV)',
        series: [{ quantity: 'Eg', unit: 'eV', color: '#ff0000' }],
      }),
    };
    this.transport = new TransportCharts(core, {
      canvases: ['ResistivityChart', 'HallChart', 'MobilityChart'].map($),
      buttons: ['TransportChoice1', 'TransportChoice2', 'TransportChoice3'].map($),
      acousticFactor: $('AcousticHallFactor'),
      saveCommand: $('SaveTransport1'),
    });
    for (const chart of this.transport.charts) this.charts[chart.canvas.id] = chart;
    this.measured = new MeasuredSets(this.charts.Chart1, this.charts.Chart2, this.transport.charts);
    for (const chart of Object.values(this.charts)) {
      listenPointer(chart);
      listenKeys(chart, { announce: (text) => ($('ChartAnnounce').textContent = text), showTable: () => this.showTable(chart) });
    }
    this.regions = new RegionShading(this.charts.Chart1, $('Regions1'));
    // The transport charts shade their regions with the carrier chart's and
    // fit slopes by a Shift-drag: activation energies from ρ and |R_H|,
    // power laws of the mobilities against T.
    this.transportRegions = this.transport.charts.map((chart) => new RegionShading(chart, $('Regions1')));
    this.transportSlopes = this.transport.charts.map((chart) => new SlopeTool(core, chart));
    this.slopes = new SlopeTool(core, this.charts.Chart1, {
      modeButton: $('SlopeMode'), hint: $('SlopeHint'), dialog: $('SlopeDialog'),
      fromField: $('SlopeFrom'), toField: $('SlopeTo'), message: $('SlopeMessage'),
    });
    this.energy = new EnergyLevels(core, { canvas: $('EnergyLevels'), slider: $('TrackBar1'), values: $('EnergyValues') });
    for (const name of core.materialNames()) {
      const option = document.createElement('option');
      option.value = name;
      $('materials').append(option);
    }
    this.models = new ModelMenu(['StandardSearch1', 'ExactBoltzmann1', 'ExactFermiDirac1'].map($));
    $('Label5').textContent = `Ver.${core.version()}`;
    connectDopants(core, {
      menuItem: $('ChooseDopant1'), dialog: $('DopantDialog'), list: $('DopantList'), material: $('ComboBox1'), fieldOf: $,
    });
    connectExerciseMaker(core, { menuItem: $('MakeExercise1'), dialog: $('ExerciseMaker'), download });
    connectUsage(core, { memo: $('UsageMemo'), guide: $('ChartGuideMemo'), button: $('ChartGuideButton') });
    this.projector = new Projector(core, (text) => this.showMessage(text));
    this.handout = connectHandout({
      shownPicture: () => this.shownPicture(), container: $('PrintPicture'),
      status: (text) => ($('StatusBar1').textContent = text), showMessage: (text) => this.showMessage(text),
    });
    this.exercises = new ExercisePanel(core, {
      panel: $('AnswerPanel'), heading: $('ExerciseHeading'), form: $('AnswerForm'), list: $('AnswerList'),
      saveButton: $('SaveSummary'), copyButton: $('CopySummary'),
      studentDialog: $('StudentDialog'), studentField: $('StudentNumber'),
    }, {
      showError: (text) => this.showError(text), showMessage: (text) => this.showMessage(text),
      status: (text) => ($('StatusBar1').textContent = text), download,
      show: (name, curves, material) => this.showExerciseData(name, curves, material),
    });
    this.connect();
    this.showRunState();
  }

  buildGrid() {
    const body = $('StringGrid1').tBodies[0];
    this.gridCells = this.cells.map(() => {
      const row = body.insertRow();
      return Array.from({ length: gridColumns }, () => row.insertCell());
    });
    body.rows[headerRow].className = 'headings';
  }

  // The rows below the headings carry their column's heading, which a
  // phone shows before each value when the report reflows.
  labelResultColumns(headers) {
    for (const cells of this.gridCells.slice(headerRow + 1))
      cells.forEach((cell, column) => { cell.dataset.label = headers[column]; });
  }

  setCell(column, row, text) {
    this.cells[row][column] = text;
    this.gridCells[row][column].textContent = text;
  }

  fieldTexts() { return fieldIds.map((id) => $(id).value); }

  // A message box with the program's title, as the desktop's exception
  // display shows an error: a full stop added after a character above ".".
  showError(message) {
    const text = message && message.at(-1) > '.' ? `${message}.` : message;
    this.showMessage(text);
  }

  showMessage(text) {
    $('MessageText').textContent = text;
    $('MessageBox').showModal();
  }

  // ---- run control ----
  // 実行: the fields hold the material last chosen; a material box text that
  // names none is pointed out rather than run as that material.
  run() {
    const material = $('ComboBox1').value;
    if (!this.core.materialTexts(material)) {
      this.showMessage(this.core.unknownMaterialMessage(material));
      return;
    }
    this.startRun();
  }

  startRun() {
    if (this.state !== 'Idle') return;
    for (const id of dopantIds) if ($(id).value === '') $(id).value = '0';
    const texts = this.fieldTexts();
    const run = this.core.startRun(texts, this.models.chosen);
    if (run.error !== undefined) {
      this.showError(run.error);
      return;
    }
    this.lastRunDoping = { Nd: run.Nd, Na: run.Na };
    this.lastRunName = run.name;
    this.runKept = false;
    this.log = [...run.logLines];
    run.values.forEach((text, row) => this.setCell(0, row, text));
    this.setCell(0, 10, '');
    this.setCell(0, 11, '');
    run.labels.forEach((text, row) => this.setCell(1, row, text));
    run.headers.forEach((text, column) => this.setCell(column, headerRow, text));
    this.labelResultColumns(run.headers);
    for (const chart of Object.values(this.charts)) chart.clear(this.lastRunName);
    for (const chart of [this.charts.Chart1, this.charts.Chart2]) chart.showModel(run);
    this.energy.start(run.sweep.levels());
    for (const regions of [this.regions, ...this.transportRegions]) regions.start(run.sweep.regions());
    this.transport.start(run.sweep.transport(), this.lastRunName);
    $('StatusBar1').textContent = '描画中・・・';
    this.sweep = run.sweep;
    this.state = 'Running';
    this.showRunState();
    this.scheduleStep();
  }

  scheduleStep() {
    if (this.paced) requestAnimationFrame(() => this.step());
    else setTimeout(() => this.step(), 0);
  }

  // One temperature per display frame while running; a temperature the
  // model cannot balance ends the run with its message.
  step() {
    if (this.state !== 'Running') return;
    const point = this.sweep.next();
    if (point.error !== undefined) {
      this.stopRun();
      this.showError(point.error);
      return;
    }
    this.publish(point);
    if (this.sweep.done()) this.endRun();
    else this.scheduleStep();
  }

  publish(point) {
    point.cells.forEach((text, column) => this.setCell(column, point.row, text));
    this.log.push(point.logLine);
    const { Chart1, Chart2, Chart3 } = this.charts;
    Chart2.add(0, point.x, point.EF);
    Chart1.add(0, point.x, point.n);
    Chart1.add(1, point.x, point.p);
    Chart3.add(0, point.x, point.Eg);
    // A degenerate point: the Fermi level marked, and the carriers whose
    // band edge it lies near.
    if (point.electronsDegenerate || point.holesDegenerate) Chart2.mark(0, point.x, point.EF);
    if (point.electronsDegenerate) Chart1.mark(0, point.x, point.n);
    if (point.holesDegenerate) Chart1.mark(1, point.x, point.p);
    for (const chart of [Chart1, Chart2, Chart3]) chart.redraw();
    this.energy.add(point);
    for (const regions of [this.regions, ...this.transportRegions]) regions.add(point);
    this.transport.add(point);
  }

  endRun() {
    const { Nd, Na } = this.lastRunDoping;
    this.charts.Chart1.setTitle(this.core.carrierTitles(true, true, Nd, Na).chart);
    $('StatusBar1').textContent = '終了しました';
    this.sweep.delete();
    this.sweep = null;
    this.state = 'Idle';
    this.showRunState();
  }

  pause() {
    if (this.state !== 'Running') return;
    this.state = 'Paused';
    this.showRunState();
  }

  resume() {
    if (this.state !== 'Paused') return;
    this.state = 'Running';
    this.showRunState();
    this.scheduleStep();
  }

  showRunState() {
    const visible = { Idle: 'Button2', Running: 'Button3', Paused: 'Button5' }[this.state];
    const hadFocus = ['Button2', 'Button3', 'Button5'].some((id) => document.activeElement === $(id));
    for (const id of ['Button2', 'Button3', 'Button5']) $(id).hidden = id !== visible;
    if (hadFocus) $(visible).focus();
    document.body.dataset.runState = this.state;
    this.showKeepState();
  }

  // A finished run can be kept, once; a run in progress or paused cannot.
  canKeep() { return this.state === 'Idle' && this.lastRunName !== '' && !this.runKept; }

  showKeepState() {
    $('KeepRun').disabled = !this.canKeep();
    $('ClearKept').disabled = this.keptColors.length === 0 && this.measured.count === 0;
  }

  // ---- parameters ----
  // Text that names no material leaves the caption naming the material
  // whose values the fields hold.
  materialChoice() {
    const preset = this.core.materialTexts($('ComboBox1').value);
    if (preset) {
      $('GroupBox1Caption').textContent = `${preset.name}の性質`;
      for (const [id, key] of [['Edit10', 'Eg0'], ['Edit11', 'alpha'], ['Edit12', 'beta'], ['Edit7', 'me'], ['Edit8', 'mh'], ['Edit9', 'Mc'], ['Edit13', 'code']])
        $(id).value = preset[key];
    }
    $('CheckBox1').disabled = false;
  }

  showMaterialPanels() {
    const onMaterialTab = $('TabSheet5').getAttribute('aria-selected') === 'true';
    const details = $('CheckBox1').checked;
    $('GroupBox1').hidden = !details;
    $('Panel2').hidden = details || !onMaterialTab;
  }

  defaultDopants() {
    $('Edit1').value = '39';
    $('Edit2').value = '1E16';
    $('Edit3').value = '45';
    $('Edit4').value = '10000000000';
  }

  // ---- files ----
  // Rows 0 to 11 of column 0: the number kept from the last open, then the
  // file's eleven; the fields take them, the material box shows the code's
  // material without its presets, and a run starts.
  async openParameterFile(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const numbers = this.core.parameterNumbers(bytes);
    if (numbers.length < 11) {
      this.showError(`ファイル ${file.name} はパラメータファイルではありません（先頭に数値が 11 個ありません）`);
      return;
    }
    const column = [this.loadedNumber, ...numbers.slice(0, 11)].map((n) => this.core.generalFloatText(n));
    const check = this.core.startRun(column.slice(1), this.models.chosen);
    if (check.error !== undefined) {
      this.showError(`ファイル ${file.name} の値は使えません: ${check.error}`);
      return;
    }
    check.sweep.delete();
    column.forEach((text, row) => this.setCell(0, row, text));
    this.loadedNumber = numbers.at(-1);
    fieldIds.forEach((id, i) => ($(id).value = column[i + 1]));
    const combo = materialCodes[$('Edit13').value];
    if (combo) $('ComboBox1').value = combo;
    this.stopRun();
    this.startRun();
  }

  // Ends a run in progress or paused; nothing more of it appears.
  stopRun() {
    this.sweep?.delete();
    this.sweep = null;
    this.state = 'Idle';
    this.showRunState();
  }

  parameterFileBytes() {
    return encodeCp932(this.log.map((line) => `${line}\r\n`).join(''));
  }

  exportCells() {
    return Array.from({ length: exportRows }, (_, row) =>
      Array.from({ length: exportColumns }, (_, column) => this.cells[row]?.[column] ?? ''));
  }

  csvBytes() {
    return encodeCp932(csvText(this.exportCells()));
  }

  // The save dialog, for the parameter file or the report, or only for the
  // transport CSV (`transport`); Escape or キャンセル writes nothing.
  askSave(transport = false) {
    this.savingTransport = transport;
    $('SaveCaption').textContent = transport ? '輸送特性を CSV で保存' : '名前を付けて保存';
    $('SaveKindChoice').hidden = transport;
    $('SaveDialog1').returnValue = '';
    $('SaveDialog1').showModal();
  }

  save(name, kind) {
    if (this.savingTransport) download(`${name}.csv`, new Blob([encodeCp932(this.transport.csvText())], { type: 'text/csv' }));
    else if (kind === '1') download(`${name}.txt`, new Blob([this.parameterFileBytes()], { type: 'text/plain' }));
    else download(`${name}.csv`, new Blob([this.csvBytes()], { type: 'text/csv' }));
  }

  // ---- links ----
  // The fields as a link: into the address and, where the browser lets the
  // page, onto the clipboard.
  async copyLink() {
    const preset = this.core.materialTexts($('ComboBox1').value);
    const material = (preset ? preset.name : $('ComboBox1').value).trim();
    const url = `${location.href.split('#')[0]}${linkFragment(this.fieldTexts(), material, this.models.key)}`;
    history.replaceState(null, '', url);
    try {
      await navigator.clipboard.writeText(url);
      $('StatusBar1').textContent = 'リンクをコピーしました';
    } catch {
      this.showMessage(`リンクをコピーできませんでした。アドレス欄のリンクをお使いください。\n${url}`);
    }
  }

  // Fills the fields and the model from a link and runs; a link that does not make a run
  // is pointed out and changes nothing. A link carrying an exercise opens it.
  openLink(fragment) {
    if (fragment === '' || fragment === '#') return;
    if (fragment.startsWith('#exercise=')) {
      this.exercises.openLink(fragment);
      return;
    }
    const link = readLinkFragment(fragment);
    const preset = link.problem === undefined && this.core.materialTexts(link.material);
    let problem = link.problem;
    if (problem === undefined && !preset) problem = this.core.unknownMaterialMessage(link.material);
    if (problem === undefined) {
      const check = this.core.startRun(withDopantZeros(link.texts), this.models.chosen);
      if (check.error !== undefined) problem = check.error;
      else check.sweep.delete();
    }
    if (problem !== undefined) {
      this.showMessage(`このリンクからは実行できません。初期値のままです。\n${problem}`);
      return;
    }
    this.stopRun();
    $('ComboBox1').value = preset.name;
    this.materialChoice();
    fieldIds.forEach((id, i) => ($(id).value = link.texts[i]));
    this.models.chooseKey(link.model);
    this.startRun();
  }

  // ---- charts ----
  shownChart() {
    if (!$('Page8').hidden) return this.transport.shown();
    const page = ['Page1', 'Page2', 'Page3'].find((id) => !$(id).hidden);
    return page && this.charts[`Chart${page.at(-1)}`];
  }

  toggleSeries() {
    const nShown = $('CheckBox3').checked;
    const pShown = $('CheckBox4').checked;
    const { Chart1 } = this.charts;
    Chart1.series[0].shown = nShown;
    Chart1.series[1].shown = pShown;
    const titles = this.core.carrierTitles(nShown, pShown, this.lastRunDoping.Nd, this.lastRunDoping.Na);
    Chart1.leftTitle = titles.leftAxis;
    Chart1.setTitle(titles.chart);
  }

  // Keeps the current run's curves on every chart; a seventh drops the oldest.
  keepRun() {
    if (!this.canKeep()) return;
    if (this.keptColors.length === keptPalette.length) {
      for (const chart of Object.values(this.charts)) chart.dropOldestKept();
      this.keptColors.shift();
    }
    const color = keptPalette.find((c) => !this.keptColors.includes(c));
    this.keptColors.push(color);
    for (const chart of Object.values(this.charts)) chart.keep(this.lastRunName, color);
    this.runKept = true;
    this.showKeepState();
  }

  clearKept() {
    this.keptColors = [];
    this.runKept = false;
    this.measured.removeAll();
    for (const chart of Object.values(this.charts)) chart.dropKept();
    this.showKeepState();
  }

  // 測定データを重ねる: a file refused shows the desktop's message and
  // draws nothing.
  async openMeasured(file) {
    const read = await readMeasuredFile(this.core, file);
    if (read.error !== undefined) {
      this.showError(read.error);
      return;
    }
    this.measured.add(file.name, read.curves);
    this.showKeepState();
  }

  // An exercise's sample as the desktop shows it: the exercise's material
  // chosen, its data a measured set, the carrier chart in front.
  showExerciseData(name, curves, material) {
    $('ComboBox1').value = material;
    this.materialChoice();
    this.measured.add(name, curves);
    this.showKeepState();
    this.selectTab($('TabSheet1'));
  }

  showRegions(shown) {
    for (const regions of [this.regions, ...this.transportRegions]) regions.setShown(shown);
  }

  showTable(chart) {
    if (chart) showDataTable(chart, $('DataTable'));
  }

  // What the image commands draw: the chart shown or the energy levels.
  shownPicture() {
    return this.shownChart() ?? ($('Page7').hidden ? undefined : this.energy);
  }

  async saveImage(kind) {
    const picture = this.shownPicture();
    if (!picture) return;
    const name = picture.canvas.id;
    if (kind === 'png') download(`${name}.png`, await picture.pngBlob());
    else download(`${name}.svg`, new Blob([picture.svgText()], { type: 'image/svg+xml' }));
  }

  // 拡大表示: a chart's canvas alone, the energy levels with their slider.
  toggleProjector() {
    const picture = this.shownPicture();
    this.projector.toggle(picture, picture === this.energy ? $('Page7') : picture?.canvas);
  }

  // ---- wiring ----
  selectTab(tab) {
    const list = tab.parentElement;
    for (const other of list.querySelectorAll('[role=tab]')) {
      const selected = other === tab;
      other.setAttribute('aria-selected', String(selected));
      other.tabIndex = selected ? 0 : -1;
      $(other.getAttribute('aria-controls')).hidden = !selected;
    }
    if (tab.id === 'TabSheet4' || tab.id === 'TabSheet5') this.showMaterialPanels();
    for (const button of document.querySelectorAll('.chart-command')) button.disabled = !this.shownChart();
    for (const button of document.querySelectorAll('.picture-command')) button.disabled = !this.shownPicture();
    $('ChartTools').hidden = !this.shownChart();
    $('SlopeMode').hidden = this.shownChart() !== this.charts.Chart1;
    this.shownPicture()?.redraw();
  }

  connect() {
    for (const tab of document.querySelectorAll('[role=tab]')) {
      tab.tabIndex = tab.getAttribute('aria-selected') === 'true' ? 0 : -1;
      tab.addEventListener('click', () => this.selectTab(tab));
      tab.addEventListener('keydown', (event) => {
        const tabs = [...tab.parentElement.querySelectorAll('[role=tab]')];
        const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
        if (!step) return;
        const next = tabs[(tabs.indexOf(tab) + step + tabs.length) % tabs.length];
        next.focus();
        this.selectTab(next);
      });
    }
    connectFields(fieldIds.map($), filteredIds.map($));
    $('ComboBox1').addEventListener('input', () => this.materialChoice());
    $('CheckBox1').addEventListener('change', () => this.showMaterialPanels());
    $('N5').addEventListener('click', () => this.defaultDopants());
    $('Button2').addEventListener('click', () => this.run());
    $('Button3').addEventListener('click', () => this.pause());
    $('Button5').addEventListener('click', () => this.resume());
    $('CheckBox3').addEventListener('change', () => this.toggleSeries());
    $('CheckBox4').addEventListener('change', () => this.toggleSeries());
    $('Open1').addEventListener('click', () => $('OpenDialog1').click());
    $('OpenDialog1').addEventListener('change', () => {
      const file = $('OpenDialog1').files[0];
      $('OpenDialog1').value = '';
      if (file) this.openParameterFile(file);
    });
    $('Save1').addEventListener('click', () => this.askSave());
    $('SaveTransport1').addEventListener('click', () => this.askSave(true));
    $('OpenExercise1').addEventListener('click', () => $('OpenDialog3').click());
    $('OpenDialog3').addEventListener('change', () => {
      const file = $('OpenDialog3').files[0];
      $('OpenDialog3').value = '';
      if (file) this.exercises.openFile(file);
    });
    $('Measured1').addEventListener('click', () => $('OpenDialog2').click());
    $('OpenDialog2').addEventListener('change', () => {
      const file = $('OpenDialog2').files[0];
      $('OpenDialog2').value = '';
      if (file) this.openMeasured(file);
    });
    for (const chart of Object.values(this.charts)) acceptDroppedFiles(chart.canvas, (file) => this.openMeasured(file));
    keepDroppedFilesOnPage();
    $('SaveDialog1').addEventListener('close', () => {
      if ($('SaveDialog1').returnValue === 'save') this.save($('SaveName').value, $('SaveKind').value);
    });
    $('KeepRun').addEventListener('click', () => this.keepRun());
    $('ClearKept').addEventListener('click', () => this.clearKept());
    $('CopyLink').addEventListener('click', () => this.copyLink());
    window.addEventListener('hashchange', () => this.openLink(location.hash));
    $('SavePng').addEventListener('click', () => this.saveImage('png'));
    $('SaveSvg').addEventListener('click', () => this.saveImage('svg'));
    $('CopyImage').addEventListener('click', () => this.handout.copy());
    $('PrintImage').addEventListener('click', () => this.handout.print());
    $('Projector').addEventListener('click', () => this.toggleProjector());
    // A click on a chart's point chooses the energy levels' temperature.
    for (const chart of Object.values(this.charts))
      chart.canvas.addEventListener('pointchosen', (event) => this.energy.chooseAt(event.detail.x, chart.temperatureAxis));
    $('FullView').addEventListener('click', () => this.shownChart()?.showFullView());
    $('ZoomIn').addEventListener('click', () => this.shownChart()?.zoomInAtCursor());
    $('ShowAll').addEventListener('click', () => this.shownChart()?.showFullView());
    $('ShowTable').addEventListener('click', () => this.showTable(this.shownChart()));
    $('Slope1').addEventListener('click', () => this.slopes.showDialog());
    $('Tutorial1').addEventListener('click', () => $('Form3').showModal());
    $('About1').addEventListener('click', () => $('Form2').showModal());
    connectMenus(document.querySelector('.menubar'));
    // A menu closes when one of its commands is chosen or elsewhere is clicked.
    document.addEventListener('click', (event) => {
      for (const menu of document.querySelectorAll('details.menu[open]'))
        if (!menu.contains(event.target) || event.target.closest('.items')) menu.open = false;
    });
    document.addEventListener('keydown', (event) => {
      if (event.key === 'F11' && !event.ctrlKey && !event.altKey && this.shownPicture()) {
        event.preventDefault();
        this.toggleProjector();
        return;
      }
      if (!event.ctrlKey || event.altKey) return;
      const key = event.key.toLowerCase();
      const command = {
        s: () => this.askSave(),
        r: () => (event.shiftKey ? this.clearKept() : this.keepRun()),
        m: () => event.shiftKey && $('OpenDialog2').click(),
        c: event.shiftKey ? () => this.handout.copy() : undefined,
        // Without a picture shown, the browser prints the page itself.
        p: this.shownPicture() ? () => this.handout.print() : undefined,
        0: () => this.shownChart()?.showFullView(),
        b: () => this.showRegions(!this.regions.shown),
      }[key];
      if (command) {
        event.preventDefault();
        command();
      }
    });
  }
}

// index.html loads the core's module beside it, which a browser refuses to
// fetch from a disk; soremina.html carries it inlined.
function needsServer() {
  return location.protocol === 'file:' && document.querySelector('script[src="soremina.js"]') !== null;
}

// Starting takes a few steps, each a task of its own, so that no step holds
// the page for long.
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

async function start() {
  if (needsServer()) {
    const text = 'このファイル (index.html) はウェブサーバーから開いたときだけ動きます。ディスクから開くときは、同じフォルダの soremina.html を開いてください。';
    $('StatusBar1').textContent = text;
    $('MessageText').textContent = text;
    $('MessageBox').showModal();
    document.body.dataset.needsServer = 'true';
    return;
  }
  await nextTask();
  const loading = globalThis.createSoremina();
  await nextTask();
  loadChartFont();
  const core = await loading;
  await nextTask();
  globalThis.soremina = new Page(core);
  await nextTask();
  globalThis.soremina.openLink(location.hash);
  document.body.dataset.ready = 'true';
  performance.mark('soremina-ready');
  if ('serviceWorker' in navigator && location.protocol.startsWith('http'))
    navigator.serviceWorker.register('sw.js').catch(() => {});
}

start();
