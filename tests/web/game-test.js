// The web build on a phone, played by the phone's rules: a new player plays the tutorial with
// real touches (the game's bot only chooses where, printing each touch for this driver to send),
// the page is reloaded and the records show the tutorial finished and 40-1 painted, its Share
// button downloads the replay and the picture, a pinch on the world map zooms it, and the pack
// list, the world map and a level are written to build/web-screens. Prints what it measured: the
// compressed download, the first frame, the frame times of the run, the memory.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { Phone, serve, runSteps, expect, ROOT } = require('./phone');

const NEW_PLAYER = '--log-level info --autoplay new-player --autoplay-touches print --ads instant';
const TUTORIAL_SECONDS = 120;

function address(url, flags) {
  return url + '#' + encodeURIComponent(flags);
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

function mib(bytes) {
  return (bytes / 1048576).toFixed(1) + ' MiB';
}

// Screenshots of the screens the run passes through, a moment after each is shown, when the
// bot's finger is up.
function screenshotOnState(phone, state, name, delayMs) {
  phone.waitForLine(new RegExp(`state ${state} at frame`), TUTORIAL_SECONDS * 1000)
    .then(() => phone.pause(delayMs))
    .then(() => phone.screenshotWhenLifted(name))
    .catch(() => {});
}

// The stored records as --print-records prints them ("NAME: JSON").
async function printedRecords(phone) {
  const since = phone.lines.length;
  await phone.page.evaluate((hash) => { location.hash = hash; }, encodeURIComponent('--print-records'));
  await phone.waitForLine(/^TutorialRecord: /, 30000, since);
  await phone.waitForLine(/^UserMapRecord: /, 30000, since);
  const records = {};
  for (const line of phone.lines.slice(since)) {
    const match = /^(\w+): (\{.*\})$/.exec(line);
    if (match)
      records[match[1]] = JSON.parse(match[2]);
  }
  return records;
}

async function main() {
  const web = process.env.ISO_WEB_DIR || path.join(ROOT, 'build', 'web');
  expect(fs.existsSync(path.join(web, 'isopaint.wasm')), `no web build in ${web}: run scripts/web/build.sh`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'isopaint-game-'));
  const server = await serve(web);
  const phone = await Phone.open(profile);
  const measured = {};
  let downloaded = 0;
  await phone.cdp.send('Network.enable');
  phone.cdp.on('Network.loadingFinished', (event) => { downloaded += event.encodedDataLength; });
  phone.relayBotTouches();
  let passed = false;
  try {
    passed = await runSteps('game', [
      ['a new player plays the tutorial by touch', async () => {
        screenshotOnState(phone, 'Game', 'level', 2500);
        await phone.goto(address(server.url, NEW_PLAYER));
        await phone.waitForLine(/autoplay: new player finished the tutorial/, TUTORIAL_SECONDS * 1000);
        expect(phone.sent.down > 3 && phone.sent.move > 0, 'taps and drags sent: ' + JSON.stringify(phone.sent));
        expect(phone.lines.some((line) => /web: a touch screen, played as on a phone/.test(line)),
          'the page on a phone plays by the phone\'s rules');
        const stats = await phone.page.evaluate(() => window.isopaint);
        measured.firstFrameMs = stats.firstFrameMs;
        measured.frames = stats.frameMs.length;
        measured.medianFrameMs = percentile(stats.frameMs, 0.5);
        measured.worstFrameMs = Math.max(...stats.frameMs);
        const gaps = stats.frameAt.slice(1).map((at, i) => at - stats.frameAt[i]);
        measured.medianGapMs = percentile(gaps, 0.5);
        measured.worstGapMs = Math.max(...gaps);
        measured.memory = await phone.memory();
        measured.downloaded = downloaded;
        // The quit hooks save the records, as closing the tab would.
        await phone.waitForLine(/application quit/, 30000);
      }],
      ['after a reload the records show the tutorial finished and 40-1 painted', async () => {
        const records = await printedRecords(phone);
        const tutorial = records.TutorialRecord || {};
        expect(tutorial.isTutorialFinished === true, 'TutorialRecord: ' + JSON.stringify(tutorial));
        const level = ((records.UserMapRecord || {}).m_MapRecord || {})['40-1'] || {};
        expect(level.isFinish === true, 'UserMapRecord 40-1: ' + JSON.stringify(level));
      }],
      ['the Share button of the painted picture downloads its replay and its picture', async () => {
        const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'isopaint-downloads-'));
        try {
          await phone.cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
          const since = phone.lines.length;
          await phone.page.evaluate((hash) => { location.hash = hash; },
            encodeURIComponent('--log-level info --level 40-1 --tap 200:ShareBtn'));
          await phone.waitForLine(/shared 40-1: isopaint-40-1\.gif .* and isopaint-40-1\.png/, 30000, since);
          const gif = path.join(downloads, 'isopaint-40-1.gif');
          const png = path.join(downloads, 'isopaint-40-1.png');
          for (let waited = 0; waited < 10000 && !(fs.existsSync(gif) && fs.existsSync(png)); waited += 250)
            await phone.pause(250);
          expect(fs.existsSync(gif) && fs.existsSync(png), 'downloaded: ' + fs.readdirSync(downloads).join(', '));
          expect(fs.readFileSync(gif).subarray(0, 6).toString() === 'GIF89a', 'the GIF download is a GIF');
          expect(fs.readFileSync(png).subarray(1, 4).toString() === 'PNG', 'the PNG download is a PNG');
          await phone.pause(500);
          await phone.screenshot('shared');
        } finally {
          fs.rmSync(downloads, { recursive: true, force: true });
        }
      }],
      ['a returning player starts on the pack list', async () => {
        const since = phone.lines.length;
        await phone.page.evaluate((hash) => { location.hash = hash; }, encodeURIComponent('--log-level info'));
        await phone.waitForLine(/state MapUI at frame/, 30000, since);
        await phone.pause(1500);
        await phone.screenshot('pack-list');
      }],
      ['a pinch on the world map zooms it', async () => {
        const since = phone.lines.length;
        await phone.page.evaluate((hash) => { location.hash = hash; }, encodeURIComponent('--log-level info --pack 40'));
        const shown = await phone.waitForLine(/^(\[info\] )?pack 40 on the world map .* scale ([\d.]+)/, 30000, since);
        await phone.pause(1000);
        await phone.screenshot('world-map');
        await phone.pinch([195, 460], 60, 240, 16, 30);
        const moved = await phone.waitForLine(/map moved, pack 40 .* scale ([\d.]+)/, 10000, since);
        const before = Number(/scale ([\d.]+)/.exec(shown)[1]);
        const after = Number(/scale ([\d.]+)/.exec(moved)[1]);
        expect(after > before * 1.2, `the map's scale went from ${before} to ${after}`);
        await phone.pause(500);
        await phone.screenshot('world-map-zoomed');
      }],
    ]);
  } finally {
    await phone.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (measured.firstFrameMs !== undefined) {
    console.log(`game: download ${mib(measured.downloaded)} compressed`);
    console.log(`game: first frame ${measured.firstFrameMs.toFixed(0)} ms after the page started loading`);
    console.log(`game: frame time over ${measured.frames} frames: median ${measured.medianFrameMs.toFixed(2)} ms,` +
      ` worst ${measured.worstFrameMs.toFixed(1)} ms of the game's work; from one frame to the next` +
      ` median ${measured.medianGapMs.toFixed(1)} ms, worst ${measured.worstGapMs.toFixed(1)} ms`);
    const memory = measured.memory;
    console.log(`game: memory ${mib(memory.wasm)} WebAssembly, ${mib(memory.js)} JavaScript heap,` +
      ` renderer process ${mib(memory.renderer)} resident`);
  }
  process.exit(passed ? 0 : 1);
}

main().catch((error) => {
  console.log('game: FAIL ' + error.stack);
  process.exit(1);
});
