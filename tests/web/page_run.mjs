// What the browser checks and the page benchmark share: the command line they are given
// (--page, --desktop, --content) and the puppeteer-core that tools/web installs for them.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(path.join(process.env.WEB_TEST_MODULES || '.', 'x.js'));
export const puppeteer = require('puppeteer-core');

function argument(name) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`missing ${name}`);
  return process.argv[at + 1];
}

/// The built page's folder, the desktop program and the content folder.
export const pageDir = path.resolve(argument('--page'));
export const desktop = path.resolve(argument('--desktop'));
export const content = path.resolve(argument('--content'));

/// The chromium to drive: $CHROMIUM, else the first on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error('no chromium on PATH (set CHROMIUM)');
}
