// The desktop program's results for the same field texts, from the
// web_reference tool of the desktop build (tests/web_reference.cpp).
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { root } from './browser.mjs';

const tool = process.env.SOREMINA_WEB_REFERENCE ?? join(root, 'build', 'tests', 'web_reference');

// {cells, log, parameterFile (bytes)} or {error}; with `csv` also the CSV
// file the desktop's export writes.
export function desktopRun(texts, { csv = false } = {}) {
  const output = execFileSync(tool, [...(csv ? ['--csv'] : []), ...texts], {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, maxBuffer: 1 << 24, timeout: 180000,
  });
  const result = JSON.parse(output.toString('utf8'));
  for (const key of ['parameterFile', 'csv'])
    if (result[key] !== undefined) result[key] = Buffer.from(result[key], 'base64');
  return result;
}
