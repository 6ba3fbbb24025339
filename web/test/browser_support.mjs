// What the browser tests and the browser figures of bench/run share: the Chromium to run, a
// plain static host for a folder of files, and the game's page driven through DevTools.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

// STARPAW_CHROMIUM, or the first Chromium on PATH.
export function findChromium() {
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
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The site's files on a loopback port of the system's choosing, as a plain static host serves
// them: with Last-Modified, revalidated on every use (304 when unchanged). `sent` counts the
// body bytes sent; `nextWorker` stands for a new build's service worker.
export function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    const type = types[path.extname(file)] || 'application/octet-stream';
    if (name === '/service-worker.js' && server.nextWorker) {
      const body = server.nextWorker(fs.readFileSync(file, 'utf8'));
      server.sent += Buffer.byteLength(body);
      res.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(body);
      return;
    }
    const modified = fs.statSync(file).mtime.toUTCString();
    const headers = { 'Last-Modified': modified, 'Cache-Control': 'no-cache' };
    if (req.headers['if-modified-since'] === modified) {
      res.writeHead(304, headers).end();
      return;
    }
    headers['Content-Type'] = type;
    res.writeHead(200, headers);
    fs.createReadStream(file).on('data', (chunk) => { server.sent += chunk.length; }).pipe(res);
  });
  server.sent = 0;
  server.nextWorker = null;  // rewrites the worker's text, as a new build would change it
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The page through the DevTools protocol. Playwright's own evaluate counts as a user gesture,
// which would let the sound start before the first tap; this does not.
export class GamePage {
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

  // The text of the shown object `name` ("" when none is shown).
  shownText(name) {
    return this.run((n) => Module.ccall('sp_web_shown_text', 'string', ['string'], [n]), name);
  }

  // Waits until the shown object `name` reads `expected`.
  textBecomes(name, expected) {
    return this.until(`${name} to read "${expected}"`, (n, want) => typeof Module !== 'undefined' &&
      Module.ccall('sp_web_shown_text', 'string', ['string'], [n]) === want, name, expected);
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
