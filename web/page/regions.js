// グラフ > 領域を表示 (Ctrl+B): the carriers' three regions shaded on the
// carrier chart, each point's region and the bands from the core, following
// the run as it grows; the names stand where the chart's texts place them.

// By the core's region (freeze-out, saturation, intrinsic): light enough for
// the curves and the grid to read through; the names opaque and darker.
const regionColors = [
  { band: 'rgba(86, 180, 233, 0.2)', name: '#22485d' },
  { band: 'rgba(0, 158, 115, 0.16)', name: '#003f2e' },
  { band: 'rgba(230, 159, 0, 0.22)', name: '#5c4000' },
];

export class RegionShading {
  constructor(chart, toggle) {
    this.chart = chart;
    this.toggle = toggle;
    this.shown = false;
    this.run = null;  // the core's regions of the current run
    this.pointRegions = [];  // each point's region name, in the run's order
    this.list = [];
    chart.overlays.push(this);
    toggle.addEventListener('click', () => this.setShown(!this.shown));
  }

  // A new run's regions: no bands yet.
  start(regions) {
    this.run?.delete();
    this.run = regions;
    this.pointRegions = [];
    this.list = [];
    this.chart.redraw();
  }

  add(point) {
    this.pointRegions.push(this.run.add(point));
    this.list = this.run.bands();
  }

  setShown(shown) {
    this.shown = shown;
    this.toggle.setAttribute('aria-pressed', String(shown));
    this.chart.redraw();
  }

  // The chart's overlay: the bands while shown, along the chart's x.
  bands() {
    if (!this.shown) return [];
    const along = this.chart.temperatureAxis;
    return this.list.map((band) => ({
      from: along ? band.fromT : band.from, to: along ? band.toT : band.to, name: band.name,
      color: regionColors[band.region].band, nameColor: regionColors[band.region].name,
    }));
  }
}
