// Drives the browser build in headless Chromium: serves build/web on a free local port and
// checks the page against the desktop game.
//   node tests/web/web_test.mjs --page build/web --desktop build/default/clubdoor --content assets
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { pageServer } from './serve.mjs';
import { chromiumPath, content, desktop, pageDir, puppeteer } from './page_run.mjs';

function serve(dir) {
  const server = pageServer(dir);
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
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

async function playedPage(browser, base, query, screen = { width: 540, height: 960 }) {
  const opened = await openPage(browser, base, `${query}&trace=/tmp/trace.jsonl`);
  await opened.page.setViewport({ hasTouch: true, isMobile: true, ...screen });
  await opened.page.reload();
  await opened.page.waitForFunction('window.clubdoorLooping === true', { timeout: 30000 });
  return opened;
}

// Waits until the page's run has stepped past `frame` (the trace is written as it runs, but the
// page only counts frames through the run driver; a short real-time wait per frame suffices).
async function waitFrames(page, frames) {
  await page.waitForFunction(`(window.clubdoorFrame || 0) >= ${frames}`, { timeout: 60000 });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A drag from the middle to the right, by a finger or by the mouse, at height `y` of a page
// `width` wide (CSS pixels).
async function dragRight(page, pointer, y = 700, width = 540) {
  const xs = [];
  for (let x = width / 2; x <= width * 0.78; x += width / 27) xs.push(Math.round(x));
  if (pointer === 'touch') {
    const client = await page.target().createCDPSession();
    const point = (x) => [{ x, y, id: 1 }];
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(xs[0]) });
    for (const x of xs.slice(1)) {
      await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x) });
      await sleep(30);
    }
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } else {
    await page.mouse.move(xs[0], y);
    await page.mouse.down();
    for (const x of xs.slice(1)) {
      await page.mouse.move(x, y);
      await sleep(30);
    }
    await page.mouse.up();
  }
}

// The largest sideways place of the door in the trace's playing frames (0: the middle).
function doorReach(trace) {
  return Math.max(...trace.filter((frame) => frame.state === 'playing').map((frame) => frame.door[0]));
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
    const moved = doorReach(trace);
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


// What the page reads without a user's gesture: the protocol's evaluation with userGesture
// false (puppeteer's own evaluate counts as a gesture and would start the sound itself).
async function readWithoutGesture(page, expression) {
  const client = await page.target().createCDPSession();
  const { result, exceptionDetails } = await client.send('Runtime.evaluate', {
    expression, userGesture: false, returnByValue: true, awaitPromise: false });
  await client.detach();
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
}

async function waitWithoutGesture(page, expression, timeout) {
  for (const started = Date.now(); Date.now() - started < timeout; await sleep(100))
    if (await readWithoutGesture(page, expression)) return;
  throw new Error(`waited ${timeout} ms for ${expression}`);
}

// A phone set to reduce motion starts the game with its reduced-motion switch on; one that is not
// does not, and a URL that names the switch wins.
check('the system\'s reduced motion starts the switch on', async (browser, base) => {
  for (const [reduce, query, wanted] of [[true, 'frames=100000&windowed', true],
                                        [false, 'frames=100000&windowed', false],
                                        [true, 'frames=100000&windowed&reduced-motion=off', false]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: reduce ? 'reduce' : 'no-preference' }]);
    await page.goto(`${base}/?${query}`);
    await page.waitForFunction('window.clubdoorCommandLine !== undefined', { timeout: 60000 });
    const args = await page.evaluate(() => window.clubdoorCommandLine);
    await context.close();
    if (args.includes('--reduced-motion=on') !== wanted)
      throw new Error(`reduce ${reduce}, ${query}: the command line was ${JSON.stringify(args)}`);
  }
});

