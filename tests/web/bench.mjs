// The page's figures, printed as tools/bench prints the engine's: the first frame over a slow
// phone network (1.6 Mbit/s, 150 ms, the protocol's emulation; median of 5 first visits) and
// the in-page headless run's time over the desktop's, measured in turns in the same run.
//   node tests/web/bench.mjs --page build/web --desktop build/default/clubdoor --content assets
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { pageServer } from './serve.mjs';
import { chromiumPath, content, desktop, pageDir, puppeteer } from './page_run.mjs';
const runs = 5;
const headlessRun = ['--autoplay=greedy', '--levels=12', '--seed=1'];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstFrameOverPhoneNetwork(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const client = await page.target().createCDPSession();
  await client.send('Network.enable');
  await client.send('Network.setCacheDisabled', { cacheDisabled: true });
  await client.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8 });
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(`${base}/?windowed`);
  await page.waitForFunction('window.clubdoorFirstFrameMs !== undefined', { timeout: 60000 });
  const ms = await page.evaluate('window.clubdoorFirstFrameMs');
  await context.close();
  return ms;
}

async function pageHeadlessMs(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`${base}/?headless&${headlessRun.map((o) => o.slice(2)).join('&')}`);
  await page.waitForFunction('window.clubdoorExit !== undefined', { timeout: 120000 });
  const [status, ms] = await page.evaluate('[window.clubdoorExit, window.clubdoorMainMs]');
  await context.close();
  if (status !== 0) throw new Error(`the page's headless run ended with ${status}`);
  return ms;
}

function desktopHeadlessMs() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'clubdoor-bench-'));
  const started = process.hrtime.bigint();
  const run = spawnSync(desktop, ['--headless', '--content', content,
                                  '--prefs', path.join(folder, 'p.json'), ...headlessRun]);
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  fs.rmSync(folder, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`the desktop's headless run failed: ${run.stderr}`);
  return ms;
}


const server = pageServer(pageDir);
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: chromiumPath(), headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
         ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
const firstFrames = [];
const pageRuns = [];
const desktopRuns = [];
for (let i = 0; i < runs; ++i) {
  firstFrames.push(await firstFrameOverPhoneNetwork(browser, base));
  // Side by side: the page's run and the desktop's in turns.
  pageRuns.push(await pageHeadlessMs(browser, base));
  desktopRuns.push(desktopHeadlessMs());
  process.stderr.write(`run ${i + 1} of ${runs}: first frame ${Math.round(firstFrames[i])} ms, ` +
                       `headless page ${Math.round(pageRuns[i])} ms, desktop ${Math.round(desktopRuns[i])} ms\n`);
}
await browser.close();
server.close();

const firstFrame = median(firstFrames) / 1000;
const ratios = pageRuns.map((ms, i) => ms / desktopRuns[i]);
const ratio = median(ratios);
const rows = [
  ['page first frame over 1.6 Mbit/s, 150 ms (median of 5)', `${firstFrame.toFixed(2)} s`, '<= 3.5 s', firstFrame <= 3.5],
  [`page headless run / desktop (${headlessRun.join(' ')})`, `${ratio.toFixed(2)}x`, '<= 2.5x', ratio <= 2.5],
  ['page headless run (median)', `${Math.round(median(pageRuns))} ms`, '', null],
  ['desktop headless run (median)', `${Math.round(median(desktopRuns))} ms`, '', null],
];
const table = [['figure', 'measured', 'goal', 'met'],
               ...rows.map(([f, m, g, met]) => [f, m, g, met === null ? '' : met ? 'yes' : 'NO'])];
const widths = table[0].map((_, c) => Math.max(...table.map((row) => row[c].length)));
const line = (row) => '| ' + row.map((cell, c) => cell.padEnd(widths[c])).join(' | ') + ' |';
console.log();
console.log(line(table[0]));
console.log('|' + widths.map((w) => '-'.repeat(w + 2)).join('|') + '|');
for (const row of table.slice(1)) console.log(line(row));
process.exit(rows.every(([, , , met]) => met !== false) ? 0 : 1);
