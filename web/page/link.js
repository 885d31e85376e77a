// A run as a link: the field texts, the material and the model in the
// address's fragment, which no browser sends to a server. Version 1:
//   #v=1&model=search&material=Si&Ed=…&Nd=…&Ea=…&Na=…&me=…&mh=…&Mc=…&Eg0=…&alpha=…&beta=…&code=…
// in URLSearchParams form, every key once, nothing else; the model one of
// search, boltzmann and fermi-dirac.
import { modelKeys } from './models.js';

const version = '1';
// Keys of Edit1 to Edit4, Edit7 to Edit12 and Edit13, in log order.
const fieldKeys = ['Ed', 'Nd', 'Ea', 'Na', 'me', 'mh', 'Mc', 'Eg0', 'alpha', 'beta', 'code'];
const allKeys = ['v', 'model', 'material', ...fieldKeys];

export function linkFragment(texts, material, model = 'search') {
  const params = new URLSearchParams({ v: version, model, material });
  fieldKeys.forEach((key, i) => params.set(key, texts[i]));
  return `#${params}`;
}

// {texts, material, model} of a fragment, or {problem} naming in Japanese
// what is wrong with its form. Whether the texts make a run is the core's
// to say.
export function readLinkFragment(fragment) {
  const params = new URLSearchParams(fragment.replace(/^#/, ''));
  const keys = [...params.keys()];
  const stray = keys.find((key) => !allKeys.includes(key));
  if (stray !== undefined) return { problem: `知らない項目「${stray}」があります` };
  const twice = keys.find((key, i) => keys.indexOf(key) !== i);
  if (twice !== undefined) return { problem: `項目「${twice}」が二度あります` };
  const missing = allKeys.find((key) => !params.has(key));
  if (missing !== undefined) return { problem: `項目「${missing}」がありません` };
  if (params.get('v') !== version) return { problem: `形式の版「${params.get('v')}」は読めません` };
  const model = params.get('model');
  if (!modelKeys.includes(model)) return { problem: `モデル「${model}」は使えません` };
  return { texts: fieldKeys.map((key) => params.get(key)), material: params.get('material'), model };
}
