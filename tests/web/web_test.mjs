// Drives the browser build in headless Chromium: serves build/web on a free local port and
// checks the page against the desktop game.
//   node tests/web/web_test.mjs --page build/web --desktop build/default/clubdoor --content assets
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(path.join(process.env.WEB_TEST_MODULES || '.', 'x.js'));
const puppeteer = require('puppeteer-core');

function argument(name) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`missing ${name}`);
  return process.argv[at + 1];
}
const pageDir = path.resolve(argument('--page'));
const desktop = path.resolve(argument('--desktop'));
const content = path.resolve(argument('--content'));

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// The desktop's headless lines for the same options and a fresh preferences file.
function desktopRun(args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'clubdoor-web-'));
  const run = spawnSync(desktop, ['--headless', '--content', content,
                                  '--prefs', path.join(folder, 'p.json'), ...args],
                        { encoding: 'utf8' });
  fs.rmSync(folder, { recursive: true, force: true });
  if (run.status !== 0) throw new Error(`desktop run failed: ${run.stderr}`);
  return run.stdout;
}

async function openPage(browser, base, query) {
  // Each check gets its own profile: empty storage, as on a first visit.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(`${base}/?${query}`);
  return { context, page, errors };
}

async function waitForExit(page, timeout) {
  await page.waitForFunction('window.clubdoorExit !== undefined', { timeout });
  return page.evaluate('window.clubdoorExit');
}

const checks = [];
function check(name, body) { checks.push({ name, body }); }

check('an in-page headless run prints the desktop lines', async (browser, base) => {
  for (const options of [['--autoplay=greedy', '--levels=12', '--seed=1'],
                         ['--autoplay=random', '--levels=3', '--seed=7']]) {
    const query = ['headless', ...options.map((o) => o.slice(2))].join('&');
    const { context, page, errors } = await openPage(browser, base, query);
    const status = await waitForExit(page, 120000);
    const lines = await page.$eval('#log', (log) => log.textContent);
    await context.close();
    const expected = desktopRun(options);
    if (status !== 0) throw new Error(`page exit status ${status}: ${errors.join('; ')}`);
    if (lines !== expected)
      throw new Error(`page and desktop differ for ${query}:\n--- page\n${lines}--- desktop\n${expected}`);
  }
});

// The mean difference (0..255) of two pictures brought down to a coarse grid, so that the
// layout and colours count and single pixels (text edges, a frame's motion) do not.
async function coarseDifference(browser, first, second) {
  const page = await browser.newPage();
  const difference = await page.evaluate(async (a, b) => {
    const grid = (url) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => {
        const canvas = document.createElement('canvas');
        canvas.width = 27; canvas.height = 48;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0, 27, 48);
        resolve(context.getImageData(0, 0, 27, 48).data);
      };
      image.src = url;
    });
    const [x, y] = [await grid(a), await grid(b)];
    let sum = 0;
    for (let i = 0; i < x.length; i += 4)
      for (let c = 0; c < 3; ++c) sum += Math.abs(x[i + c] - y[i + c]);
    return sum / (x.length / 4 * 3);
  }, first, second);
  await page.close();
  return difference;
}

function pngDataUrl(file) {
  return 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
}

check('a played page shows the game as the desktop draws it', async (browser, base) => {
  const { context, page, errors } = await openPage(browser, base, 'autoplay&frames=150');
  await page.setViewport({ width: 540, height: 960 });
  await page.reload();
  await waitForExit(page, 60000);
  const canvas = await page.$('#canvas');
  const shot = 'data:image/png;base64,' + await canvas.screenshot({ encoding: 'base64' });
  if (process.env.WEB_TEST_KEEP) fs.writeFileSync(path.join(process.env.WEB_TEST_KEEP, 'page.png'), Buffer.from(shot.split(',')[1], 'base64'));
  const firstFrameMs = await page.evaluate('window.clubdoorFirstFrameMs');
  await context.close();
  if (errors.length) throw new Error(errors.join('; '));

  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'clubdoor-web-'));
  const file = path.join(folder, 'desktop.png');
  const run = spawnSync(desktop, ['--screenshot', file, '--autoplay', '--frames', '150',
                                  '--size', '540x960', '--content', content,
                                  '--prefs', path.join(folder, 'p.json')],
                        { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen',
                                                   SDL_AUDIODRIVER: 'dummy' } });
  if (run.status !== 0) throw new Error(`desktop screenshot failed: ${run.stderr}`);
  const desktopShot = pngDataUrl(file);
  fs.rmSync(folder, { recursive: true, force: true });
  const difference = await coarseDifference(browser, shot, desktopShot);
  const black = await coarseDifference(browser, shot, blackPicture());
  console.log(`     first frame after ${Math.round(firstFrameMs)} ms; coarse difference ` +
              `${difference.toFixed(1)} (from black ${black.toFixed(1)})`);
  if (black < 10) throw new Error('the canvas is black');
  if (difference > 12) throw new Error(`the page differs from the desktop by ${difference.toFixed(1)}`);
});

// The page's trace (--trace in its memory file system), read once its run has ended.
async function pageTrace(page) {
  const text = await page.evaluate(() => Module.FS.readFile('/tmp/trace.jsonl', { encoding: 'utf8' }));
  return text.trim().split('\n').map((line) => JSON.parse(line));
}

// Taps a point given in CSS pixels from the top-left of a 540x960 page, as a finger does.
async function tap(page, x, y) {
  await page.touchscreen.tap(x, y);
}

