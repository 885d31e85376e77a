// The 計算 menu: the model the next run computes with, one of three in the
// core's order, 標準の探索 at every start. Links name the models by key.
export const modelKeys = ['search', 'boltzmann', 'fermi-dirac'];

export class ModelMenu {
  // `items`: the menu's three radio items in the order of modelKeys.
  constructor(items) {
    this.items = items;
    items.forEach((item, model) => item.addEventListener('click', () => this.choose(model)));
    this.choose(0);
  }

  choose(model) {
    this.chosen = model;
    this.items.forEach((item, i) => item.setAttribute('aria-checked', String(i === model)));
  }

  chooseKey(key) { this.choose(modelKeys.indexOf(key)); }

  get key() { return modelKeys[this.chosen]; }
}
