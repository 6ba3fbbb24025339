// The play aids in the browser build, in headless Chromium: in a browser that asks for reduced
// motion the settings' "Reduced motion" switch starts On; the start screen's Daily plays today's
// level, whose swipe count goes up with a slide and back with the Z key's undo.
//
// STARPAW_WEB_SITE: the built page (default build/web/site); STARPAW_CHROMIUM: the browser
// (default: chromium found on PATH).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { findChromium, GamePage, serve } from './browser_support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(root, process.env.STARPAW_WEB_SITE || 'build/web/site');

test('the daily level, undo and the reduced-motion preference in the browser', async (t) => {
  assert.ok(fs.existsSync(path.join(site, 'starpaw.wasm')), `no build in ${site}: run scripts/build-web`);
  const server = await serve(site);
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  t.after(async () => {
    await browser.close();
    server.close();
  });
  const context = await browser.newContext({
    viewport: { width: 405, height: 720 }, hasTouch: true, reducedMotion: 'reduce',
  });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => {
    if (/^(error|store|warning)\b/.test(m.text())) problems.push(m.text());
  });
  const game = new GamePage(await context.newCDPSession(page));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);

  // No switch set yet: the browser's preference holds.
  await game.tap(await game.centreOf('btnEnbPauseStartGame'));
  await game.centreOf('ReducedMotionOn');
  await game.tap(await game.centreOf('btnDisPause'));

  await game.tap(await game.centreOf('btnDaily'));
  await game.centreOf('objGamePlay');
  await game.textBecomes('namelevelGamePlaytext', 'Daily');
  await game.frames(60);
  // Today's layout is not known here: the first direction that moves the pet makes the swipe.
  let moved = false;
  for (const [dx, dy] of [[1, 0], [0, 1], [-1, 0], [0, -1]]) {
    await game.swipe(dx, dy);
    await game.frames(40);
    const shown = await game.shownText('textSwipes');
    if (shown === '1 swipe') {
      moved = true;
      break;
    }
    assert.ok(shown === '' || shown === '0 swipes', `a swipe that moves nothing counts: ${shown}`);
  }
  assert.ok(moved, 'no swipe moved the pet on the daily level');
  await page.keyboard.press('z');
  await game.textBecomes('textSwipes', '0 swipes');
  assert.deepEqual(problems, []);
});