async function playedPage(browser, base, query) {
  const opened = await openPage(browser, base, `${query}&trace=/tmp/trace.jsonl`);
  await opened.page.setViewport({ width: 540, height: 960, hasTouch: true, isMobile: true });
  await opened.page.reload();
  await opened.page.waitForFunction('window.clubdoorLooping === true', { timeout: 30000 });
  return opened;
}

// Waits until the page's run has stepped past `frame` (the trace is written as it runs, but the
// page only counts frames through the run driver; a short real-time wait per frame suffices).
async function waitFrames(page, frames) {
  await page.waitForFunction(`(window.clubdoorFrame || 0) >= ${frames}`, { timeout: 60000 });
}

// A drag from the middle to the right, by a finger or by the mouse.
async function dragRight(page, pointer) {
  if (pointer === 'touch') {
    const client = await page.target().createCDPSession();
    const point = (x, y) => [{ x, y, id: 1 }];
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(270, 700) });
    for (let x = 280; x <= 420; x += 20) {
      await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, 700) });
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    await page.mouse.move(270, 700);
    await page.mouse.down();
    for (let x = 280; x <= 420; x += 20) {
      await page.mouse.move(x, 700);
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    await page.mouse.up();
  }
}

check('a touch drag and a mouse drag on the page move the door', async (browser, base) => {
  for (const pointer of ['touch', 'mouse']) {
    const { context, page, errors } = await playedPage(browser, base, 'frames=400');
    await waitFrames(page, 120);
    await dragRight(page, pointer);
    await waitForExit(page, 60000);
    const trace = await pageTrace(page);
    await context.close();
    if (errors.length) throw new Error(errors.join('; '));
    const playing = trace.filter((frame) => frame.state === 'playing');
    const moved = Math.max(...playing.map((frame) => frame.door[0]));
    if (!(moved > 0.5)) throw new Error(`a ${pointer} drag left the door within ${moved} of the middle`);
  }
});

check('a tap on the pause button pauses, and the sound switch survives a reload', async (browser, base) => {
  const { context, page, errors } = await playedPage(browser, base, 'frames=300');
  await waitFrames(page, 100);
  await tap(page, 480, 60);       // the pause button
  await waitFrames(page, 160);
  await tap(page, 180, 420);      // the sound switch in the pause menu
  await waitForExit(page, 60000);
  const trace = await pageTrace(page);
  const paused = trace.some((frame) => frame.state === 'paused' && frame.panels.length > 0);
  await page.reload();
  await page.waitForFunction('window.clubdoorLooping !== undefined', { timeout: 30000 });
  const stored = await page.evaluate(() => window.localStorage.getItem('clubdoor.preferences'));
  await context.close();
  if (errors.length) throw new Error(errors.join('; '));
  if (!paused) throw new Error('no paused frame in the trace after the tap');
  const values = JSON.parse(stored || '{}');
  if (values.audioON !== 0) throw new Error(`stored preferences after the reload: ${stored}`);
});

check('a hidden page pauses', async (browser, base) => {
  const { context, page, errors } = await playedPage(browser, base, 'frames=240');
  await waitFrames(page, 120);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitForExit(page, 60000);
  const trace = await pageTrace(page);
  await context.close();
  if (errors.length) throw new Error(errors.join('; '));
  const last = trace[trace.length - 1];
  if (last.state !== 'paused') throw new Error(`the last frame's state is ${last.state}`);
});

// A preferences file named in the URL (prefs=FILE) lives in the page's memory file system; the
// page is built without threads, so its store saves without a writer thread.
check('a page with prefs=FILE plays to its end and saves the file', async (browser, base) => {
  for (const query of ['headless&autoplay&levels=1&prefs=/tmp/p.json', 'autoplay&frames=200&prefs=/tmp/p.json']) {
    const { context, page, errors } = await openPage(browser, base, query);
    const status = await waitForExit(page, 120000);
    const saved = await page.evaluate(() => {
      try { return Module.FS.readFile('/tmp/p.json', { encoding: 'utf8' }); } catch (e) { return null; }
    });
    await context.close();
    if (errors.length) throw new Error(`${query}: ${errors.join('; ')}`);
    if (status !== 0) throw new Error(`${query}: exit status ${status}`);
    if (!saved || !('LevelIndex' in JSON.parse(saved))) throw new Error(`${query}: saved ${saved}`);
  }
});

// A stored value that is not the game's object is kept under a second key, as the desktop keeps
// a damaged file beside the new one.
check('a damaged stored value is kept under a second key', async (browser, base) => {
  const { context, page, errors } = await openPage(browser, base, 'headless&autoplay&levels=1');
  await waitForExit(page, 120000);
  await page.evaluate(() => window.localStorage.setItem('clubdoor.preferences', '{"LevelIndex": 3'));
  await page.reload();
  await page.waitForFunction('window.clubdoorExit !== undefined', { timeout: 120000 });
  const kept = await page.evaluate(() => window.localStorage.getItem('clubdoor.preferences.corrupt'));
  const stored = await page.evaluate(() => window.localStorage.getItem('clubdoor.preferences'));
  await context.close();
  if (errors.length) throw new Error(errors.join('; '));
  if (kept !== '{"LevelIndex": 3') throw new Error(`kept ${kept}`);
  if (!stored || !('LevelIndex' in JSON.parse(stored))) throw new Error(`stored ${stored}`);
});

// A 1x1 black PNG.
function blackPicture() {
  return 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==';
}

const server = await serve(pageDir);
const base = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: chromiumPath(),
  headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
         ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
let failed = 0;
for (const { name, body } of checks) {
  const started = Date.now();
  try {
    await body(browser, base);
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (error) {
    failed += 1;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
await browser.close();
server.close();
console.log(`${checks.length - failed} of ${checks.length} browser checks passed`);
process.exit(failed ? 1 : 0);
