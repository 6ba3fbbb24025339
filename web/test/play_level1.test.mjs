// The browser build in headless Chromium: from the title screen a tap on Play starts level 1 and
// the sound, four touch swipes win it, and after a reload of the page the progress is still there.
//
// STARPAW_WEB_SITE: the built page (default build/web/site); STARPAW_CHROMIUM: the browser
// (default: chromium found on PATH); STARPAW_WEB_SHOT: where the picture of the win goes
// (default build/web/web.png; docs/web.png is one). Relative paths are from the repository root.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(root, process.env.STARPAW_WEB_SITE || 'build/web/site');
const shot = path.resolve(root, process.env.STARPAW_WEB_SHOT || 'build/web/web.png');

function findChromium() {
  if (process.env.STARPAW_CHROMIUM) return process.env.STARPAW_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v "$0"', name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium or set STARPAW_CHROMIUM)');
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// The site's files on a loopback port of the system's choosing.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The page through the DevTools protocol. Playwright's own evaluate counts as a user gesture,
// which would let the sound start before the first tap; this does not.
class Page {
  constructor(cdp) {
    this.cdp = cdp;
  }

  // Runs `fn(...args)` in the page and returns its (awaited) result.
  async run(fn, ...args) {
    const { result, exceptionDetails } = await this.cdp.send('Runtime.evaluate', {
      expression: `(${fn})(...${JSON.stringify(args)})`,
      returnByValue: true,
      awaitPromise: true,
    });
    if (exceptionDetails) {
      throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
    }
    return result.value;
  }

  // Polls `fn(...args)` until it returns a truthy value, which it returns. A page still
  // loading may throw; the last error is reported if the time runs out.
  async until(what, fn, ...args) {
    const end = Date.now() + 30000;
    let error = null;
    for (;;) {
      try {
        const value = await this.run(fn, ...args);
        if (value) return value;
      } catch (e) {
        error = e;
      }
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`, { cause: error });
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  frames(n) {
    return this.run((k) => new Promise((done) => {
      const step = () => (k-- > 0 ? requestAnimationFrame(step) : done());
      step();
    }), n);
  }

  storeRead(key) {
    return this.run((k) => Module.ccall('sp_web_store_read', 'number', ['string'], [k]), key);
  }

  // Where a tap on the shown object `name` lands, in page pixels, once it is shown.
  centreOf(name) {
    return this.until(`${name} to be shown`, (n) => {
      if (typeof Module === 'undefined' || !Module.firstFrameMs) return null;
      const text = Module.ccall('sp_web_shown_centre', 'string', ['string'], [n]);
      if (!text) return null;
      const [x, y] = text.split(' ').map(Number);
      const r = Module.canvas.getBoundingClientRect();
      return { x: r.left + (x * r.width) / 720, y: r.top + (y * r.height) / 1280 };
    }, name);
  }

  touch(type, x, y) {
    return this.cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  }

  async tap(at) {
    await this.touch('touchStart', at.x, at.y);
    await this.touch('touchEnd');
  }

  // A finger drag from the screen's centre, 40 reference pixels over three frames, as in the
  // scripted sessions.
  async swipe(dx, dy) {
    const c = await this.run(() => {
      const b = Module.canvas.getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2, scale: b.width / 720 };
    });
    const at = (t) => [c.x + dx * 40 * c.scale * t, c.y + dy * 40 * c.scale * t];
    await this.touch('touchStart', ...at(0));
    for (const t of [0.5, 1]) {
      await this.frames(1);
      await this.touch('touchMove', ...at(t));
    }
    await this.frames(1);
    await this.touch('touchEnd');
  }
}

test('level 1 is won with touch swipes and stays won after a reload', async (t) => {
  assert.ok(fs.existsSync(path.join(site, 'starpaw.wasm')), `no build in ${site}: run scripts/build-web`);
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // The machine's network is closed: no background connections, no updates.
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const context = await browser.newContext({
    viewport: { width: 405, height: 720 }, deviceScaleFactor: 2, hasTouch: true,
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`);
  });
  page.on('console', (m) => {
    if (/^(error|store|warning)\b/.test(m.text())) problems.push(m.text());
  });
  const game = new Page(await context.newCDPSession(page));

  await page.goto(url);
  const play = await game.centreOf('btnPlayNow');
  const firstFrameMs = await game.run(() => Module.firstFrameMs);
  assert.equal(await game.storeRead('LevelN8'), 0, 'a fresh browser has no progress');
  // Browsers hold the sound back until a gesture; the first tap starts it.
  assert.deepEqual(await game.run(() => Module.audioContexts.map((c) => c.state)), ['suspended']);
  await game.tap(play);
  await game.until('the sound to start',
    () => Module.audioContexts.every((c) => c.state === 'running'));
  await game.centreOf('objGamePlay');
  await game.frames(60);

  // The main pack's level 1 and its hint path.
  for (const [dx, dy] of [[-1, 0], [0, 1], [1, 0], [0, -1]]) {
    await game.swipe(dx, dy);
    await game.frames(30);
  }
  await game.centreOf('objWin');
  assert.equal(await game.storeRead('LevelN8'), 1);
  const kept = {};
  for (const key of ['LevelN8', 'TopStar', 'Hint', 'GiftN8']) kept[key] = await game.storeRead(key);
  await game.until('the progress to reach IndexedDB',
    () => Module.starpawStore.saves > 0 && Module.starpawStore.idle());
  await game.frames(60);
  fs.mkdirSync(path.dirname(shot), { recursive: true });
  await page.screenshot({ path: shot });

  await page.reload();
  await game.centreOf('btnPlayNow');
  for (const [key, value] of Object.entries(kept)) {
    assert.equal(await game.storeRead(key), value, `${key} after the reload`);
  }
  assert.deepEqual(problems, []);
  const wasmBytes = fs.statSync(path.join(site, 'starpaw.wasm')).size;
  t.diagnostic(`first-frame ${firstFrameMs.toFixed(0)} ms, wasm ${wasmBytes} bytes, picture ${shot}`);
});
