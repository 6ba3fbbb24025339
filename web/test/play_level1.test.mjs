// The browser build in headless Chromium, as an installed web app: the first visit loads the
// page, whose manifest is valid and whose service worker becomes active; a reload comes from the
// worker's cache; a new build's worker replaces the cache; then, with the network off (the DevTools network emulation, and the server
// closed), a reload still starts the game, a tap on Play starts level 1 and the sound, four
// touch swipes win it, and after another reload the progress is still there. The first frame
// and the bytes the server sent are reported for the cold and the warm (cached) load.
//
// STARPAW_WEB_SITE: the built page (default build/web/site); STARPAW_CHROMIUM: the browser
// (default: chromium found on PATH); STARPAW_WEB_SHOT: where the picture of the win goes
// (default build/web/web.png; docs/web.png is one). Relative paths are from the repository root.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { findChromium, GamePage, serve } from './browser_support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(root, process.env.STARPAW_WEB_SITE || 'build/web/site');
const shot = path.resolve(root, process.env.STARPAW_WEB_SHOT || 'build/web/web.png');

test('the installed page plays level 1 offline and keeps the progress', async (t) => {
  assert.ok(fs.existsSync(path.join(site, 'starpaw.wasm')), `no build in ${site}: run scripts/build-web`);
  const server = await serve(site);
  const url = `http://127.0.0.1:${server.address().port}/`;
  // A profile of its own on disk: Chromium offers no install to a private (incognito) window.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'starpaw-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    // The machine's network is closed: no background connections, no updates.
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
    viewport: { width: 405, height: 720 }, deviceScaleFactor: 2, hasTouch: true,
  });
  t.after(async () => {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });
  const page = context.pages()[0] || await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('response', (r) => {
    if (r.status() >= 400) problems.push(`${r.status()} ${r.url()}`);
  });
  page.on('requestfailed', (r) => problems.push(`failed ${r.url()}: ${r.failure()?.errorText}`));
  page.on('console', (m) => {
    if (/^(error|store|warning)\b/.test(m.text())) problems.push(m.text());
  });
  const cdp = await context.newCDPSession(page);
  const game = new GamePage(cdp);

  // The first visit.
  await page.goto(url);
  await game.centreOf('btnPlayNow');
  const cold = { ms: await game.run(() => Module.firstFrameMs), bytes: server.sent };
  assert.equal(await game.storeRead('LevelN8'), 0, 'a fresh browser has no progress');

  // The manifest Chromium reads, and its verdict on installing the page.
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'manifest errors');
  const app = JSON.parse(manifest.data);
  assert.equal(app.display, 'standalone');
  assert.equal(app.orientation, 'portrait');
  assert.ok(app.theme_color && app.name, 'the manifest names the game and its colour');
  for (const icon of app.icons) {
    const file = path.join(site, icon.src);
    assert.ok(fs.existsSync(file), `the manifest's icon ${icon.src} is built`);
    const side = Number(icon.sizes.split('x')[0]);
    // The PNG's width and height, from its header.
    const head = fs.readFileSync(file).subarray(16, 24);
    assert.deepEqual([head.readUInt32BE(0), head.readUInt32BE(4)], [side, side], icon.src);
  }
  await game.until('the service worker to be active', () => navigator.serviceWorker
    .getRegistration().then((r) => r?.active?.state === 'activated'));
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium would not offer to install the page');

  // A later visit comes from the worker's cache.
  server.sent = 0;
  await page.reload();
  await game.centreOf('btnPlayNow');
  const warm = { ms: await game.run(() => Module.firstFrameMs), bytes: server.sent };
  assert.ok(await game.run(() => navigator.serviceWorker.controller !== null),
    'the worker controls the page');

  // One cache, named by the build. A new build's worker takes over with its own cache, and the
  // old one is removed.
  const built = /const CACHE = '([^']+)'/.exec(
    fs.readFileSync(path.join(site, 'service-worker.js'), 'utf8'))[1];
  assert.deepEqual(await game.run(() => caches.keys()), [built]);
  server.nextWorker = (text) => text.replace(built, `${built}-next`);
  await game.run(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await game.until('the new build\'s cache to replace the old one', (name) => caches.keys()
    .then((names) => names.length === 1 && names[0] === name), `${built}-next`);

  // The network goes away.
  await context.setOffline(true);
  server.close();
  server.closeAllConnections();
  await page.reload();
  const play = await game.centreOf('btnPlayNow');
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
    assert.equal(await game.storeRead(key), value, `${key} after the offline reload`);
  }
  assert.deepEqual(problems, []);
  const wasmBytes = fs.statSync(path.join(site, 'starpaw.wasm')).size;
  t.diagnostic(`first-frame cold ${cold.ms.toFixed(0)} ms, ${cold.bytes} bytes sent; ` +
    `warm ${warm.ms.toFixed(0)} ms, ${warm.bytes} bytes sent; wasm ${wasmBytes} bytes; ` +
    `picture ${shot}`);
});
