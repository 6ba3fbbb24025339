// What the browser test and the browser figures of bench/run share: the Chromium to run and a
// plain static host for a folder of files.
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
