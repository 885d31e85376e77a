// Measured data beside the model, as the desktop's chart menu opens it: a
// file's bytes as UTF-8 where they are valid UTF-8, else as code page 932
// (Excel's Japanese CSV), read by the core; n and p drawn on the carrier
// chart (circles, triangles), EF on the Fermi level chart, each file in a
// colour of its own and named by the file in the legend. Up to three files;
// a fourth replaces the oldest.
import { decodeCp932 } from './cp932.js';

// The desktop's colours of the sets: wine, olive and indigo.
export const measuredPalette = ['#882255', '#999933', '#332288'];
const utf8 = new TextDecoder('utf-8', { fatal: true });

function decoded(bytes) {
  try {
    return utf8.decode(bytes);
  } catch {
    return decodeCp932(bytes);
  }
}

// {error} or {curves: [{quantity, xs, ys, byT}]} of `file`, read no further than
// one byte beyond the core's limit. A file the browser cannot read (a
// folder dropped, a file gone) gives the desktop's message for a file it
// cannot open.
export async function readMeasuredFile(core, file) {
  let bytes;
  try {
    bytes = new Uint8Array(await file.slice(0, core.measuredFileLimit() + 1).arrayBuffer());
  } catch {
    return { error: 'ファイルを開けません' };
  }
  return core.measuredCurves(bytes, decoded(bytes));
}

export class MeasuredSets {
  // `carrier`, `fermi` and the transport charts: the charts the points go
  // to, each column named as its chart's readout names it.
  constructor(carrier, fermi, [resistivity, hall, mobility]) {
    this.charts = [carrier, fermi, resistivity, hall, mobility];
    this.places = {
      n: { chart: carrier, shape: 'circle', unit: 'cm^-3', suffix: ' n' },
      p: { chart: carrier, shape: 'triangle', unit: 'cm^-3', suffix: ' p' },
      EF: { chart: fermi, shape: 'circle', unit: 'eV', suffix: '' },
      rho: { chart: resistivity, shape: 'circle', unit: 'Ω·cm', suffix: '', label: 'ρ' },
      RH: { chart: hall, shape: 'circle', unit: 'cm^3/C', suffix: '', label: '|R_H|' },
      muH: { chart: mobility, shape: 'triangle', unit: 'cm^2/(V·s)', suffix: ' μ_H', label: 'μ_H' },
    };
    this.sets = [];  // each set's place in the palette, oldest first
  }

  get count() { return this.sets.length; }

  // Draws the `curves` of the file `name` in the first free colour.
  add(name, curves) {
    if (this.sets.length === measuredPalette.length) this.removeOldest();
    const set = measuredPalette.findIndex((_, place) => !this.sets.includes(place));
    for (const curve of curves) {
      const { chart, shape, unit, suffix, label = curve.quantity } = this.places[curve.quantity];
      const { xs, ys } = chart.temperatureAxis ? curve.byT : curve;
      chart.addMarkers({ set, name: name + suffix, color: measuredPalette[set], shape, quantity: label, unit, xs, ys });
    }
    this.sets.push(set);
  }

  removeOldest() {
    const set = this.sets.shift();
    for (const chart of this.charts) chart.removeMarkers(set);
  }

  removeAll() {
    while (this.sets.length) this.removeOldest();
  }
}

// A file dragged elsewhere on the page than onto a chart cannot be dropped,
// so that the browser does not open it in the page's place, losing the run.
export function keepDroppedFilesOnPage() {
  document.addEventListener('dragover', (event) => {
    if (event.defaultPrevented || !event.dataTransfer?.types.includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'none';
  });
}

// Calls `open(file)` for a file dropped onto `target`.
export function acceptDroppedFiles(target, open) {
  target.addEventListener('dragover', (event) => {
    if (!event.dataTransfer?.types.includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  target.addEventListener('drop', (event) => {
    const file = event.dataTransfer?.files[0];
    if (!file) return;
    event.preventDefault();
    open(file);
  });
}
