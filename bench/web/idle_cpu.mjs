// CPU of pages at rest in headless Chromium, for bench/run: each page in a browser of its own,
// opened, given time to settle, then measured over a stretch of seconds through the DevTools
// protocol. Prints one line a round:
//
//   round K NAME thread S process S gpu S all S run N drawn N
//
// thread: the page's main thread (Performance.getMetrics ThreadTime, CPU seconds, not wall
// time); process: the page's whole renderer process (ProcessTime: main thread, compositor,
// raster); gpu: Chromium's GPU process (SystemInfo.getProcessInfo, "-" where Chromium does not
// report it); all: every process of that browser; run and drawn: the frames the page ran and
// drew ("-" for a build of the game that does not count them). Nothing of ours runs in the page
// while it is measured: a requestAnimationFrame to count display frames would itself make
// Chromium prepare a frame each time.
//
//   node bench/web/idle_cpu.mjs --site DIR [--rounds 3] [--settle 3] [--measure 10]
// The game's page comes from DIR (a built build/web/site), the bare loop from bench/web; both
// through the browser test's static server, in the same viewport.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// playwright-core lives with the browser test, in web/node_modules.
const { chromium } = createRequire(path.join(root, 'web/package.json'))('playwright-core');
const { findChromium, serve } = await import(path.join(root, 'web/test/browser_support.mjs'));

const options = { site: path.join(root, 'build/web/site'), rounds: 3, settle: 3, measure: 10 };
for (let k = 2; k < process.argv.length; k += 2) {
  const name = process.argv[k].replace(/^--/, '');
  const value = process.argv[k + 1];
  if (!(name in options) || value === undefined) {
    console.error(`idle_cpu: unknown or incomplete argument ${process.argv[k]}`);
    process.exit(2);
  }
  options[name] = name === 'site' ? path.resolve(value) : Number(value);
}
if (!fs.existsSync(path.join(options.site, 'starpaw.wasm'))) {
  console.error(`idle_cpu: no web build in ${options.site} (scripts/build-web)`);
  process.exit(2);
}

const sleep = (s) => new Promise((r) => setTimeout(r, s * 1000));

// Runs `fn(...args)` in the page without Playwright's evaluate, which would count as a gesture.
async function run(cdp, fn, ...args) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
    expression: `(${fn})(...${JSON.stringify(args)})`,
    returnByValue: true,
    awaitPromise: true,
  });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
  return result.value;
}

async function until(what, cdp, fn) {
  const end = Date.now() + 60000;
  for (;;) {
    try {
      if (await run(cdp, fn)) return;
    } catch {
      // still loading
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(0.1);
  }
}

// CPU seconds of each kind of Chromium process, summed.
async function processCpu(browserCdp) {
  const byType = {};
  try {
    const { processInfo } = await browserCdp.send('SystemInfo.getProcessInfo');
    for (const p of processInfo) byType[p.type] = (byType[p.type] || 0) + p.cpuTime;
  } catch {
    // not offered by this Chromium
  }
  return byType;
}

const pages = {
  start: {
    ready: () => typeof Module !== 'undefined' && Module.firstFrameMs &&
      Module.ccall('sp_web_shown_centre', 'string', ['string'], ['objStart']) !== '',
    // "RUN DRAWN", the game's frames so far, from a build that counts them.
    counts: () => (typeof Module._sp_web_frame_counts === 'function'
      ? Module.ccall('sp_web_frame_counts', 'string', [], []) : null),
  },
  bare: { ready: () => window.bareFrames > 0, counts: () => `${window.bareFrames} ${window.bareFrames}` },
};

async function measure(name, url) {
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const browserCdp = await browser.newBrowserCDPSession();
    await cdp.send('Performance.enable');
    await page.goto(url);
    await until(`the ${name} page`, cdp, pages[name].ready);
    await sleep(options.settle);
    const metrics = async () => Object.fromEntries(
      (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const c0 = await run(cdp, pages[name].counts);
    const m0 = await metrics();
    const p0 = await processCpu(browserCdp);
    await sleep(options.measure);
    const m1 = await metrics();
    const p1 = await processCpu(browserCdp);
    const c1 = await run(cdp, pages[name].counts);
    const counts = c0 && c1 ? c1.split(' ').map((v, k) => Number(v) - Number(c0.split(' ')[k]))
      : ['-', '-'];
    const delta = (type) => (type in p0 && type in p1 ? (p1[type] - p0[type]).toFixed(3) : '-');
    const all = Object.keys(p1).length
      ? Object.keys(p1).reduce((s, t) => s + p1[t] - (p0[t] || 0), 0).toFixed(3) : '-';
    return `thread ${(m1.ThreadTime - m0.ThreadTime).toFixed(3)} ` +
      `process ${(m1.ProcessTime - m0.ProcessTime).toFixed(3)} gpu ${delta('GPU')} all ${all} ` +
      `run ${counts[0]} drawn ${counts[1]}`;
  } finally {
    await browser.close();
  }
}

const game = await serve(options.site);
const bare = await serve(path.join(root, 'bench/web'));
try {
  for (let k = 1; k <= options.rounds; ++k) {
    for (const [name, server, file] of [['start', game, ''], ['bare', bare, 'bare_raf.html']]) {
      const line = await measure(name, `http://127.0.0.1:${server.address().port}/${file}`);
      console.log(`round ${k} ${name} ${line}`);
    }
  }
} finally {
  game.close();
  bare.close();
}
