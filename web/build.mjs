// Builds the page into one folder: the bundled script, the styles, the
// core's module, the icons, the manifest and the service worker with the
// list of every file; and soremina.html, the same page in one file with
// everything inlined, which works opened from a disk. Usage:
//   node build.mjs <wasm build folder> <icon PNG folder> <output folder>
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));
const page = join(here, 'page');
const [wasmFolder, iconFolder, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });

const bundle = await build({
  entryPoints: [join(page, 'main.js')], bundle: true, minify: true, format: 'iife', target: 'chrome100', write: false,
});
const app = bundle.outputFiles[0].text;
const css = readFileSync(join(page, 'style.css'), 'utf8');
const html = readFileSync(join(page, 'index.html'), 'utf8');
const icon = readFileSync(join(here, '..', 'packaging', 'soremina.svg'), 'utf8');

writeFileSync(join(out, 'app.js'), app);
writeFileSync(join(out, 'style.css'), css);
writeFileSync(join(out, 'index.html'), html);
writeFileSync(join(out, 'icon.svg'), icon);
copyFileSync(join(page, 'manifest.webmanifest'), join(out, 'manifest.webmanifest'));
for (const name of ['soremina.js', 'soremina.wasm']) copyFileSync(join(wasmFolder, name), join(out, name));
for (const size of [192, 512]) copyFileSync(join(iconFolder, `icon-${size}.png`), join(out, `icon-${size}.png`));

const files = ['./', 'index.html', 'style.css', 'app.js', 'soremina.js', 'soremina.wasm', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];
const hash = createHash('sha256');
for (const name of files.slice(1)) hash.update(readFileSync(join(out, name)));
const worker = readFileSync(join(page, 'sw.js'), 'utf8')
  .replace('__VERSION__', `soremina-${hash.digest('hex').slice(0, 16)}`)
  .replace('__FILES__', JSON.stringify(files));
writeFileSync(join(out, 'sw.js'), worker);

// Inline text must not end its own element early.
const script = (text) => `<script>${text.replaceAll('</script', '<\\/script')}</script>`;
const single = html
  .replace('<link rel="manifest" href="manifest.webmanifest">\n', '')
  .replace('<link rel="preload" href="soremina.wasm" as="fetch" type="application/wasm" crossorigin>\n', '')
  .replace('<link rel="icon" href="icon.svg" type="image/svg+xml">', `<link rel="icon" href="data:image/svg+xml;base64,${Buffer.from(icon).toString('base64')}">`)
  .replace('<link rel="stylesheet" href="style.css">', () => `<style>${css}</style>`)
  .replace('<img src="icon.svg"', `<img src="data:image/svg+xml;base64,${Buffer.from(icon).toString('base64')}"`)
  .replace('<script src="soremina.js" defer></script>', () => script(readFileSync(join(wasmFolder, 'soremina_single.js'), 'utf8')))
  .replace('<script src="app.js" defer></script>', () => script(app));
writeFileSync(join(out, 'soremina.html'), single);
