// The page on a phone, with a stand-in for the game (fixture/): the flags after '#' reach the
// program, the canvas has the screen's device pixels, real taps, drags and pinches reach the
// canvas at the right points while the page itself never scrolls or zooms, storage survives a
// reload, and a second visit starts with the server gone.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Phone, serve, runSteps, expect, ROOT, PHONE } = require('./phone');

async function main() {
  const out = path.join(ROOT, 'build', 'web-page-test');
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  fs.copyFileSync(path.join(__dirname, 'fixture', 'isopaint.js'), path.join(out, 'isopaint.js'));
  execFileSync('bash', [path.join(ROOT, 'scripts', 'web', 'page.sh'), out], { stdio: 'inherit' });

  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'isopaint-page-'));
  const server = await serve(out);
  const phone = await Phone.open(profile);
  const width = PHONE.width * PHONE.deviceScaleFactor;
  const height = PHONE.height * PHONE.deviceScaleFactor;
  const touchLine = (type) => new RegExp(`^fake: ${type} `);
  let passed = false;
  try {
    passed = await runSteps('page', [
      ['the flags after # are the arguments', async () => {
        await phone.goto(server.url + '#--log-level%20info%20--level%20%2240-1%22');
        await phone.waitForLine(/^fake: arguments \["--log-level","info","--level","40-1"\]$/, 10000);
      }],
      ['the canvas has device pixels and its frames are timed', async () => {
        await phone.waitForLine(new RegExp(`^fake: run 1 canvas ${width}x${height}$`), 10000);
        await phone.pause(200);
        const stats = await phone.page.evaluate(() => window.isopaint);
        expect(stats.firstFrameMs > 0 && stats.frameMs.length > 0, 'frames not timed: ' + JSON.stringify(stats));
      }],
      ['a tap reaches the canvas at its device pixel', async () => {
        await phone.tap(100, 200);
        await phone.waitForLine(/^fake: touchstart \[300,600\]/, 5000);
      }],
      ['a drag moves the finger but not the page', async () => {
        const since = phone.lines.length;
        await phone.drag([200, 700], [200, 100]);
        const last = await phone.waitForLine(/^fake: touchmove \[600,300\]/, 5000, since);
        expect(/scroll 0 zoom 1$/.test(last), 'the page moved: ' + last);
      }],
      ['a pinch reaches the canvas with two fingers and the page keeps its zoom', async () => {
        const since = phone.lines.length;
        await phone.pinch([195, 422], 100, 300);
        const last = await phone.waitForLine(/^fake: touchmove \[135,1266 1035,1266\]/, 5000, since);
        expect(/scroll 0 zoom 1$/.test(last), 'the page zoomed: ' + last);
        await phone.screenshot('page-fixture');
      }],
      ['a reload keeps what the program stored', async () => {
        await phone.reload();
        await phone.waitForLine(/^fake: run 2 /, 10000);
      }],
      ['a second visit starts offline', async () => {
        await phone.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        server.stop();
        await phone.page.setOfflineMode(true);
        await phone.reload();
        await phone.waitForLine(/^fake: run 3 /, 10000);
        await phone.waitForLine(/^fake: arguments \["--log-level","info","--level","40-1"\]$/, 10000);
      }],
    ]);
  } finally {
    await phone.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  process.exit(passed ? 0 : 1);
}

main().catch((error) => {
  console.log('page: FAIL ' + error.stack);
  process.exit(1);
});