check('a tap starts the sound, and so does a click', async (browser, base) => {
  for (const pointer of ['touch', 'mouse']) {
    // Nothing here may go through puppeteer's evaluation (waitForFunction too): each counts
    // as the user's gesture.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.setViewport({ width: 540, height: 960, hasTouch: pointer === 'touch', isMobile: pointer === 'touch' });
    await page.goto(`${base}/?frames=100000&windowed`);
    await waitWithoutGesture(page, '(window.clubdoorFrame || 0) >= 30', 30000);
    const before = await readWithoutGesture(page, 'JSON.stringify(window.clubdoorSoundStates())');
    const client = await page.target().createCDPSession();
    if (pointer === 'touch') {
      await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 270, y: 600, id: 1 }] });
      await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } else {
      for (const type of ['mousePressed', 'mouseReleased'])
        await client.send('Input.dispatchMouseEvent', { type, x: 270, y: 600, button: 'left', clickCount: 1 });
    }
    let after = '';
    for (let i = 0; i < 40; ++i) {
      after = await readWithoutGesture(page, 'JSON.stringify(window.clubdoorSoundStates())');
      if (after.includes('running') && !after.includes('suspended')) break;
      await sleep(50);
    }
    await context.close();
    if (errors.length) throw new Error(errors.join('; '));
    if (!before.includes('suspended')) throw new Error(`before any ${pointer} the sound was ${before} (the autoplay rule is off?)`);
    if (!(after.includes('running') && !after.includes('suspended')))
      throw new Error(`after a ${pointer} the sound is ${after}`);
  }
});

check('a phone screen is filled, and a drag at its bottom steers', async (browser, base) => {
  for (const [width, height] of [[390, 844], [360, 800], [412, 915]]) {
    const screen = { width, height, deviceScaleFactor: 3 };
    const { context, page, errors } = await playedPage(browser, base, 'frames=420&windowed', screen);
    await waitFrames(page, 120);
    const box = await page.$eval('#canvas', (canvas) => {
      const r = canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, pixels: canvas.width };
    });
    // The bottom 5%, where a thumb rests.
    await dragRight(page, 'touch', Math.round(height * 0.975), width);
    await waitForExit(page, 60000);
    if (process.env.WEB_TEST_KEEP)
      await page.screenshot({ path: path.join(process.env.WEB_TEST_KEEP, `phone-${width}x${height}.png`) });
    const trace = await pageTrace(page);
    await context.close();
    if (errors.length) throw new Error(errors.join('; '));
    if (box.left > 0 || box.top > 0 || box.right < width || box.bottom < height)
      throw new Error(`at ${width}x${height} the canvas covers ${JSON.stringify(box)}`);
    if (box.pixels !== width * 2) throw new Error(`at ${width}x${height} DPR 3 the canvas is ${box.pixels} pixels wide (the cap is 2 per CSS pixel)`);
    const moved = doorReach(trace);
    if (!(moved > 0.5)) throw new Error(`at ${width}x${height} a drag at the bottom left the door within ${moved} of the middle`);
  }
});

// A phone's notch and home bar, emulated through the protocol (or, where the browser lacks
// that, by the page's own probe of env(safe-area-inset-*)): the page hands the insets to the
// game, and its pause button moves below the notch. At 390x844 the canvas is 780 pixels wide,
// 780/540 pixels a HUD unit: the 80-unit button 60 units from the corner spans CSS y 14 to 72
// on a plain screen and 61 to 119 under a 47-pixel notch.
check('the HUD keeps out of the safe area\'s insets', async (browser, base) => {
  const screen = { width: 390, height: 844, deviceScaleFactor: 3 };
  const { context, page, errors } = await playedPage(browser, base, 'frames=260&windowed', screen);
  const client = await page.target().createCDPSession();
  const insets = { top: 47, right: 0, bottom: 34, left: 0 };
  let how = 'the protocol';
  try {
    await client.send('Emulation.setSafeAreaInsetsOverride', { insets });
  } catch (e) {
    how = 'a style';
    await page.addStyleTag({ content: `#safe-area { padding: ${insets.top}px 0 ${insets.bottom}px 0 !important; }` });
  }
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await page.waitForFunction('window.clubdoorSafeArea && window.clubdoorSafeArea[0] === 47', { timeout: 10000 })
    .catch(async () => { throw new Error(`through ${how} the page measured ${JSON.stringify(await page.evaluate('window.clubdoorSafeArea'))}`); });
  await waitFrames(page, 100);
  await tap(page, 346, 30);     // where the button is without insets: under the notch now
  const notchTap = await page.evaluate('window.clubdoorFrame');
  await waitFrames(page, notchTap + 40);
  await tap(page, 346, 105);    // only the moved button is here
  const buttonTap = await page.evaluate('window.clubdoorFrame');
  await waitForExit(page, 60000);
  const trace = await pageTrace(page);
  await context.close();
  if (errors.length) throw new Error(errors.join('; '));
  const pausedBetween = trace.some((frame) => frame.frame > notchTap && frame.frame <= buttonTap && frame.state === 'paused');
  const pausedAfter = trace.some((frame) => frame.frame > buttonTap && frame.state === 'paused');
  console.log(`     insets through ${how}`);
  if (pausedBetween) throw new Error('a tap in the notch band paused the game: the button did not move');
  if (!pausedAfter) throw new Error('a tap below the notch did not reach the pause button');
});

check('a phone held sideways pauses the game under a card', async (browser, base) => {
  const screen = { width: 844, height: 390, deviceScaleFactor: 2 };
  const { context, page, errors } = await playedPage(browser, base, 'frames=200&windowed', screen);
  await waitForExit(page, 60000);
  const card = await page.$eval('#turn', (turn) => getComputedStyle(turn).display);
  const trace = await pageTrace(page);
  await context.close();
  if (errors.length) throw new Error(errors.join('; '));
  if (card === 'none') throw new Error('no card over a sideways phone');
  const last = trace[trace.length - 1];
  if (last.state !== 'paused') throw new Error(`under the card the game is ${last.state}`);
});

check('a lost WebGL context comes back: drawn again, and a drag still steers', async (browser, base) => {
  const { context, page, errors } = await playedPage(browser, base, 'frames=700');
  await waitFrames(page, 100);
  await page.evaluate(() => {
    window.testLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.testLoseContext.loseContext();
  });
  await page.waitForFunction('window.clubdoorContextLosses === 1', { timeout: 10000 });
  const lostAt = await page.evaluate('window.clubdoorFrame');
  await sleep(400);
  const stillAt = await page.evaluate('window.clubdoorFrame');
  await page.evaluate(() => window.testLoseContext.restoreContext());
  await page.waitForFunction('window.clubdoorContextRestores === 1', { timeout: 10000 });
  await page.waitForFunction(`window.clubdoorFrame >= ${stillAt + 30}`, { timeout: 30000 });
  const shot = 'data:image/png;base64,' + await (await page.$('#canvas')).screenshot({ encoding: 'base64' });
  const restoredAt = await page.evaluate('window.clubdoorFrame');
  await dragRight(page, 'touch');
  await waitForExit(page, 60000);
  const trace = await pageTrace(page);
  await context.close();
  if (errors.length) throw new Error(errors.join('; '));
  if (stillAt > lostAt + 1) throw new Error(`the game ran on without its context (frame ${lostAt} to ${stillAt})`);
  const black = await coarseDifference(browser, shot, blackPicture());
  if (black < 10) throw new Error('the canvas is black after the context came back');
  const moved = doorReach(trace.slice(restoredAt));
  if (!(moved > 0.5)) throw new Error(`after the context came back a drag left the door within ${moved} of the middle`);
});

// A copy of the build as the next build would be: another service worker version and a page
// that says which build it is.
function nextBuild() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'clubdoor-web-'));
  for (const name of fs.readdirSync(pageDir)) fs.copyFileSync(path.join(pageDir, name), path.join(folder, name));
  for (const name of ['index.html', 'sw.js'])
    for (const suffix of ['.br', '.gz']) fs.rmSync(path.join(folder, name + suffix));
  const worker = path.join(folder, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
  const page = path.join(folder, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<script>', '<script>window.testBuild = "next";'));
  return folder;
}

async function serveOn(dir, port) {
  const server = pageServer(dir);
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return server;
}

async function shutDown(server) {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
}

check('the page installs, updates to a new build, and starts with the network gone', async (browser) => {
  // Its own server, to be shut down, and the browser's normal profile (an incognito-like
  // context cannot install).
  let server = await serve(pageDir);
  const port = server.address().port;
  const next = nextBuild();
  const page = await browser.defaultBrowserContext().newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  const cacheNames = () => page.evaluate(async () => (await caches.keys()).join(','));
  try {
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForFunction('window.clubdoorLooping === true', { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    const client = await page.target().createCDPSession();
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length)
      throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
    const first = await cacheNames();

    // The next build on the same address: its page at once, its worker replaces the old
    // one's cache.
    await shutDown(server);
    server = await serveOn(next, port);
    await page.reload();
    await page.waitForFunction('window.testBuild === "next" && window.clubdoorLooping === true', { timeout: 30000 });
    await page.waitForFunction(async () => (await caches.keys()).join(',') === 'clubdoor-next', { timeout: 30000 })
      .catch(async () => { throw new Error(`caches after the update: ${await cacheNames()} (before: ${first})`); });

    await shutDown(server);
    await page.reload();
    await page.waitForFunction('window.clubdoorLooping === true', { timeout: 30000 });
    await waitFrames(page, 10);
    const [build, problem] = await page.evaluate('[window.testBuild, window.clubdoorProblem]');
    if (build !== 'next') throw new Error('offline, the page is the old build');
    if (problem) throw new Error(`offline: ${problem}`);
    if (errors.length) throw new Error(errors.join('; '));
  } finally {
    await page.evaluate(async () => {
      for (const registration of await navigator.serviceWorker.getRegistrations()) await registration.unregister();
      for (const name of await caches.keys()) await caches.delete(name);
    }).catch(() => {});
    await page.close();
    server.close();
    fs.rmSync(next, { recursive: true, force: true });
  }
});

check('a missing file and a browser without WebGL 2 show a message', async (browser, base) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'clubdoor-web-'));
  for (const name of fs.readdirSync(pageDir))
    if (!name.startsWith('clubdoor.') || !name.includes('.data')) fs.copyFileSync(path.join(pageDir, name), path.join(folder, name));
  const server = await serve(folder);
  const cases = [
    { name: 'without the data file', base: `http://127.0.0.1:${server.address().port}`, says: /could not load/ },
    { name: 'without WebGL 2', base, says: /WebGL 2/,
      prepare: (page) => page.evaluateOnNewDocument(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
        };
      }) },
  ];
  try {
    for (const { name, base: from, says, prepare } of cases) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      if (prepare) await prepare(page);
      await page.goto(`${from}/`);
      await page.waitForFunction('window.clubdoorProblem !== undefined', { timeout: 30000 });
      const shown = await page.$eval('#problem', (card) => getComputedStyle(card).display !== 'none' && card.textContent);
      await context.close();
      if (!says.test(shown || '')) throw new Error(`${name} the page shows ${JSON.stringify(shown)}`);
    }
  } finally {
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

check('the page server: --lan prints the address for a phone, a busy port is one line', async () => {
  const script = path.join(path.dirname(new URL(import.meta.url).pathname), 'serve.mjs');
  const busy = await serve(pageDir);
  const port = busy.address().port;
  const run = spawnSync(process.execPath, [script, pageDir, String(port)], { encoding: 'utf8', timeout: 10000 });
  busy.close();
  const lines = run.stderr.trim().split('\n');
  if (run.status !== 1 || lines.length !== 1 || !lines[0].includes(`port ${port} is in use`))
    throw new Error(`a busy port gave status ${run.status} and ${JSON.stringify(run.stderr)}`);
  const lan = spawnSync(process.execPath, [script, pageDir, '0', '--lan', '--exit-after-listening'],
                        { encoding: 'utf8', timeout: 10000 });
  if (lan.status !== 0 || !/serving .* on http:\/\/127\.0\.0\.1:\d+\//.test(lan.stderr) ||
      !/(open http:\/\/\d+\.\d+\.\d+\.\d+:\d+\/|no network address)/.test(lan.stderr))
    throw new Error(`--lan gave status ${lan.status} and ${JSON.stringify(lan.stderr)}`);
});

check('a first visit sends at most 450 KB with brotli', async () => {
  let total = 0;
  const sizes = [];
  for (const name of fs.readdirSync(pageDir)) {
    if (name.endsWith('.br') || name.endsWith('.gz')) continue;
    const compressed = path.join(pageDir, name + '.br');
    const size = fs.statSync(fs.existsSync(compressed) ? compressed : path.join(pageDir, name)).size;
    sizes.push(`${name} ${size}`);
    total += size;
  }
  console.log(`     ${total} bytes: ${sizes.join(', ')}`);
  if (total > 450 * 1024) throw new Error(`a first visit sends ${total} bytes`);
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
  // Sound only after a user's gesture, as a phone's browser has it.
  args: ['--autoplay-policy=document-user-activation-required', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
         ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});
let failed = 0;
// WEB_TEST_ONLY=words runs only the checks whose names hold them.
const only = process.env.WEB_TEST_ONLY;
for (const { name, body } of checks.filter((c) => !only || c.name.includes(only))) {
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
console.log(failed ? `${failed} browser check(s) failed` : 'every browser check passed');
process.exit(failed ? 1 : 0);
